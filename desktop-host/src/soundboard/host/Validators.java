package soundboard.host;

import java.io.IOException;
import java.io.Writer;
import java.net.URI;
import java.net.http.HttpHeaders;
import java.net.http.HttpRequest;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.Properties;

/**
 * What an HTTP server sent to name the copy it served (`ETag`, `Last-Modified`; null when it sent
 * none): a later request asks by them whether the copy changed, or to go on from where a cut-off
 * copy ends. They can be kept beside a file, with its length and SHA-256, so that they are only
 * sent while they belong to the copy on disk.
 */
record Validators(String etag, String lastModified) {
    static final Validators NONE = new Validators(null, null);

    Validators {
        etag = headerValue(etag);
        lastModified = headerValue(lastModified);
    }

    static Validators of(HttpHeaders headers) {
        return new Validators(headers.firstValue("ETag").orElse(null), headers.firstValue("Last-Modified").orElse(null));
    }

    boolean any() {
        return etag != null || lastModified != null;
    }

    /** If-None-Match and If-Modified-Since: the server answers 304 while its copy is still this one. */
    void onlyIfChanged(HttpRequest.Builder request) {
        if (etag != null) request.header("If-None-Match", etag);
        if (lastModified != null) request.header("If-Modified-Since", lastModified);
    }

    /** The If-Range value: a strong ETag, else the date; null when there is neither (a weak ETag may not be one). */
    String ifRange() {
        if (etag != null && !etag.startsWith("W/")) return etag;
        return lastModified;
    }

    @Override
    public String toString() {
        List<String> parts = new ArrayList<>();
        if (etag != null) parts.add("ETag " + etag);
        if (lastModified != null) parts.add("Last-Modified " + lastModified);
        return parts.isEmpty() ? "no validators" : String.join(", ", parts);
    }

    /**
     * The validators kept beside `copy` for `address`, when they belong to the copy as it is now (its
     * length and SHA-256); NONE when there are none, or they are another copy's (logged).
     */
    static Validators keptBeside(Path copy, Path kept, URI address) {
        Properties values;
        try {
            values = HostConfig.readProperties(kept);
        } catch (NoSuchFileException e) {
            return NONE;
        } catch (IOException | IllegalArgumentException e) {
            Log.info("%s could not be read, not used: %s", kept.getFileName(), Log.reason(e));
            return NONE;
        }
        try {
            Validators validators = new Validators(values.getProperty("etag"), values.getProperty("last.modified"));
            if (!address.toString().equals(values.getProperty("address"))) {
                Log.info("%s names another address than %s, not used", kept.getFileName(), address);
                return NONE;
            }
            if (!Files.exists(copy)) return NONE;
            if (!RefusedPacks.fingerprint(copy).equals(values.getProperty("copy"))) {
                Log.info("%s belongs to another copy than the %s there is, not used", kept.getFileName(), copy.getFileName());
                return NONE;
            }
            return validators;
        } catch (IOException e) {
            Log.info("%s could not be checked against %s, not used: %s", kept.getFileName(), copy.getFileName(), Log.reason(e));
            return NONE;
        }
    }

    /**
     * Keeps these validators in `kept` for `address`, with `fingerprint`, the length and SHA-256 of
     * the copy they name (none: removes what was kept); written aside and renamed into place whole.
     */
    void keepBeside(Path kept, URI address, String fingerprint) {
        if (!any()) {
            Cleanup.delete(kept);
            return;
        }
        Path part = null;
        try {
            Properties values = new Properties();
            values.setProperty("address", address.toString());
            values.setProperty("copy", fingerprint);
            if (etag != null) values.setProperty("etag", etag);
            if (lastModified != null) values.setProperty("last.modified", lastModified);
            part = Files.createTempFile(kept.getParent(), kept.getFileName().toString(), Cleanup.PART_SUFFIX);
            try (Writer out = Files.newBufferedWriter(part, StandardCharsets.UTF_8)) {
                values.store(out, "sent with a request for the address while the copy beside is the one named");
            }
            Files.move(part, kept, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            // what was kept names the copy before: its length and SHA-256 keep it from being sent
            Log.info("could not keep the validators in %s: %s", kept.getFileName(), Log.reason(e));
            Cleanup.delete(part);
        }
    }

    // what a request may carry back: printable ASCII of a sane length, else nothing
    private static String headerValue(String value) {
        if (value == null) return null;
        String trimmed = value.trim();
        if (trimmed.isEmpty() || trimmed.length() > 1024) return null;
        for (int i = 0; i < trimmed.length(); ++i) {
            char c = trimmed.charAt(i);
            if (c < 0x20 || c > 0x7e) return null;
        }
        return trimmed;
    }
}
