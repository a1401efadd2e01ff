package soundboard.host;

import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.function.Consumer;

/**
 * Fetches a pack on a worker thread into a temporary file, unpacks it into a temporary folder in
 * the writable directory, then moves its files into place; the answer (the pack's index, or null
 * for a failure) is handed back for the engine thread. A failure leaves no temporary file and
 * nothing half-installed. A pack refused for what it holds is not unpacked again while the server
 * sends the same bytes. A pack that keeps failing is logged once, then by its count.
 */
final class PackDownloads {
    private final URI base;
    private final Path writable;
    private final Workers workers;
    private final Fetcher.Limits limits;
    private final PackArchive archive;
    private final RefusedPacks refused = new RefusedPacks();
    private final RepeatedFailures failures = new RepeatedFailures();

    PackDownloads(HostConfig config, Path writable, Workers workers) throws IOException {
        this.base = baseOf(config);
        this.writable = writable;
        this.workers = workers;
        this.limits = new Fetcher.Limits(config.count("packs.max.download.bytes"), config.duration("packs.timeout.seconds"),
                config.count("packs.min.bytes.per.second"));
        this.archive = new PackArchive(config.count("packs.max.files"),
                config.count("packs.max.unpacked.bytes"), config.count("packs.max.compression.ratio"));
    }

    // a configured address, else the packs this build made, beside the launcher
    private static URI baseOf(HostConfig config) throws IOException {
        String text = config.text("packs.base");
        if (text.isEmpty()) text = Path.of(System.getProperty("soundboard.packs", "packs")).toAbsolutePath().toUri().toString();
        try {
            URI uri = new URI(text.endsWith("/") ? text : text + "/");
            if (uri.getScheme() == null || !Fetcher.SCHEMES.contains(uri.getScheme().toLowerCase())) {
                throw config.bad("packs.base", "is not a file:, http: or https: address");
            }
            return uri;
        } catch (URISyntaxException e) {
            throw config.bad("packs.base", "is not an address");
        }
    }

    /** Starts the download; `answer` gets the index when the pack's files are in place, or null. */
    void start(String name, String index, Consumer<String> answer) {
        // the name is the catalogue's: it may name one file of the pack server, nothing else
        if (name.isEmpty() || name.contains("/") || name.contains("\\") || name.equals("..") || name.equals(".")
                || name.indexOf('\0') >= 0) {
            failures.failed("pack " + name, "not a plain archive name");
            answer.accept(null);
            return;
        }
        workers.run(() -> answer.accept(download(name) ? index : null));
    }

    private boolean download(String name) {
        Path zip = null;
        Path folder = null;
        try {
            zip = Files.createTempFile(writable, Cleanup.PACK_PREFIX, ".zip");
            folder = Files.createTempDirectory(writable, Cleanup.PACK_PREFIX);
            // "./" keeps a colon in the name from reading as a scheme
            URI source = base.resolve(new URI(null, null, "./" + name, null));
            Fetcher.fetch(source, zip, limits);
            List<Path> files = unpack(zip, folder);
            PackInstall.install(writable, folder, files);
            failures.succeeded("pack " + name, "installed: " + files.size() + " files");
            return true;
        } catch (IOException | URISyntaxException | RuntimeException | Error e) {
            // whatever ended the transfer, the app hears of it and asks again
            failures.failed("pack " + name, Log.reason(e));
            return false;
        } finally {
            Cleanup.delete(zip);
            Cleanup.delete(folder);
        }
    }

    private List<Path> unpack(Path zip, Path folder) throws IOException {
        String fingerprint = RefusedPacks.fingerprint(zip);
        if (refused.contains(fingerprint)) throw new IOException("refused before, not unpacked again: " + fingerprint);
        try {
            return archive.unpack(zip, folder);
        } catch (PackArchive.Refused e) {
            refused.add(fingerprint);
            throw e;
        }
    }
}
