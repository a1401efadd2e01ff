package soundboard.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;

/**
 * Moves an unpacked pack's files into the writable directory, all or nothing: each file it replaces
 * is moved aside first, and on a failure everything it added is taken out again, folders included,
 * and the files it replaced are put back, so that the directory is as it was.
 */
final class PackInstall {
    private final Path writable;
    private final Path aside;
    private final List<Path> added = new ArrayList<>();     // files and folders, in the order they came
    private final List<Path> replaced = new ArrayList<>();  // relative paths, now under `aside`

    private PackInstall(Path writable) throws IOException {
        this.writable = writable;
        this.aside = Files.createTempDirectory(writable, Cleanup.PACK_PREFIX);
    }

    /** Moves each of `files`, relative paths in `folder`, to the same path in `writable`. */
    static void install(Path writable, Path folder, List<Path> files) throws IOException {
        PackInstall install = new PackInstall(writable);
        try {
            for (Path file : files) install.move(folder.resolve(file), file);
        } catch (IOException e) {
            install.undo();
            throw e;
        } finally {
            Cleanup.delete(install.aside);
        }
    }

    private void move(Path from, Path file) throws IOException {
        Path target = writable.resolve(file);
        makeFolders(target.getParent());
        if (Files.isDirectory(target, LinkOption.NOFOLLOW_LINKS)) throw new IOException("a folder is in the way: " + file);
        if (Files.exists(target, LinkOption.NOFOLLOW_LINKS)) {
            Path kept = aside.resolve(file);
            Files.createDirectories(kept.getParent());
            Files.move(target, kept, StandardCopyOption.ATOMIC_MOVE);
            replaced.add(file);
        }
        Files.move(from, target, StandardCopyOption.ATOMIC_MOVE);
        added.add(target);
    }

    // the folders on the way that are not there yet, outermost first
    private void makeFolders(Path folder) throws IOException {
        List<Path> missing = new ArrayList<>();
        for (Path at = folder; !at.equals(writable) && !Files.exists(at, LinkOption.NOFOLLOW_LINKS); at = at.getParent()) {
            missing.add(0, at);
        }
        for (Path each : missing) added.add(Files.createDirectory(each));
    }

    private void undo() {
        for (int i = added.size() - 1; i >= 0; --i) Cleanup.delete(added.get(i));
        for (Path file : replaced) {
            try {
                Files.move(aside.resolve(file), writable.resolve(file), StandardCopyOption.ATOMIC_MOVE);
            } catch (IOException e) {
                Log.info("could not put back %s: %s", file, Log.reason(e));
            }
        }
    }
}
