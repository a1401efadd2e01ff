package soundboard.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import java.util.Properties;
import java.util.TreeSet;

/** The remote settings the host answers getSetting with: lines "TYPE.KEY=VALUE", bundled or from a configured file. */
final class RemoteSettings {
    private record Entry(SettingType type, String key, Object value) {}

    private final List<Entry> entries;

    private RemoteSettings(List<Entry> entries) {
        this.entries = entries;
    }

    /** Read and checked when the host starts, so that a bad line shows before the app runs. */
    static RemoteSettings load(HostConfig config) throws IOException {
        Optional<Path> file = config.path("remote.settings.file");
        if (file.isPresent()) return parse(HostConfig.readProperties(file.get()), file.get().toString());
        try (InputStream in = RemoteSettings.class.getResourceAsStream("remote-settings.properties")) {
            if (in == null) throw new IOException("the bundled remote settings are missing from the host's jar");
            Properties properties = new Properties();
            properties.load(new InputStreamReader(in, StandardCharsets.UTF_8));
            return parse(properties, "the bundled remote settings");
        }
    }

    private static RemoteSettings parse(Properties properties, String origin) throws IOException {
        List<Entry> entries = new ArrayList<>();
        for (String name : new TreeSet<>(properties.stringPropertyNames())) {
            int dot = name.indexOf('.');
            try {
                if (dot <= 0 || dot == name.length() - 1) throw new IllegalArgumentException("is not TYPE.KEY");
                SettingType type = SettingType.named(name.substring(0, dot));
                entries.add(new Entry(type, name.substring(dot + 1), type.parse(properties.getProperty(name))));
            } catch (IllegalArgumentException e) {
                throw new IOException(origin + ": " + name + ": " + e.getMessage());
            }
        }
        return new RemoteSettings(entries);
    }

    /** Stores every value through the host's setters. Engine thread only. */
    void applyTo(DesktopHost host) {
        for (Entry entry : entries) entry.type().set(host, entry.key(), entry.value());
    }
}
