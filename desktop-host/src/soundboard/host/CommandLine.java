package soundboard.host;

import java.nio.file.Path;

/** The host's arguments. Relative paths are relative to the current directory. */
final class CommandLine {
    static final String USAGE =
            "usage: soundboard-host [--script FILE] [--headless] [--data DIR] [--resources DIR] [--config FILE]";

    final LaunchOptions options = new LaunchOptions();
    Path script;  // null: the app runs live until its window closes

    /** IllegalArgumentException on an unknown or incomplete argument. */
    static CommandLine parse(String[] args) {
        CommandLine line = new CommandLine();
        LaunchOptions options = line.options;
        String resources = System.getProperty("soundboard.resources");
        if (resources != null && !resources.isEmpty()) options.resources = Path.of(resources);
        options.data = defaultDataDirectory();
        for (int i = 0; i < args.length; ++i) {
            switch (args[i]) {
                case "--script" -> line.script = Path.of(valueOf(args, ++i));
                case "--headless" -> options.headless = true;
                case "--data" -> options.data = Path.of(valueOf(args, ++i));
                case "--resources" -> options.resources = Path.of(valueOf(args, ++i));
                case "--config" -> options.config = Path.of(valueOf(args, ++i));
                default -> throw new IllegalArgumentException("unknown argument '" + args[i] + "'");
            }
        }
        options.answering = line.script == null;  // a script sends the answers it wants
        if (!options.headless && isBlank(System.getenv("DISPLAY")) && isBlank(System.getenv("WAYLAND_DISPLAY"))) {
            Log.info("no display ($DISPLAY, $WAYLAND_DISPLAY): drawing offscreen");
            options.headless = true;
        }
        return line;
    }

    private static String valueOf(String[] args, int at) {
        if (at >= args.length) throw new IllegalArgumentException(args[at - 1] + " needs a value");
        return args[at];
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
