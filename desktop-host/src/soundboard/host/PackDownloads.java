package soundboard.host;

import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Consumer;

/**
 * Fetches a pack on a worker thread into a temporary file, unpacks it into a temporary folder in
 * the writable directory, then moves its files into place; the answer (the install, or null for
 * a failure) is handed back for the engine thread. A failure leaves nothing half-installed, and
 * no temporary file but the first bytes of a transfer that broke off, kept for the session when the
 * server named its copy (ETag, Last-Modified): the next request for the pack asks for the rest. A
 * pack refused for what it holds is not unpacked again while the server sends the same bytes, nor
 * fetched again while it says they have not changed. A pack that keeps failing is logged once,
 * then by its count.
 */
final class PackDownloads {
    // the cut-off packs kept to resume at most; the oldest goes first
    private static final int PARTS_KEPT = 4;

    private final URI base;
    private final Path writable;
    private final Workers workers;
    private final Fetcher.Limits limits;
    private final PackArchive archive;
    private final RefusedPacks refused = new RefusedPacks();
    private final RepeatedFailures failures = new RepeatedFailures();
    // the cut-off packs, by address: a file of their first bytes, and what named them on the server
    private final Map<URI, Part> parts = new LinkedHashMap<>();

    private record Part(Path file, long held, Validators validators) {}

    // a whole pack in a temporary file, with what names it on the server, and where a resumed transfer began (else 0)
    private record Fetched(Path zip, Validators validators, long resumedAt) {}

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

    /**
     * Starts the download; `answer` gets the install once the pack's files are in place, to be
     * committed when the app has recorded the pack, or null.
     */
    void start(String name, String index, Consumer<PackInstall> answer) {
        // the name is the catalogue's: it may name one file of the pack server, nothing else
        if (name.isEmpty() || name.contains("/") || name.contains("\\") || name.equals("..") || name.equals(".")
                || name.indexOf('\0') >= 0) {
            failures.failed("pack " + name, "not a plain archive name");
            answer.accept(null);
            return;
        }
        workers.run(() -> answer.accept(download(name, index)));
    }

    private PackInstall download(String name, String index) {
        Path zip = null;
        Path folder = null;
        URI source = null;
        Validators validators = Validators.NONE;
        String fingerprint = null;
        try {
            // "./" keeps a colon in the name from reading as a scheme
            source = base.resolve(new URI(null, null, "./" + name, null));
            Fetched fetched = fetch(source);
            zip = fetched.zip();
            validators = fetched.validators();
            fingerprint = RefusedPacks.fingerprint(zip);
            if (refused.contains(fingerprint)) {
                refused.add(source, validators, fingerprint);
                throw new IOException("refused before, not unpacked again: " + fingerprint);
            }
            folder = Files.createTempDirectory(writable, Cleanup.PACK_PREFIX);
            List<Path> files = archive.unpack(zip, folder);
            PackInstall install = PackInstall.install(writable, folder, files, index);
            String resumed = fetched.resumedAt() > 0 ? ", resumed at " + fetched.resumedAt() + " bytes" : "";
            failures.succeeded("pack " + name, "installed: " + files.size() + " files" + resumed);
            return install;
        } catch (PackArchive.Refused e) {
            // the same bytes would be refused again: they are neither unpacked nor, by their validators, fetched again
            refused.add(source, validators, fingerprint);
            failures.failed("pack " + name, Log.reason(e));
            return null;
        } catch (IOException | URISyntaxException | RuntimeException | Error e) {
            // whatever ended the transfer, the app hears of it and asks again
            failures.failed("pack " + name, Log.reason(e));
            return null;
        } finally {
            Cleanup.delete(zip);
            Cleanup.delete(folder);
        }
    }

    /**
     * The whole pack in a temporary file: the rest of a cut-off copy when one is kept (kept again
     * when cut again and the server names its copy); when what the address served was refused, only
     * if it changed, else the refusal again.
     */
    private Fetched fetch(URI source) throws IOException {
        Part part = takePart(source);
        RefusedPacks.Refusal refusal = part == null ? refused.at(source) : null;
        Path zip = part != null ? part.file() : Files.createTempFile(writable, Cleanup.PACK_PREFIX, ".zip");
        try {
            Fetcher.Ask ask = part != null ? Fetcher.Ask.resume(part.held(), part.validators().ifRange())
                    : refusal != null ? Fetcher.Ask.unlessChanged(refusal.validators()) : Fetcher.Ask.WHOLE;
            Fetcher.Reply reply = Fetcher.fetch(source, zip, limits, ask);
            if (reply.status() == 304) {
                throw new IOException("refused before, not unpacked again: " + refusal.fingerprint()
                        + "; nor fetched again: HTTP 304 to " + refusal.validators());
            }
            refused.forget(source);
            Fetched fetched = new Fetched(zip, reply.validators(), reply.status() == 206 ? part.held() : 0);
            zip = null;
            return fetched;
        } catch (Fetcher.Cut cut) {
            if (cut.validators.ifRange() == null) throw cut;
            keepPart(source, new Part(zip, cut.held, cut.validators));
            zip = null;
            throw new IOException(cut.getMessage() + "; the " + cut.held + " bytes are kept, the next request asks for the rest", cut);
        } finally {
            Cleanup.delete(zip);
        }
    }

    // the part kept for `source`, now this transfer's alone; null when none is kept, or it is not as it was kept
    private Part takePart(URI source) {
        Part part;
        synchronized (parts) {
            part = parts.remove(source);
        }
        if (part == null) return null;
        try {
            if (Files.size(part.file()) == part.held()) return part;
        } catch (IOException e) {
            // started again below
        }
        Log.info("the first %d bytes kept of %s changed, asking for it whole", part.held(), source);
        Cleanup.delete(part.file());
        return null;
    }

    private void keepPart(URI source, Part part) {
        Part dropped = null;
        synchronized (parts) {
            parts.put(source, part);
            if (parts.size() > PARTS_KEPT) dropped = parts.remove(parts.keySet().iterator().next());
        }
        if (dropped != null) Cleanup.delete(dropped.file());
    }
}
