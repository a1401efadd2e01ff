package soundboard.host;

import java.io.IOException;
import java.net.URLDecoder;
import java.net.URLEncoder;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.List;

/**
 * What an install of a pack moves, written before it moves anything, in the folder that keeps the
 * files it replaces: the pack's index, the folders it makes, each file and whether it replaces one,
 * and whether every file is in place. Read back, it undoes the install from any point it reached,
 * and doing so again after a crash mid-way is safe.
 */
final class PackJournal {
    private static final String FILE_NAME = "journal";
    private static final String HEADER = "soundboard pack journal 1";

    /** A file of the pack, relative to the writable directory; `replaces` when one was there before. */
    record Entry(Path file, boolean replaces) {}

    final Path aside;
    final String index;
    final List<Path> folders;
    final List<Entry> files;
    private boolean moved;

    PackJournal(Path aside, String index, List<Path> folders, List<Entry> files, boolean moved) {
        this.aside = aside;
        this.index = index;
        this.folders = folders;
        this.files = files;
        this.moved = moved;
    }

    /** Whether every file was in place when the process ended. */
    boolean moved() {
        return moved;
    }

    /** Records, on disk, that every file is in place. */
    void markMoved() throws IOException {
        moved = true;
        write();
    }

    /** Written whole or not at all, and on the disk before this returns. */
    void write() throws IOException {
        StringBuilder text = new StringBuilder(HEADER).append('\n');
        text.append("index ").append(encoded(index)).append('\n');
        text.append("moved ").append(moved).append('\n');
        for (Path folder : folders) text.append("folder ").append(encoded(folder.toString())).append('\n');
        for (Entry entry : files) {
            text.append(entry.replaces() ? "replaces " : "adds ").append(encoded(entry.file().toString())).append('\n');
        }
        Path part = aside.resolve(FILE_NAME + Cleanup.PART_SUFFIX);
        try (FileChannel out = FileChannel.open(part, StandardOpenOption.CREATE, StandardOpenOption.TRUNCATE_EXISTING,
                StandardOpenOption.WRITE)) {
            out.write(StandardCharsets.UTF_8.encode(text.toString()));
            out.force(true);
        }
        Files.move(part, aside.resolve(FILE_NAME), StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
    }

    /** The journal the folder keeps; null when it keeps none (an install that had not begun to move). */
    static PackJournal read(Path aside) throws IOException {
        Path file = aside.resolve(FILE_NAME);
        if (!Files.exists(file, LinkOption.NOFOLLOW_LINKS)) return null;
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        if (lines.isEmpty() || !lines.get(0).equals(HEADER)) throw new IOException("not a pack journal: " + file);
        String index = "";
        boolean moved = false;
        List<Path> folders = new ArrayList<>();
        List<Entry> files = new ArrayList<>();
        for (String line : lines.subList(1, lines.size())) {
            int space = line.indexOf(' ');
            String key = space < 0 ? line : line.substring(0, space);
            String value = space < 0 ? "" : URLDecoder.decode(line.substring(space + 1), StandardCharsets.UTF_8);
            switch (key) {
                case "index" -> index = value;
                case "moved" -> moved = Boolean.parseBoolean(value);
                case "folder" -> folders.add(Path.of(value));
                case "replaces", "adds" -> files.add(new Entry(Path.of(value), key.equals("replaces")));
                default -> throw new IOException("a line a pack journal does not hold: " + line);
            }
        }
        return new PackJournal(aside, index, folders, files, moved);
    }

    /** Forgets the install: its journal first, then the files it replaced. */
    void drop() {
        Cleanup.delete(aside.resolve(FILE_NAME));
        Cleanup.delete(aside);
    }

    /**
     * Puts the writable directory back as it was before the install, from wherever the install
     * stopped: a replaced file still aside goes back over what took its place, an added file goes.
     */
    void rollBack(Path writable) {
        for (int i = files.size() - 1; i >= 0; --i) {
            Entry entry = files.get(i);
            Path target = writable.resolve(entry.file());
            Path kept = aside.resolve(entry.file());
            try {
                if (!entry.replaces()) {
                    Files.deleteIfExists(target);
                } else if (Files.exists(kept, LinkOption.NOFOLLOW_LINKS)) {
                    // until the old file went aside, the new one never came: what is there now is new
                    Files.deleteIfExists(target);
                    Files.move(kept, target, StandardCopyOption.ATOMIC_MOVE);
                }
            } catch (IOException e) {
                Log.info("could not put back %s: %s", entry.file(), Log.reason(e));
            }
        }
        for (int i = folders.size() - 1; i >= 0; --i) {
            try {
                Files.deleteIfExists(writable.resolve(folders.get(i)));
            } catch (IOException e) {
                // a folder the pack made and something else filled since: it stays
            }
        }
    }

    private static String encoded(String text) {
        return URLEncoder.encode(text, StandardCharsets.UTF_8);
    }
}
