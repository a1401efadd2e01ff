package soundboard.host;

import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.Set;
import java.util.stream.Stream;

/** Removes what a failed or finished job left; a failure to remove is only logged. */
final class Cleanup {
    /** The host's temporary names in the writable directory: a pack being fetched, unpacked or installed. */
    static final String PACK_PREFIX = ".pack-";
    /** The host's temporary names in the writable directory: a catalogue being copied. */
    static final String PART_SUFFIX = ".part";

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

    static boolean isTemporary(String name) {
        return name.startsWith(PACK_PREFIX) || name.endsWith(PART_SUFFIX);
    }

    /** Removes what a transfer cut short by the end of the process left in the writable directory, but what `kept` names. */
    static void leftovers(Path writable, Set<Path> kept) {
        try (DirectoryStream<Path> names = Files.newDirectoryStream(writable)) {
            for (Path each : names) {
                if (!isTemporary(each.getFileName().toString()) || kept.contains(each)) continue;
                Log.info("removing %s, left by an interrupted transfer", each.getFileName());
                delete(each);
            }
        } catch (IOException e) {
            Log.info("could not look for leftovers in %s: %s", writable, Log.reason(e));
        }
    }
}
