package soundboard.host;

import java.io.IOException;
import java.io.Reader;
import java.io.StringReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Duration;
import java.util.Optional;
import java.util.Properties;

/** The host's own behaviour: the embedded defaults (host-defaults.properties), overridden by a host.properties file. */
final class HostConfig {
    static final String FILE_NAME = "host.properties";

    private final Properties values;
    private final Path base;  // relative paths in the file are relative to it
    private final String origin;

    private HostConfig(Properties values, Path base, String origin) {
        this.values = values;
        this.base = base;
        this.origin = origin;
    }

    /** The defaults, overridden by `file` when it is not null. */
    static HostConfig load(Path file) throws IOException {
        Properties defaults = new Properties();
        defaults.load(new StringReader(HostTexts.DEFAULTS));
        if (file == null) return new HostConfig(defaults, Path.of("").toAbsolutePath(), "the host's defaults");
        Properties values = new Properties();
        values.putAll(defaults);
        Properties overrides = readProperties(file);
        for (String key : overrides.stringPropertyNames()) {
            if (!defaults.containsKey(key)) Log.info("%s: unknown key %s, ignored", file, key);
        }
        values.putAll(overrides);
        Log.info("host configuration from %s", file);
        return new HostConfig(values, file.toAbsolutePath().getParent(), file.toString());
    }

    static Properties readProperties(Path file) throws IOException {
        Properties properties = new Properties();
        try (Reader in = Files.newBufferedReader(file, StandardCharsets.UTF_8)) {
            properties.load(in);
        }
        return properties;
    }

    /** The value, trimmed; "" when empty. */
    String text(String key) {
        return values.getProperty(key, "").trim();
    }

    boolean flag(String key) throws IOException {
        String value = text(key);
        if (value.equals("true")) return true;
        if (value.equals("false")) return false;
        throw bad(key, "is not true or false");
    }

    double seconds(String key) throws IOException {
        try {
            double value = Double.parseDouble(text(key));
            if (value >= 0 && Double.isFinite(value)) return value;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw bad(key, "is not a number of seconds");
    }

    /** A time limit: a number of seconds above 0. */
    Duration duration(String key) throws IOException {
        long millis = Math.round(seconds(key) * 1000);
        if (millis < 1) throw bad(key, "is not a time limit above 0 seconds");
        return Duration.ofMillis(millis);
    }

    /** A whole number of at least 1. */
    long count(String key) throws IOException {
        try {
            long value = Long.parseLong(text(key));
            if (value >= 1) return value;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw bad(key, "is not a positive whole number");
    }

    /** The path the key names, resolved against the file's directory; empty when the value is empty. */
    Optional<Path> path(String key) {
        String value = text(key);
        return value.isEmpty() ? Optional.empty() : Optional.of(base.resolve(value).normalize());
    }

    IOException bad(String key, String problem) {
        return new IOException(origin + ": " + key + " '" + text(key) + "' " + problem);
    }
}
