package soundboard.host;

import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Optional;

/** The remote catalogue: when one is configured, copied to download.plist in the writable directory. */
final class RemoteCatalogue {
    static final String FILE_NAME = "download.plist";
    private static final long MAX_BYTES = 16L << 20;

    private final Optional<URI> source;
    private final Fetcher.Limits limits;

    private RemoteCatalogue(Optional<URI> source, Fetcher.Limits limits) {
        this.source = source;
        this.limits = limits;
    }

    static RemoteCatalogue from(HostConfig config) throws IOException {
        Optional<Path> file = config.path("catalogue.file");
        String url = config.text("catalogue.url");
        if (file.isPresent() && !url.isEmpty()) throw config.bad("catalogue.url", "is set beside catalogue.file: set one");
        Fetcher.Limits limits = new Fetcher.Limits(MAX_BYTES, config.duration("catalogue.timeout.seconds"), 0);
        if (file.isPresent()) return new RemoteCatalogue(Optional.of(file.get().toUri()), limits);
        if (url.isEmpty()) return new RemoteCatalogue(Optional.empty(), limits);
        try {
            URI uri = new URI(url);
            if (uri.getScheme() == null || !Fetcher.SCHEMES.contains(uri.getScheme().toLowerCase())) {
                throw config.bad("catalogue.url", "is not a file:, http: or https: address");
            }
            return new RemoteCatalogue(Optional.of(uri), limits);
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
            part = Files.createTempFile(writable, FILE_NAME, Cleanup.PART_SUFFIX);
            Fetcher.fetch(source.get(), part, limits);
            Files.move(part, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            Log.info("remote catalogue %s copied to %s", source.get(), target);
        } catch (IOException | RuntimeException | Error e) {
            // whatever ended the copy, loading goes on with the catalogue the player has
            Log.info("remote catalogue %s not copied, going on with the one there is: %s", source.get(), Log.reason(e));
            Cleanup.delete(part);
        }
    }
}
