package soundboard.host;

import java.util.List;

/** JSON text of the host's records: strings, numbers, lists and objects; non-ASCII stays as it is. */
final class Json {
    private Json() {}

    /** One object from alternating keys and values, in that order, written `{"key": value, ...}`. */
    static String object(Object... keysAndValues) {
        StringBuilder out = new StringBuilder("{");
        for (int i = 0; i + 1 < keysAndValues.length; i += 2) {
            if (i > 0) out.append(", ");
            appendString(out, (String) keysAndValues[i]);
            out.append(": ");
            appendValue(out, keysAndValues[i + 1]);
        }
        return out.append('}').toString();
    }

    private static void appendValue(StringBuilder out, Object value) {
        if (value instanceof String text) {
            appendString(out, text);
        } else if (value instanceof List<?> list) {
            out.append('[');
            for (int i = 0; i < list.size(); ++i) {
                if (i > 0) out.append(", ");
                appendValue(out, list.get(i));
            }
            out.append(']');
        } else if (value instanceof Number) {
            out.append(value);
        } else if (value == null) {
            out.append("null");
        } else {
            throw new IllegalArgumentException("no JSON form for " + value.getClass().getName());
        }
    }

    private static void appendString(StringBuilder out, String text) {
        out.append('"');
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            switch (c) {
                case '"' -> out.append("\\\"");
                case '\\' -> out.append("\\\\");
                case '\n' -> out.append("\\n");
                case '\r' -> out.append("\\r");
                case '\t' -> out.append("\\t");
                default -> {
                    if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
                    else out.append(c);
                }
            }
        }
        out.append('"');
    }
}
