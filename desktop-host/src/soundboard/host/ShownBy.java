package soundboard.host;

import java.util.Locale;

/** What the engine finds a node on screen by, in its order: the text a label shows, the node's name, the image shown. */
enum ShownBy {
    TEXT, NAME, IMAGE;

    /** As scripts write it. */
    String word() {
        return name().toLowerCase(Locale.ROOT);
    }

    /** null when the word names none. */
    static ShownBy named(String word) {
        for (ShownBy by : values()) {
            if (by.word().equals(word)) return by;
        }
        return null;
    }
}
