package soundboard.host;

/** The settings store's four value types, as scripts and remote settings name them, each with its setter and getter. */
enum SettingType {
    STRING("string"), INT("int"), LONG("long"), BOOL("bool");

    private final String word;

    SettingType(String word) {
        this.word = word;
    }

    static SettingType named(String word) {
        for (SettingType type : values()) {
            if (type.word.equals(word)) return type;
        }
        throw new IllegalArgumentException("unknown setting type '" + word + "' (string, int, long or bool)");
    }

    /** The type a script names; a ScriptError naming the types when it is none. */
    static SettingType of(String word) throws ScriptError {
        try {
            return named(word);
        } catch (IllegalArgumentException e) {
            throw new ScriptError(e.getMessage());
        }
    }

    /** The value the text stands for in this type; IllegalArgumentException when it is none. */
    Object parse(String text) {
        try {
            return switch (this) {
                case STRING -> text;
                case INT -> Integer.parseInt(text.trim());
                case LONG -> Long.parseLong(text.trim());
                case BOOL -> parseBool(text.trim());
            };
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException("'" + text + "' is not " + (this == INT ? "an " : "a ") + word);
        }
    }

    /** Stores a value that parse gave, through the host's setter. Engine thread only. */
    void set(DesktopHost host, String key, Object value) {
        switch (this) {
            case STRING -> host.setUserSettingString(key, (String) value);
            case INT -> host.setUserSettingInteger(key, (Integer) value);
            case LONG -> host.setUserSettingLong(key, (Long) value);
            case BOOL -> host.setUserSettingBool(key, (Boolean) value);
        }
    }

    /** The stored value through the host's getter, as text (a bool as true or false). Engine thread only. */
    String get(DesktopHost host, String key) {
        return switch (this) {
            case STRING -> host.getUserSettingString(key);
            case INT -> Integer.toString(host.getUserSettingInteger(key));
            case LONG -> Long.toString(host.getUserSettingLong(key));
            case BOOL -> Boolean.toString(host.getUserSettingBool(key));
        };
    }

    private static boolean parseBool(String text) {
        if (text.equals("true")) return true;
        if (text.equals("false")) return false;
        throw new NumberFormatException(text);
    }
}
