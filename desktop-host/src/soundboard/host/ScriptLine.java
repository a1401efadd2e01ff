package soundboard.host;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Function;
import java.util.function.Predicate;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * One line of a script: its words up to a comment (a word that starts with "#"), and typed access to
 * them. Every problem is a ScriptError the runner reports with the line's number.
 */
final class ScriptLine {
    private static final Pattern WORD = Pattern.compile("\\S+");

    final int number;
    private final String text;
    private final List<Integer> starts = new ArrayList<>();
    private final List<Integer> ends = new ArrayList<>();
    private int words;  // before the comment

    ScriptLine(int number, String text) {
        this.number = number;
        this.text = text;
        Matcher word = WORD.matcher(text);
        while (word.find()) {
            starts.add(word.start());
            ends.add(word.end());
        }
        while (words < starts.size() && text.charAt(starts.get(words)) != '#') ++words;
    }

    boolean isEmpty() {
        return words == 0;
    }

    String word(int at) {
        return at < words ? text.substring(starts.get(at), ends.get(at)) : "";
    }

    /** Exactly `count` words, else a usage error. */
    void expect(int count, String usage) throws ScriptError {
        if (words != count) throw new ScriptError("usage: " + usage);
    }

    /** The words from `at` on, up to the comment, as written (for FILE and DIR). */
    String rest(int at, String usage) throws ScriptError {
        if (at >= words) throw new ScriptError("usage: " + usage);
        return text.substring(starts.get(at), ends.get(words - 1));
    }

    /** Everything from word `at` to the end of the line, "#" included ("" when there is nothing). */
    String wholeRest(int at) {
        return at < starts.size() ? text.substring(starts.get(at)) : "";
    }

    float coordinate(int at) throws ScriptError {
        return parsed(at, Float::parseFloat, value -> Float.isFinite(value), "a number");
    }

    double seconds(int at) throws ScriptError {
        return parsed(at, Double::parseDouble, value -> value >= 0 && value < 1e6, "a number of seconds");
    }

    int count(int at) throws ScriptError {
        return parsed(at, Integer::parseInt, value -> value >= 0, "a count");
    }

    private <T> T parsed(int at, Function<String, T> parse, Predicate<T> valid, String what) throws ScriptError {
        try {
            T value = parse.apply(word(at));
            if (valid.test(value)) return value;
        } catch (NumberFormatException e) {
            // reported below, as any other unfit value
        }
        throw new ScriptError("'" + word(at) + "' is not " + what);
    }
}
