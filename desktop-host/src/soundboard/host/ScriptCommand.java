package soundboard.host;

import java.util.List;

/**
 * A command of the script language with its arguments, as a misused line reports it and --help
 * lists it. The runner knows no command this list leaves out.
 */
record ScriptCommand(String usage, String meaning) {
    static final List<ScriptCommand> ALL = List.of(
            new ScriptCommand("size W H", "frame size in pixels, before the start (default 450 800)"),
            new ScriptCommand("data DIR", "writable directory, before the start"),
            new ScriptCommand("resources DIR", "resource directory, before the start"),
            new ScriptCommand("auto on|off", "whether the host answers requests by itself (default off)"),
            new ScriptCommand("start", "register the host and start the engine (any other command implies it)"),
            new ScriptCommand("step N", "run N frames at the fixed step, as fast as they run"),
            new ScriptCommand("wait S", "run S seconds of frames at the fixed step, paced to the clock"),
            new ScriptCommand("await call|callback NAME N S | await setting TYPE KEY VALUE S"
                    + " | await [gone] text|name|image WHAT S",
                    "run frames as wait does until NAME came N times, the setting reads VALUE, or WHAT is on"
                            + " screen (gone: is not); fail after S seconds of frames"),
            new ScriptCommand("tap X Y | tap text|name|image WHAT",
                    "touch down and up, a frame apart, at design point X Y or on the one WHAT on screen"),
            new ScriptCommand("touch down|move|up X Y", "one touch event at design point X Y"),
            new ScriptCommand("drag X1 Y1 X2 Y2 S", "drag from X1 Y1 to X2 Y2 over S seconds"),
            new ScriptCommand("wheel X Y N",
                    "turn the mouse wheel N notches (down the list above 0, up below; fractions as a touchpad)"
                            + " over design point X Y"),
            new ScriptCommand("key escape|alt+left|back|ctrl+q",
                    "press that key: the first three go back as the back arrow or a window's close does,"
                            + " ctrl+q quits"),
            new ScriptCommand("send isLoad | downloadEnd TEXT | downloadEr | compliteRewarded | compliteShare",
                    "deliver that callback on the engine thread"),
            new ScriptCommand("setting set TYPE KEY VALUE | setting get TYPE KEY",
                    "set or print a setting (TYPE string, int, long or bool); get prints '= KEY VALUE'"),
            new ScriptCommand("shot FILE", "write the current frame as PNG"),
            new ScriptCommand("tree FILE", "write the node tree as JSON"),
            new ScriptCommand("calls FILE", "write every host method called so far, one JSON object a line"),
            new ScriptCommand("background", "send the app to the background"),
            new ScriptCommand("foreground", "bring the app back to the foreground"),
            new ScriptCommand("quit", "end the script and the app"));

    /** The command a line's first word names; null when there is none. */
    static ScriptCommand named(String word) {
        for (ScriptCommand command : ALL) {
            if (command.name().equals(word)) return command;
        }
        return null;
    }

    String name() {
        int space = usage.indexOf(' ');
        return space < 0 ? usage : usage.substring(0, space);
    }
}
