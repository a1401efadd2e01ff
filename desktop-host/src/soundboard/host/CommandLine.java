package soundboard.host;

import java.nio.file.Path;
import java.util.List;

/** The host's arguments. Relative paths are relative to the current directory. */
final class CommandLine {
    private record Option(String usage, String meaning) {}

    private static final List<Option> OPTIONS = List.of(
            new Option("--script FILE", "run the commands in FILE instead of a person (listed below)"),
            new Option("--headless", "draw offscreen, for a --script: no window, no display needed"),
            new Option("--size W H", "frame size in pixels (default 450 800, a 9:16 phone)"),
            new Option("--data DIR", "writable directory (default $XDG_DATA_HOME/soundboard or ~/.local/share/soundboard)"),
            new Option("--content DIR", "a catalogue and its files (default content.dir, else the app's own)"),
            new Option("--resources DIR", "the app's own files: fonts, pictures (default the launcher's)"),
            new Option("--config FILE", "host settings (default host.properties in the writable directory)"),
            new Option("--audio-device NAME", "the sound device to play to (default audio.device, else the system's)"),
            new Option("--list-audio-devices", "print the names --audio-device takes, one a line, and exit"),
            new Option("--help", "print this help and exit"),
            new Option("--version", "print the version and exit"));

    static final String USAGE = usage();

    private static final int HELP_COLUMN = 24;  // where the meanings start, past most usages

    final LaunchOptions options = new LaunchOptions();
    Path script;  // null: the app runs live until its window closes
    String reply;  // what --help or --version prints on standard output instead of running the app
    boolean listAudioDevices;  // instead of running the app

    /** IllegalArgumentException on an unknown, incomplete or unfit argument. */
    static CommandLine parse(String[] args) {
        CommandLine line = new CommandLine();
        LaunchOptions options = line.options;
        String resources = System.getProperty("soundboard.resources");
        if (resources != null && !resources.isEmpty()) options.resources = Path.of(resources);
        String content = System.getProperty("soundboard.content");
        if (content != null && !content.isEmpty()) options.launcherContent = Path.of(content);
        options.data = defaultDataDirectory();
        for (int i = 0; i < args.length; ++i) {
            switch (args[i]) {
                case "--script" -> line.script = Path.of(valueOf(args, ++i));
                case "--headless" -> options.headless = true;
                case "--size" -> {
                    options.width = pixels(args, ++i);
                    options.height = pixels(args, ++i);
                }
                case "--data" -> options.data = Path.of(valueOf(args, ++i));
                case "--resources" -> options.resources = Path.of(valueOf(args, ++i));
                case "--content" -> options.content = Path.of(valueOf(args, ++i));
                case "--config" -> options.config = Path.of(valueOf(args, ++i));
                case "--audio-device" -> options.audioDevice = valueOf(args, ++i);
                case "--list-audio-devices" -> {
                    line.listAudioDevices = true;
                    return line;
                }
                case "--help" -> {
                    line.reply = help();
                    return line;
                }
                case "--version" -> {
                    line.reply = "soundboard-host " + HostTexts.VERSION + "\n";
                    return line;
                }
                default -> throw new IllegalArgumentException("unknown argument '" + args[i] + "' (--help lists the options)");
            }
        }
        options.answering = line.script == null;  // a script sends the answers it wants
        boolean display = !isBlank(System.getenv("DISPLAY")) || !isBlank(System.getenv("WAYLAND_DISPLAY"));
        // offscreen, only a script sees the app: without one it would run unseen for ever
        if (line.script == null && options.headless) {
            throw new IllegalArgumentException("--headless draws offscreen, where nothing shows: give it a --script to run");
        }
        if (line.script == null && !display) {
            throw new IllegalArgumentException("no display ($DISPLAY and $WAYLAND_DISPLAY are not set), so there is"
                    + " nothing to show the app on: run it on a desktop, or give it a --script to run offscreen");
        }
        options.headless |= !display;
        return line;
    }

    private static String valueOf(String[] args, int at) {
        if (at >= args.length) throw new IllegalArgumentException(args[at - 1] + " needs a value");
        return args[at];
    }

    private static int pixels(String[] args, int at) {
        String text = at < args.length ? args[at] : "";
        try {
            int value = Integer.parseInt(text);
            if (value > 0) return value;
        } catch (NumberFormatException e) {
            // reported below, as any other unfit value
        }
        throw new IllegalArgumentException(text.isEmpty()
                ? "--size needs a width and a height in pixels"
                : "--size takes whole numbers of pixels above 0, not '" + text + "'");
    }

    private static String usage() {
        StringBuilder text = new StringBuilder("usage: soundboard-host");
        for (Option option : OPTIONS) text.append(" [").append(option.usage()).append(']');
        return text.toString();
    }

    private static String help() {
        StringBuilder text = new StringBuilder(USAGE).append("\n\n")
                .append("Plays the soundboard in a window, or runs a script of commands instead of a person.\n")
                .append("Relative paths are relative to the current directory.\n\noptions:\n");
        for (Option option : OPTIONS) entry(text, option.usage(), option.meaning());
        text.append("\nscript commands (one a line, '#' starts a comment; docs/scripting.md describes them):\n");
        for (ScriptCommand command : ScriptCommand.ALL) entry(text, command.usage(), command.meaning());
        return text.toString();
    }

    // a usage longer than the column pushes its meaning along rather than onto a line of its own
    private static void entry(StringBuilder text, String usage, String meaning) {
        String gap = " ".repeat(Math.max(2, HELP_COLUMN - usage.length()));
        text.append("  ").append(usage).append(gap).append(meaning).append('\n');
    }

    // the desktop's per-user data directory (XDG), which ignores a relative $XDG_DATA_HOME
    private static Path defaultDataDirectory() {
        String xdg = System.getenv("XDG_DATA_HOME");
        Path base = !isBlank(xdg) && Path.of(xdg).isAbsolute()
                ? Path.of(xdg)
                : Path.of(System.getProperty("user.home"), ".local", "share");
        return base.resolve("soundboard");
    }

    private static boolean isBlank(String text) {
        return text == null || text.isBlank();
    }
}
