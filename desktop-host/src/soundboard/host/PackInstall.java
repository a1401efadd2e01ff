package soundboard.host;

import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.function.Predicate;

/**
 * Moves an unpacked pack's files into the writable directory, all or nothing, a crash included.
 * Each file it replaces is moved aside, into a folder whose journal says what goes where before
 * anything moves. A failure undoes the moves at once; an install the process did not live to end
 * is undone at the next start, unless every file was in place and the app's save records the pack,
 * which keeps it. The replaced files are dropped once the app has recorded the pack.
 */
final class PackInstall {
    private final PackJournal journal;

    private PackInstall(PackJournal journal) {
        this.journal = journal;
    }

    /** Moves each of `files`, relative paths in `folder`, to the same path in `writable`, for the pack `index`. */
    static PackInstall install(Path writable, Path folder, List<Path> files, String index) throws IOException {
        PackJournal journal = planned(writable, files, index, Files.createTempDirectory(writable, Cleanup.PACK_PREFIX));
        try {
            journal.write();
            for (Path folderMade : journal.folders) Files.createDirectory(writable.resolve(folderMade));
            for (PackJournal.Entry entry : journal.files) {
                Path target = writable.resolve(entry.file());
                if (entry.replaces()) {
                    Path kept = journal.aside.resolve(entry.file());
                    Files.createDirectories(kept.getParent());
                    Files.move(target, kept, StandardCopyOption.ATOMIC_MOVE);
                }
                Files.move(folder.resolve(entry.file()), target, StandardCopyOption.ATOMIC_MOVE);
            }
            journal.markMoved();
        } catch (IOException | RuntimeException e) {
            journal.rollBack(writable);
            journal.drop();
            throw e;
        }
        return new PackInstall(journal);
    }

    /** The app has recorded the pack: the files it replaced go. */
    void commit() {
        journal.drop();
    }

    // what the install will do, checked against the directory as it is
    private static PackJournal planned(Path writable, List<Path> files, String index, Path aside) throws IOException {
        List<Path> folders = new ArrayList<>();
        Set<Path> planned = new HashSet<>();
        List<PackJournal.Entry> entries = new ArrayList<>();
        try {
            for (Path file : files) {
                List<Path> missing = new ArrayList<>();
                for (Path at = file.getParent(); at != null && !planned.contains(at)
                        && !Files.exists(writable.resolve(at), LinkOption.NOFOLLOW_LINKS); at = at.getParent()) {
                    missing.add(0, at);
                }
                planned.addAll(missing);
                folders.addAll(missing);
                Path target = writable.resolve(file);
                if (Files.isDirectory(target, LinkOption.NOFOLLOW_LINKS)) throw new IOException("a folder is in the way: " + file);
                entries.add(new PackJournal.Entry(file, Files.exists(target, LinkOption.NOFOLLOW_LINKS)));
            }
        } catch (IOException e) {
            Cleanup.delete(aside);
            throw e;
        }
        return new PackJournal(aside, index, folders, entries, false);
    }

    /**
     * Ends the installs an earlier process left: kept when every file was in place and `recorded`
     * says the app's save holds the pack's index, otherwise undone. Runs before the leftovers go;
     * the folders it could not end are returned, for them to stay with the files they keep.
     */
    static Set<Path> recover(Path writable, Predicate<String> recorded) {
        Set<Path> kept = new HashSet<>();
        try (DirectoryStream<Path> names = Files.newDirectoryStream(writable)) {
            for (Path aside : names) {
                if (!Cleanup.isTemporary(aside.getFileName().toString()) || !Files.isDirectory(aside, LinkOption.NOFOLLOW_LINKS)) {
                    continue;
                }
                try {
                    PackJournal journal = PackJournal.read(aside);
                    if (journal == null) continue;
                    if (journal.moved() && recorded.test(journal.index)) {
                        Log.info("the install of pack %s was recorded before the app ended: it stays", journal.index);
                    } else {
                        Log.info("the install of pack %s did not end: the files it replaced are put back", journal.index);
                        journal.rollBack(writable);
                    }
                    journal.drop();
                } catch (IOException | RuntimeException e) {
                    Log.info("could not end the install kept in %s, which stays: %s", aside.getFileName(), Log.reason(e));
                    kept.add(aside);
                }
            }
        } catch (IOException e) {
            Log.info("could not look for installs to end in %s: %s", writable, Log.reason(e));
        }
        return kept;
    }
}
