package soundboard.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;

/** Removes what a failed or finished job left; a failure to remove is only logged. */
final class Cleanup {
    private Cleanup() {}

    /** A file, or a folder with everything in it; nothing for null. Symbolic links are removed, not followed. */
    static void delete(Path path) {
        if (path == null || !Files.exists(path, java.nio.file.LinkOption.NOFOLLOW_LINKS)) return;
        try (Stream<Path> all = Files.walk(path)) {
            for (Path each : (Iterable<Path>) all.sorted(Comparator.reverseOrder())::iterator) Files.deleteIfExists(each);
        } catch (IOException e) {
            Log.info("could not remove %s: %s", path, Log.reason(e));
        }
    }
}
