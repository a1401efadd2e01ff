package soundboard.host;

import java.io.IOException;
import java.io.InputStream;
import java.net.URI;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.HexFormat;
import java.util.LinkedHashMap;
import java.util.LinkedHashSet;
import java.util.Map;
import java.util.Set;

/**
 * The packs refused for what they hold, for the life of the process, so that the same bytes are
 * neither fetched nor unpacked again: by their address and the validators the server sent with
 * them, so that the next request asks only if they changed; and by their length and SHA-256, for a
 * server that sends no validators, or the same bytes under new ones. Only the latest are kept.
 */
final class RefusedPacks {
    private static final int KEPT = 64;

    /** What an address served that was refused: the validators it came with, its length and SHA-256. */
    record Refusal(Validators validators, String fingerprint) {}

    private final Set<String> fingerprints = new LinkedHashSet<>();
    private final Map<URI, Refusal> byAddress = new LinkedHashMap<>();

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

    /** Remembers that the bytes `address` served with `validators` (maybe none) were refused. */
    synchronized void add(URI address, Validators validators, String fingerprint) {
        fingerprints.remove(fingerprint);
        fingerprints.add(fingerprint);
        if (fingerprints.size() > KEPT) fingerprints.remove(fingerprints.iterator().next());
        byAddress.remove(address);
        if (!validators.any()) return;
        byAddress.put(address, new Refusal(validators, fingerprint));
        if (byAddress.size() > KEPT) byAddress.remove(byAddress.keySet().iterator().next());
    }

    /** The refusal of what `address` served last, when it came with validators; null when there is none. */
    synchronized Refusal at(URI address) {
        return byAddress.get(address);
    }

    /** `address` served other bytes since: their validators are not the refused ones. */
    synchronized void forget(URI address) {
        byAddress.remove(address);
    }
}
