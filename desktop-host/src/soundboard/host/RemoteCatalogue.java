package soundboard.host;

import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Optional;
import java.util.function.Consumer;
import java.util.function.Predicate;

/** The remote catalogue: when one is configured and what comes is one, copied to download.plist in the writable directory. */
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
     * Fetches the catalogue into a temporary file beside the old one (on a worker when it comes over
     * the network), then, on the engine thread, puts it in place when `isCatalogue` says it is one,
     * and runs `then`: also when there is none, or the fetch failed. Anything else leaves the
     * player's copy whole.
     */
    void copyInto(Path writable, Workers workers, Consumer<Runnable> onEngineThread, Predicate<Path> isCatalogue,
            Runnable then) {
        boolean local = source.isEmpty() || source.get().getScheme().equalsIgnoreCase("file");
        Runnable fetch = () -> {
            Path part = fetched(writable);
            onEngineThread.accept(() -> {
                if (part != null) place(part, writable.resolve(FILE_NAME), isCatalogue);
                then.run();
            });
        };
        if (local) fetch.run();
        else workers.run(fetch);
    }

    // the fetched copy, or null when there is nothing to fetch or the fetch failed
    private Path fetched(Path writable) {
        if (source.isEmpty()) return null;
        Path part = null;
        try {
            part = Files.createTempFile(writable, FILE_NAME, Cleanup.PART_SUFFIX);
            Fetcher.fetch(source.get(), part, limits);
            return part;
        } catch (IOException | RuntimeException | Error e) {
            // whatever ended the copy, loading goes on with the catalogue the player has
            notCopied(Log.reason(e));
            Cleanup.delete(part);
            return null;
        }
    }

    // renamed over the old one, so that the app reads one whole catalogue or the other
    private void place(Path part, Path target, Predicate<Path> isCatalogue) {
        try {
            if (!isCatalogue.test(part)) {
                notCopied("what came is no catalogue (a property list with a category \"0\"): "
                        + Files.size(part) + " bytes");
                Cleanup.delete(part);
                return;
            }
            Files.move(part, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            Log.info("remote catalogue %s copied to %s", source.get(), target);
        } catch (IOException | RuntimeException e) {
            notCopied(Log.reason(e));
            Cleanup.delete(part);
        }
    }

    private void notCopied(String why) {
        Log.info("remote catalogue %s not copied, going on with the one there is: %s", source.get(), why);
    }
}
