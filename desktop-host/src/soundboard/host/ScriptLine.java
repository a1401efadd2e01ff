package soundboard.host;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Function;
import java.util.function.Predicate;

/**
 * One line of a script: its words up to a comment, and typed access to them. Words are separated by
 * spaces; a "#" outside quotes starts a comment, at the start of a word or where a value ends. A
 * word in double quotes may hold spaces and "#"; inside it \" is a quote, \\ a backslash and \n a
 * line break. Every problem is a ScriptError the runner reports with the line's number.
 */
final class ScriptLine {
    private record Word(int start, int end, String value, boolean quoted) {}

    final int number;
    private final String text;
    private final List<Word> words = new ArrayList<>();  // before the comment
    private String problem;  // a quote left open, reported when the words are read

    ScriptLine(int number, String text) {
        this.number = number;
        this.text = text;
        int at = 0;
        while (true) {
            while (at < text.length() && Character.isWhitespace(text.charAt(at))) ++at;
            if (at == text.length() || text.charAt(at) == '#') return;
            at = text.charAt(at) == '"' ? quoted(at) : plain(at);
            if (problem != null) return;
        }
    }

    private int plain(int start) {
        int end = start;
        while (end < text.length() && !Character.isWhitespace(text.charAt(end)) && text.charAt(end) != '#') ++end;
        words.add(new Word(start, end, text.substring(start, end), false));
        return end;
    }

    private int quoted(int start) {
        StringBuilder value = new StringBuilder();
        for (int at = start + 1; at < text.length(); ++at) {
            char c = text.charAt(at);
            if (c == '"') {
                words.add(new Word(start, at + 1, value.toString(), true));
                return at + 1;
            }
            if (c == '\\' && at + 1 < text.length()) {
                char escaped = text.charAt(++at);
                value.append(escaped == 'n' ? '\n' : escaped);
            } else {
                value.append(c);
            }
        }
        problem = "the quote opened at " + text.substring(start) + " is not closed";
        return text.length();
    }

    boolean isEmpty() {
        return words.isEmpty() && problem == null;
    }

    /** "" past the last word. */
    String word(int at) {
        return at < words.size() ? words.get(at).value : "";
    }

    /** Exactly `count` words, else a usage error. */
    void expect(int count, String usage) throws ScriptError {
        if (words.size() != count) throw new ScriptError("usage: " + usage);
    }

    /** At least `count` words, else a usage error. */
    void expectAtLeast(int count, String usage) throws ScriptError {
        if (words.size() < count) throw new ScriptError("usage: " + usage);
    }

    /** The words from `at` on, up to the comment, as written (for FILE and DIR); one quoted word is its value. */
    String rest(int at, String usage) throws ScriptError {
        expectAtLeast(at + 1, usage);
        if (at == words.size() - 1 && words.get(at).quoted) return words.get(at).value;
        return text.substring(words.get(at).start, words.get(words.size() - 1).end);
    }

    /**
     * What follows word `at - 1`, which the line has: one quoted word's value, else the whole rest of
     * the line, "#" and all ("" when there is nothing).
     */
    String wholeRest(int at) {
        if (at == words.size() - 1 && words.get(at).quoted) return words.get(at).value;
        return text.substring(words.get(at - 1).end).stripLeading();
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

    /** A quote left open is an error of the whole line. */
    void check() throws ScriptError {
        if (problem != null) throw new ScriptError(problem);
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
