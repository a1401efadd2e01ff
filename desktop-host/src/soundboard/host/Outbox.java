package soundboard.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;

/** Where shared sounds go on a desktop: the sound and its picture copied into outbox/ in the writable directory. */
final class Outbox {
    static final String FOLDER = "outbox";

    private final Path resources;
    private final Path writable;

    Outbox(Path resources, Path writable) {
        this.resources = resources;
        this.writable = writable;
    }

    /**
     * Copies each named file, found in the resource directory and else in the writable directory. The
     * names come from the catalogue, so only bare file names are taken: one with a separator or "..",
     * a missing file or a failed copy is logged and skipped.
     */
    void put(String... names) {
        for (String name : names) {
            try {
                Path source = find(name);
                Path folder = Files.createDirectories(writable.resolve(FOLDER));
                Files.copy(source, folder.resolve(name), StandardCopyOption.REPLACE_EXISTING);
                Log.info("shared %s into %s", name, folder);
            } catch (IOException | InvalidPathException e) {
                Log.info("could not share '%s': %s", name, Log.reason(e));
            }
        }
    }

    private Path find(String name) throws IOException {
        if (name.isEmpty() || name.contains("/") || name.contains("\\") || name.contains("..")) {
            throw new IOException("not a bare file name");
        }
        for (Path directory : new Path[] {resources, writable}) {
            Path candidate = directory.resolve(name);
            if (Files.isRegularFile(candidate)) return candidate;
        }
        throw new IOException("in neither " + resources + " nor " + writable);
    }
}
