package soundboard.host;

import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.util.List;
import java.util.Locale;

/**
 * Runs a driver script on the engine thread: one command a line, of those ScriptCommand lists.
 * size, data, resources and auto set the start up; any other command starts the app first when it
 * has not started. Frames run at the fixed step. Only `setting get` prints, on standard output.
 */
final class ScriptRunner {
    private static final int BEGAN = 0;
    private static final int MOVED = 1;
    private static final int ENDED = 2;
    private static final float STEP = FrameLoop.FIXED_STEP;

    /**
     * The output files of the running app; the runner makes their folder and reports a failure. Kinds
     * rather than lambdas: a shot is often the first frame, and the first lambda costs its bootstrap.
     */
    private enum Output {
        SHOT, TREE, CALLS;

        void write(DesktopHost app, Path file) throws IOException {
            switch (this) {
                case SHOT -> {
                    if (!app.engineScreenshot(file.toString())) throw new IOException("the engine wrote no PNG");
                }
                case TREE -> Files.writeString(file, app.engineTree(), StandardCharsets.UTF_8);
                case CALLS -> app.calls().writeTo(file);
            }
        }
    }

    private final LaunchOptions options;
    private final PrintStream out;
    private DesktopHost host;  // null until the start
    private boolean quit;
    private Path script;

    ScriptRunner(LaunchOptions options, PrintStream out) {
        this.options = options;
        this.out = out;
    }

    /** 0 when the script ran to its end, to quit or until the window closed; 1 at the first failing line. */
    int run(Path script) {
        this.script = script;
        List<String> lines;
        try {
            lines = Files.readAllLines(script, StandardCharsets.UTF_8);
        } catch (IOException e) {
            System.err.println(script + ": cannot read the script: " + Log.reason(e));
            return 1;
        }
        for (int i = 0; i < lines.size() && !quit; ++i) {
            ScriptLine line = new ScriptLine(i + 1, lines.get(i));
            if (line.isEmpty()) continue;
            try {
                execute(line);
            } catch (ScriptError e) {
                System.err.println(script + ":" + line.number + ": " + e.getMessage());
                return 1;
            }
            if (host != null && host.frames().closed()) {
                Log.info("the window was closed; the script stops at line %d", line.number);
                break;
            }
        }
        return 0;
    }

    private void execute(ScriptLine line) throws ScriptError {
        line.check();
        ScriptCommand command = ScriptCommand.named(line.word(0));
        if (command == null) throw new ScriptError("unknown command '" + line.word(0) + "'");
        String usage = command.usage();
        switch (command.name()) {
            case "size" -> size(line, usage);
            case "data" -> {
                Path directory = path(line.rest(1, usage));
                beforeStart("data");
                options.data = directory;
            }
            case "resources" -> {
                Path directory = path(line.rest(1, usage));
                beforeStart("resources");
                options.resources = directory;
            }
            case "auto" -> auto(line, usage);
            case "start" -> {
                line.expect(1, usage);
                if (host != null) throw new ScriptError("the app has already started");
                start();
            }
            case "step" -> {
                line.expect(2, usage);
                int frames = line.count(1);
                started().frames().steps(frames);
            }
            case "wait" -> {
                line.expect(2, usage);
                int frames = frameCount(line.seconds(1));
                started().frames().paced(frames, frame -> {});
            }
            case "await" -> await(line, usage);
            case "tap" -> tap(line, usage);
            case "touch" -> touch(line, usage);
            case "drag" -> drag(line, usage);
            case "wheel" -> wheel(line, usage);
            case "key" -> key(line, usage);
            case "send" -> send(line, usage);
            case "setting" -> setting(line, usage);
            case "shot" -> write(line, usage, Output.SHOT);
            case "tree" -> write(line, usage, Output.TREE);
            case "calls" -> write(line, usage, Output.CALLS);
            case "background" -> {
                line.expect(1, usage);
                started().engineBackground();
            }
            case "foreground" -> {
                line.expect(1, usage);
                started().engineForeground();
            }
            case "quit" -> {
                line.expect(1, usage);
                started();
                quit = true;
            }
            default -> throw new IllegalStateException("the runner has no action for '" + usage + "'");
        }
    }

    private void size(ScriptLine line, String usage) throws ScriptError {
        line.expect(3, usage);
        int width = line.count(1);
        int height = line.count(2);
        if (width == 0 || height == 0) throw new ScriptError("the frame needs a size above 0");
        beforeStart("size");
        options.width = width;
        options.height = height;
    }

    private void auto(ScriptLine line, String usage) throws ScriptError {
        line.expect(2, usage);
        boolean on = switch (line.word(1)) {
            case "on" -> true;
            case "off" -> false;
            default -> throw new ScriptError("usage: " + usage);
        };
        options.answering = on;
        if (host != null) host.setAnswering(on);
    }

    // at a design point on screen, or on what is shown there
    private void tap(ScriptLine line, String usage) throws ScriptError {
        line.expect(3, usage);
        DesktopHost app = started();
        float x;
        float y;
        ShownBy by = ShownBy.named(line.word(1));
        if (by != null) {
            float[] point;
            try {
                point = app.engineTapPoint(by.ordinal(), line.word(2));
            } catch (IllegalArgumentException e) {
                throw new ScriptError(e.getMessage());
            }
            x = point[0];
            y = point[1];
        } else {
            float[] point = pointOnScreen(line, app);
            x = point[0];
            y = point[1];
        }
        app.engineTouch(BEGAN, x, y);
        app.frames().frame(STEP);
        app.engineTouch(ENDED, x, y);
        app.frames().frame(STEP);
    }

    // words 1 and 2 as a design point inside the frame
    private static float[] pointOnScreen(ScriptLine line, DesktopHost app) throws ScriptError {
        float x = line.coordinate(1);
        float y = line.coordinate(2);
        float[] screen = app.engineScreen();
        onScreen(line.word(1), x, screen[0], screen[2], "x");
        onScreen(line.word(2), y, screen[1], screen[3], "y");
        return new float[] {x, y};
    }

    private static void onScreen(String word, float value, float from, float length, String axis) throws ScriptError {
        if (value >= from && value <= from + length) return;
        throw new ScriptError("'" + word + "' is outside the frame, whose " + axis + " runs from " + decimal(from)
                + " to " + decimal(from + length));
    }

    // runs frames as `wait` does until the condition holds; the script fails when S seconds of them pass first
    private void await(ScriptLine line, String usage) throws ScriptError {
        AwaitCondition condition = AwaitCondition.read(line, usage, started());
        if (!host.frames().pacedUntil(frameCount(condition.seconds()), condition.holds()) && !host.frames().closed()) {
            throw new ScriptError("after " + decimal(condition.seconds()) + " s " + condition.instead().get());
        }
    }

    // at most three decimals, and none that are 0
    private static String decimal(double value) {
        return String.format(Locale.US, "%.3f", value).replaceAll("\\.?0+$", "");
    }

    private void touch(ScriptLine line, String usage) throws ScriptError {
        line.expect(4, usage);
        int phase = switch (line.word(1)) {
            case "down" -> BEGAN;
            case "move" -> MOVED;
            case "up" -> ENDED;
            default -> throw new ScriptError("usage: " + usage);
        };
        float x = line.coordinate(2);
        float y = line.coordinate(3);
        started().engineTouch(phase, x, y);
    }

    // down at the start, one move a frame along the line for S seconds, up at the end
    private void drag(ScriptLine line, String usage) throws ScriptError {
        line.expect(6, usage);
        float x1 = line.coordinate(1);
        float y1 = line.coordinate(2);
        float x2 = line.coordinate(3);
        float y2 = line.coordinate(4);
        int moves = Math.max(1, frameCount(line.seconds(5)));
        DesktopHost app = started();
        app.engineTouch(BEGAN, x1, y1);
        app.frames().frame(STEP);
        app.frames().paced(moves, frame -> {
            float t = (float) frame / moves;
            app.engineTouch(MOVED, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        });
        app.engineTouch(ENDED, x2, y2);
        app.frames().frame(STEP);
    }

    // one frame runs after, as after a tap, so that what the wheel moved is drawn
    private void wheel(ScriptLine line, String usage) throws ScriptError {
        line.expect(4, usage);
        float notches = line.coordinate(3);
        DesktopHost app = started();
        float[] point = pointOnScreen(line, app);
        app.engineWheel(point[0], point[1], notches);
        app.frames().frame(STEP);
    }

    // the engine reads the key's name, as it reads the window's keys; a quit ends the script as quit does
    private void key(ScriptLine line, String usage) throws ScriptError {
        line.expect(2, usage);
        DesktopHost app = started();
        try {
            quit = !app.engineKey(line.word(1));
        } catch (IllegalArgumentException e) {
            throw new ScriptError(e.getMessage());
        }
        if (!quit) app.frames().frame(STEP);
    }

    private void send(ScriptLine line, String usage) throws ScriptError {
        if (line.word(1).equals("downloadEnd")) {
            String index = line.rest(2, usage);
            DesktopHost app = started();
            app.deliver("downloadEnd", () -> app.downloadEnd(index));
            return;
        }
        line.expect(2, usage);
        String callback = line.word(1);
        if (callback.equals("downloadEnd") || !DesktopHost.CALLBACKS.contains(callback)) {
            throw new ScriptError("usage: " + usage);
        }
        DesktopHost app = started();
        app.deliver(callback, switch (callback) {
            case "isLoad" -> app::isLoad;
            case "downloadEr" -> app::downloadEr;
            case "compliteRewarded" -> app::compliteRewarded;
            default -> app::compliteShare;
        });
    }

    // a string VALUE is the rest of the line, "#" included, as list settings begin with "#"; a quoted one
    // is its value; a number or bool is one word
    private void setting(ScriptLine line, String usage) throws ScriptError {
        String verb = line.word(1);
        String key = line.word(3);
        if (key.isEmpty() || !(verb.equals("set") || verb.equals("get"))) throw new ScriptError("usage: " + usage);
        SettingType type = SettingType.of(line.word(2));
        DesktopHost app = started();
        if (verb.equals("get")) {
            line.expect(4, usage);
            String value = type.get(app, key);
            if (!app.hasUserSetting(key)) {
                System.err.println(script + ":" + line.number + ": no setting '" + key + "' is stored; it reads as '"
                        + value + "'");
            }
            out.println("= " + key + " " + value);
            return;
        }
        if (type != SettingType.STRING) line.expect(5, usage);
        try {
            type.set(app, key, type.parse(type == SettingType.STRING ? line.wholeRest(4) : line.word(4)));
        } catch (IllegalArgumentException e) {
            throw new ScriptError(e.getMessage());
        }
    }

    // FILE is relative to the current directory
    private void write(ScriptLine line, String usage, Output output) throws ScriptError {
        String name = line.rest(1, usage);
        Path file = path(name);
        DesktopHost app = started();
        try {
            Path folder = file.getParent();
            if (folder != null) Files.createDirectories(folder);
            output.write(app, file);
        } catch (IOException e) {
            throw new ScriptError("cannot write " + name + ": " + Log.reason(e));
        }
    }

    private void beforeStart(String command) throws ScriptError {
        if (host != null) throw new ScriptError(command + " must come before the start");
    }

    private DesktopHost started() throws ScriptError {
        if (host == null) start();
        return host;
    }

    private void start() throws ScriptError {
        try {
            host = DesktopHost.start(options);
        } catch (IOException e) {
            throw new ScriptError("the app could not start: " + Log.reason(e));
        }
    }

    private static Path path(String name) throws ScriptError {
        try {
            return Path.of(name).toAbsolutePath();
        } catch (InvalidPathException e) {
            throw new ScriptError("'" + name + "' is not a path");
        }
    }

    private static int frameCount(double seconds) {
        return (int) Math.round(seconds / STEP);
    }
}
