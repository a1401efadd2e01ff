package soundboard.host;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.HexFormat;
import java.util.LinkedHashSet;
import java.util.Set;

/**
 * The packs refused for what they hold, known by their length and SHA-256 for the life of the
 * process, so that the same bytes fetched again are not unpacked again. Only the latest are kept.
 */
final class RefusedPacks {
    private static final int KEPT = 64;

    private final Set<String> fingerprints = new LinkedHashSet<>();

    /** The file's length and SHA-256, as text. */
    static String fingerprint(Path file) throws IOException {
        MessageDigest digest;
        try {
            digest = MessageDigest.getInstance("SHA-256");
        } catch (NoSuchAlgorithmException e) {
            throw new IOException("no SHA-256 in this Java", e);
        }
        long length = 0;
        try (InputStream in = Files.newInputStream(file)) {
            byte[] buffer = new byte[64 * 1024];
            for (int read; (read = in.read(buffer)) != -1; length += read) digest.update(buffer, 0, read);
        }
        return length + " bytes, SHA-256 " + HexFormat.of().formatHex(digest.digest());
    }

    synchronized boolean contains(String fingerprint) {
        return fingerprints.contains(fingerprint);
    }

    synchronized void add(String fingerprint) {
        fingerprints.add(fingerprint);
        if (fingerprints.size() > KEPT) fingerprints.remove(fingerprints.iterator().next());
    }
}
