package soundboard.host;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;

/** Analytics events on a desktop: one JSON line each, appended to analytics.jsonl in the writable directory. */
final class Analytics {
    static final String FILE_NAME = "analytics.jsonl";

    private final Path file;

    Analytics(Path writable) {
        file = writable.resolve(FILE_NAME);
    }

    /** The three strings of flurryCheckEvent, in its order; a failed write is logged. */
    void record(String first, String second, String third) {
        String line = Json.object("first", first, "second", second, "third", third) + "\n";
        try {
            Files.writeString(file, line, StandardCharsets.UTF_8, StandardOpenOption.CREATE, StandardOpenOption.APPEND);
        } catch (IOException e) {
            Log.info("analytics event not written to %s: %s", file, Log.reason(e));
        }
    }
}
