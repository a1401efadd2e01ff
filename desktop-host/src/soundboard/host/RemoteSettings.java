package soundboard.host;

import java.io.IOException;
import java.io.StringReader;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import java.util.Properties;
import java.util.Set;
import java.util.TreeSet;

/**
 * The remote settings the host answers getSetting with: lines "TYPE.KEY=VALUE", bundled or from a
 * configured file. They never touch the keys the app itself writes, the player's own: stored at
 * every start, a remote value would undo a rating, spent coins, unlocked sounds or arrived packs.
 */
final class RemoteSettings {
    private static final Set<String> PLAYERS_OWN = Set.of("show", "start", "coins", "unlock", "download", "launch", "group");

    private record Entry(SettingType type, String key, Object value) {}

    private final List<Entry> entries;

    private RemoteSettings(List<Entry> entries) {
        this.entries = entries;
    }

    /** Read and checked when the host starts, so that a bad line shows before the app runs. */
    static RemoteSettings load(HostConfig config) throws IOException {
        Optional<Path> file = config.path("remote.settings.file");
        if (file.isPresent()) return parse(HostConfig.readProperties(file.get()), file.get().toString());
        Properties properties = new Properties();
        properties.load(new StringReader(HostTexts.REMOTE_SETTINGS));
        return parse(properties, "the bundled remote settings");
    }

    private static RemoteSettings parse(Properties properties, String origin) throws IOException {
        List<Entry> entries = new ArrayList<>();
        for (String name : new TreeSet<>(properties.stringPropertyNames())) {
            int dot = name.indexOf('.');
            try {
                if (dot <= 0 || dot == name.length() - 1) throw new IllegalArgumentException("is not TYPE.KEY");
                SettingType type = SettingType.named(name.substring(0, dot));
                String key = name.substring(dot + 1);
                Object value = type.parse(properties.getProperty(name));
                if (PLAYERS_OWN.contains(key)) Log.info("%s: %s ignored: the player's own, the app keeps it", origin, name);
                else entries.add(new Entry(type, key, value));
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
