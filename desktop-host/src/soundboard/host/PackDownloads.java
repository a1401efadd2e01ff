package soundboard.host;

import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.time.Duration;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/**
 * Fetches a pack on a worker thread into a temporary file, unpacks it into a temporary folder in
 * the writable directory, then moves its files into place; the answer (the pack's index, or null
 * for a failure) is handed back for the engine thread. A failure leaves no temporary file and
 * nothing half-installed.
 */
final class PackDownloads {
    private final URI base;
    private final Path writable;
    private final Workers workers;
    private final Duration timeout;
    private final long maxDownloadBytes;
    private final PackArchive archive;

    PackDownloads(HostConfig config, Path writable, Workers workers) throws IOException {
        this.base = baseOf(config);
        this.writable = writable;
        this.workers = workers;
        this.timeout = Duration.ofMillis(Math.round(config.seconds("packs.timeout.seconds") * 1000));
        this.maxDownloadBytes = config.count("packs.max.download.bytes");
        this.archive = new PackArchive((int) config.count("packs.max.files"), config.count("packs.max.unpacked.bytes"));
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
            Log.info("pack %s refused: not a plain archive name", name);
            answer.accept(null);
            return;
        }
        workers.run(() -> answer.accept(download(name) ? index : null));
    }

    private boolean download(String name) {
        Path zip = null;
        Path folder = null;
        try {
            zip = Files.createTempFile(writable, ".pack-", ".zip");
            folder = Files.createTempDirectory(writable, ".pack-");
            URI source = base.resolve(new URI(null, null, name, null).getRawPath());
            Fetcher.fetch(source, zip, maxDownloadBytes, timeout);
            List<Path> files = archive.unpack(zip, folder);
            install(folder, files);
            Log.info("pack %s installed: %d files", name, files.size());
            return true;
        } catch (IOException | URISyntaxException e) {
            Log.info("pack %s failed: %s", name, e.getMessage());
            return false;
        } finally {
            Cleanup.delete(zip);
            Cleanup.delete(folder);
        }
    }

    // each file is renamed into place; when one cannot be, those already moved are taken out again
    private void install(Path folder, List<Path> files) throws IOException {
        List<Path> installed = new ArrayList<>();
        try {
            for (Path file : files) {
                Path target = writable.resolve(file);
                Files.createDirectories(target.getParent());
                Files.move(folder.resolve(file), target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
                installed.add(target);
            }
        } catch (IOException e) {
            installed.forEach(Cleanup::delete);
            throw e;
        }
    }
}
