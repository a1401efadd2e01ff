package soundboard.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.URI;
import java.net.URISyntaxException;
import java.net.URLConnection;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Optional;
import java.util.Set;

/** The remote catalogue: when one is configured, copied to download.plist in the writable directory. */
final class RemoteCatalogue {
    static final String FILE_NAME = "download.plist";
    private static final long MAX_BYTES = 16L << 20;
    private static final int TIMEOUT_MILLIS = 15_000;
    private static final Set<String> SCHEMES = Set.of("file", "http", "https");

    private final Optional<URI> source;

    private RemoteCatalogue(Optional<URI> source) {
        this.source = source;
    }

    static RemoteCatalogue from(HostConfig config) throws IOException {
        Optional<Path> file = config.path("catalogue.file");
        String url = config.text("catalogue.url");
        if (file.isPresent() && !url.isEmpty()) throw config.bad("catalogue.url", "is set beside catalogue.file: set one");
        if (file.isPresent()) return new RemoteCatalogue(Optional.of(file.get().toUri()));
        if (url.isEmpty()) return new RemoteCatalogue(Optional.empty());
        try {
            URI uri = new URI(url);
            if (uri.getScheme() == null || !SCHEMES.contains(uri.getScheme().toLowerCase())) {
                throw config.bad("catalogue.url", "is not a file:, http: or https: address");
            }
            return new RemoteCatalogue(Optional.of(uri));
        } catch (URISyntaxException e) {
            throw config.bad("catalogue.url", "is not an address");
        }
    }

    /**
     * Copies the catalogue, then runs `then` (also when there is none, or the copy failed). One that
     * comes over the network is fetched on a worker, which then runs `then`; a local file is copied at once.
     */
    void copyInto(Path writable, Workers workers, Runnable then) {
        boolean local = source.isEmpty() || source.get().getScheme().equalsIgnoreCase("file");
        Runnable copy = () -> {
            copyInto(writable);
            then.run();
        };
        if (local) copy.run();
        else workers.run(copy);
    }

    // into a temporary file beside the old one, renamed over it: a failed fetch leaves the old one whole
    private void copyInto(Path writable) {
        if (source.isEmpty()) return;
        Path target = writable.resolve(FILE_NAME);
        Path part = null;
        try {
            part = Files.createTempFile(writable, FILE_NAME, ".part");
            fetch(source.get(), part);
            Files.move(part, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            Log.info("remote catalogue %s copied to %s", source.get(), target);
        } catch (IOException e) {
            Log.info("remote catalogue %s not copied: %s", source.get(), Log.reason(e));
            deleteQuietly(part);
        }
    }

    private static void fetch(URI from, Path into) throws IOException {
        URLConnection connection = from.toURL().openConnection();
        connection.setConnectTimeout(TIMEOUT_MILLIS);
        connection.setReadTimeout(TIMEOUT_MILLIS);
        if (connection instanceof HttpURLConnection http && http.getResponseCode() != HttpURLConnection.HTTP_OK) {
            throw new IOException("the server answered " + http.getResponseCode());
        }
        try (InputStream in = connection.getInputStream(); OutputStream out = Files.newOutputStream(into)) {
            byte[] buffer = new byte[64 * 1024];
            long total = 0;
            for (int read; (read = in.read(buffer)) != -1; ) {
                total += read;
                if (total > MAX_BYTES) throw new IOException("larger than " + MAX_BYTES + " bytes");
                out.write(buffer, 0, read);
            }
        }
    }

    private static void deleteQuietly(Path file) {
        if (file == null) return;
        try {
            Files.deleteIfExists(file);
        } catch (IOException e) {
            Log.info("could not remove %s: %s", file, Log.reason(e));
        }
    }
}
