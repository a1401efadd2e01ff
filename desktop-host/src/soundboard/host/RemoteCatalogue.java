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

/**
 * The remote catalogue: when one is configured and what comes is one, copied to download.plist in
 * the writable directory. Over HTTP it is asked for only if it changed since the copy there is,
 * by the validators the server sent with that copy, kept beside it while they are its own.
 */
final class RemoteCatalogue {
    static final String FILE_NAME = "download.plist";
    /** The validators of the copy there is, with its length and SHA-256: a name no pack may use. */
    static final String VALIDATORS_FILE = FILE_NAME + ".validators";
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
     * and runs `then`: also when there is none, the server says the copy there is has not changed,
     * or the fetch failed. Anything else leaves the player's copy whole.
     */
    void copyInto(Path writable, Workers workers, Consumer<Runnable> onEngineThread, Predicate<Path> isCatalogue,
            Runnable then) {
        boolean local = isLocal();
        Runnable fetch = () -> {
            Fetched fetched = fetched(writable);
            onEngineThread.accept(() -> {
                if (fetched != null) place(fetched, writable, isCatalogue);
                then.run();
            });
        };
        if (local) fetch.run();
        else workers.run(fetch);
    }

    private boolean isLocal() {
        return source.isEmpty() || source.get().getScheme().equalsIgnoreCase("file");
    }

    // a fetched copy in its temporary file, with what names it on the server and its length and SHA-256
    private record Fetched(Path part, Validators validators, String fingerprint) {}

    // the fetched copy, or null when there is nothing to fetch, the copy there is has not changed, or the fetch failed
    private Fetched fetched(Path writable) {
        if (source.isEmpty()) return null;
        Path part = null;
        try {
            Validators held = isLocal() ? Validators.NONE
                    : Validators.keptBeside(writable.resolve(FILE_NAME), writable.resolve(VALIDATORS_FILE), source.get());
            part = Files.createTempFile(writable, FILE_NAME, Cleanup.PART_SUFFIX);
            Fetcher.Reply reply = Fetcher.fetch(source.get(), part, limits,
                    held.any() ? Fetcher.Ask.unlessChanged(held) : Fetcher.Ask.WHOLE);
            if (reply.status() == 304) {
                Log.info("remote catalogue %s not modified since the copy there is (HTTP 304 to %s), going on with it",
                        source.get(), held);
                Cleanup.delete(part);
                return null;
            }
            String fingerprint = reply.validators().any() ? RefusedPacks.fingerprint(part) : null;
            return new Fetched(part, reply.validators(), fingerprint);
        } catch (IOException | RuntimeException | Error e) {
            // whatever ended the copy, loading goes on with the catalogue the player has
            notCopied(Log.reason(e));
            Cleanup.delete(part);
            return null;
        }
    }

    // renamed over the old one, so that the app reads one whole catalogue or the other; its
    // validators follow (until they do, those kept name the old copy, and its length and SHA-256
    // keep them from being sent)
    private void place(Fetched fetched, Path writable, Predicate<Path> isCatalogue) {
        Path part = fetched.part();
        Path target = writable.resolve(FILE_NAME);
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
            return;
        }
        fetched.validators().keepBeside(writable.resolve(VALIDATORS_FILE), source.get(), fetched.fingerprint());
    }

    private void notCopied(String why) {
        Log.info("remote catalogue %s not copied, going on with the one there is: %s", source.get(), why);
    }
}
