package soundboard.host;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** Every host method the native side called, in order, as the lines of a calls file. Engine thread only. */
final class CallLog {
    private final List<String> lines = new ArrayList<>();
    private final Map<String, Integer> counts = new HashMap<>();

    /** The arguments are strings and ints, as the host method received them. */
    void record(String method, Object... args) {
        lines.add(Json.object("method", method, "args", Arrays.asList(args)));
        counts.put(method, count(method) + 1);
    }

    int count(String method) {
        return counts.getOrDefault(method, 0);
    }

    void writeTo(Path file) throws IOException {
        Files.write(file, lines, StandardCharsets.UTF_8);
    }
}
