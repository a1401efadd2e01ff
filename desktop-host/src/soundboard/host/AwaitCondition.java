package soundboard.host;

import java.util.function.BooleanSupplier;
import java.util.function.IntSupplier;
import java.util.function.Supplier;

/**
 * What an `await` line waits for, read from its words: whether it holds now, what holds instead
 * while it does not, and the most seconds of frames to wait for it.
 */
record AwaitCondition(BooleanSupplier holds, Supplier<String> instead, double seconds) {
    /** The condition on the started `app`; a misused line reports `usage`. */
    static AwaitCondition read(ScriptLine line, String usage, DesktopHost app) throws ScriptError {
        String what = line.word(1);
        if (what.equals("call") || what.equals("callback")) {
            line.expect(5, usage);
            String name = line.word(2);
            int times = line.count(3);
            boolean call = what.equals("call");
            if (!call && !DesktopHost.CALLBACKS.contains(name)) {
                throw new ScriptError("'" + name + "' is no callback (" + String.join(", ", DesktopHost.CALLBACKS) + ")");
            }
            IntSupplier seen = call ? () -> app.calls().count(name) : () -> app.deliveries(name);
            String verb = call ? " was called " : " arrived ";
            return new AwaitCondition(() -> seen.getAsInt() >= times,
                    () -> name + verb + timesOf(seen.getAsInt()) + ", not " + times, line.seconds(4));
        }
        if (what.equals("setting")) {
            line.expect(6, usage);
            SettingType type = SettingType.of(line.word(2));
            String key = line.word(3);
            String wanted = line.word(4);
            return new AwaitCondition(() -> type.get(app, key).equals(wanted),
                    () -> key + " is '" + type.get(app, key) + "', not '" + wanted + "'", line.seconds(5));
        }
        boolean gone = what.equals("gone");
        int at = gone ? 2 : 1;
        ShownBy by = ShownBy.named(line.word(at));
        if (by == null) throw new ScriptError("usage: " + usage);
        line.expect(at + 3, usage);
        String shown = line.word(at + 1);
        String named = by.word() + " \"" + shown + "\"";
        IntSupplier count = () -> app.engineShownCount(by.ordinal(), shown);
        return gone
                ? new AwaitCondition(() -> count.getAsInt() == 0, () -> named + " is still on screen", line.seconds(at + 2))
                : new AwaitCondition(() -> count.getAsInt() > 0, () -> "no " + named + " is on screen", line.seconds(at + 2));
    }

    private static String timesOf(int count) {
        return count + (count == 1 ? " time" : " times");
    }
}
