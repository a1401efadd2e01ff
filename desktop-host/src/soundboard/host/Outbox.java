package soundboard.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Optional;
import java.util.Set;

/**
 * Where shared sounds go on a desktop: the sound and its picture copied into outbox/ in the writable
 * directory. Only the kinds of media the app ships are shared, never one of its own files.
 */
final class Outbox {
    static final String FOLDER = "outbox";

    private static final Set<String> SOUNDS = Set.of("mp3");
    private static final Set<String> PICTURES = Set.of("png", "jpg");

    private final List<Path> shipped;  // where the catalogue's own files are, in order
    private final Path writable;

    Outbox(List<Path> shipped, Path writable) {
        this.shipped = shipped;
        this.writable = writable;
    }

    /**
     * Copies an .mp3 sound and a .png or .jpg picture, each found in the resource directory and else
     * in the writable directory (the installed packs). The names come from the catalogue, so only bare
     * file names of those kinds are taken: any other name, a missing file or a failed copy is logged
     * and skipped. The folder they went to, when either got there.
     */
    Optional<Path> share(String sound, String picture) {
        boolean soundPut = put(sound, SOUNDS, "an .mp3 sound");
        boolean picturePut = put(picture, PICTURES, "a .png or .jpg picture");
        return soundPut || picturePut ? Optional.of(writable.resolve(FOLDER)) : Optional.empty();
    }

    private boolean put(String name, Set<String> kinds, String kind) {
        try {
            Path source = find(name, kinds, kind);
            Path folder = Files.createDirectories(writable.resolve(FOLDER));
            Files.copy(source, folder.resolve(name), StandardCopyOption.REPLACE_EXISTING);
            Log.info("shared %s into %s", name, folder);
            return true;
        } catch (IOException | InvalidPathException e) {
            Log.info("could not share '%s': %s", name, Log.reason(e));
            return false;
        }
    }

    private Path find(String name, Set<String> kinds, String kind) throws IOException {
        if (name.isEmpty() || name.contains("/") || name.contains("\\") || name.contains("..")) {
            throw new IOException("not a bare file name");
        }
        int dot = name.lastIndexOf('.');
        if (dot < 0 || !kinds.contains(name.substring(dot + 1).toLowerCase(Locale.ROOT))) throw new IOException("refused, not " + kind);
        List<Path> folders = new ArrayList<>(shipped);
        folders.add(writable);
        for (Path directory : folders) {
            Path candidate = directory.resolve(name);
            if (Files.isRegularFile(candidate)) return candidate;
        }
        throw new IOException("in none of " + folders);
    }
}
