package soundboard.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Duration;
import java.util.Set;

/** Copies what a file:, http: or https: address holds into a file, within a size and a time limit. */
final class Fetcher {
    static final Set<String> SCHEMES = Set.of("file", "http", "https");

    private Fetcher() {}

    static void fetch(URI from, Path into, long maxBytes, Duration timeout) throws IOException {
        String scheme = from.getScheme() == null ? "" : from.getScheme().toLowerCase();
        if (!SCHEMES.contains(scheme)) throw new IOException("not a file:, http: or https: address: " + from);
        try (InputStream in = open(from, scheme, timeout); OutputStream out = Files.newOutputStream(into)) {
            byte[] buffer = new byte[64 * 1024];
            long total = 0;
            for (int read; (read = in.read(buffer)) != -1; ) {
                total += read;
                if (total > maxBytes) throw new IOException("larger than " + maxBytes + " bytes");
                out.write(buffer, 0, read);
            }
        }
    }

    private static InputStream open(URI from, String scheme, Duration timeout) throws IOException {
        if (scheme.equals("file")) return Files.newInputStream(Path.of(from));
        HttpClient client = HttpClient.newBuilder().connectTimeout(timeout).followRedirects(HttpClient.Redirect.NORMAL).build();
        HttpRequest request = HttpRequest.newBuilder(from).timeout(timeout).GET().build();
        try {
            HttpResponse<InputStream> response = client.send(request, HttpResponse.BodyHandlers.ofInputStream());
            if (response.statusCode() != 200) {
                response.body().close();
                throw new IOException("the server answered " + response.statusCode());
            }
            return response.body();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IOException("interrupted");
        }
    }
}
