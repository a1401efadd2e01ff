package soundboard.host;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;

/**
 * Analytics events on a desktop: one JSON line each, appended to analytics.jsonl in the writable
 * directory. A file that would pass its size limit becomes analytics.jsonl.1, replacing the one
 * before, so the events take at most twice the limit however long the app is played.
 */
final class Analytics {
    static final String FILE_NAME = "analytics.jsonl";
    static final String OLDER_NAME = FILE_NAME + ".1";

    private final Path file;
    private final Path older;
    private final long maxBytes;

    Analytics(Path writable, long maxBytes) {
        file = writable.resolve(FILE_NAME);
        older = writable.resolve(OLDER_NAME);
        this.maxBytes = maxBytes;
    }

    /** The three strings of flurryCheckEvent, in its order; a failed write is logged. */
    void record(String first, String second, String third) {
        byte[] line = (Json.object("first", first, "second", second, "third", third) + "\n").getBytes(StandardCharsets.UTF_8);
        try {
            if (Files.exists(file) && Files.size(file) + line.length > maxBytes) {
                Files.move(file, older, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            }
            Files.write(file, line, StandardOpenOption.CREATE, StandardOpenOption.APPEND);
        } catch (IOException e) {
            Log.info("analytics event not written to %s: %s", file, Log.reason(e));
        }
    }
}
