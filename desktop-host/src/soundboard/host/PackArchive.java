package soundboard.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/**
 * A downloaded pack's zip, unpacked into a folder of its own. Refused, as a whole: an entry whose
 * name is absolute, climbs out with "..", or would land outside the folder; a symbolic link; one
 * of the files the app and the host keep in the writable directory; more files or more unpacked
 * bytes than the limits allow; a zip that cannot be read.
 */
final class PackArchive {
    // what a pack must never replace in the writable directory
    private static final Set<String> RESERVED = Set.of("gameSettings.plist", "download.plist", HostConfig.FILE_NAME,
            "analytics.jsonl", "outbox");

    private final int maxFiles;
    private final long maxBytes;

    PackArchive(int maxFiles, long maxBytes) {
        this.maxFiles = maxFiles;
        this.maxBytes = maxBytes;
    }

    /** The relative paths of the files unpacked into `folder`. */
    List<Path> unpack(Path zipFile, Path folder) throws IOException {
        Set<String> links = symbolicLinks(Files.readAllBytes(zipFile));
        List<Path> files = new ArrayList<>();
        long total = 0;
        try (ZipFile zip = new ZipFile(zipFile.toFile())) {
            Enumeration<? extends ZipEntry> entries = zip.entries();
            while (entries.hasMoreElements()) {
                ZipEntry entry = entries.nextElement();
                if (links.contains(entry.getName())) throw new IOException("a symbolic link: " + entry.getName());
                Path relative = containedPath(entry.getName());
                Path target = folder.resolve(relative).normalize();
                if (!target.startsWith(folder)) throw new IOException("lands outside: " + entry.getName());
                if (entry.isDirectory()) {
                    Files.createDirectories(target);
                    continue;
                }
                if (files.size() >= maxFiles) throw new IOException("more than " + maxFiles + " files");
                Files.createDirectories(target.getParent());
                total += copy(zip.getInputStream(entry), target, maxBytes - total);
                files.add(relative);
            }
        } catch (java.util.zip.ZipException e) {
            throw new IOException("not a whole zip: " + e.getMessage());
        }
        return files;
    }

    private static Path containedPath(String name) throws IOException {
        if (name.isEmpty() || name.startsWith("/") || name.contains("\\") || name.indexOf('\0') >= 0) {
            throw new IOException("a name that is not a relative path: " + name);
        }
        for (String part : name.split("/")) {
            if (part.equals("..")) throw new IOException("a name that climbs out: " + name);
        }
        if (RESERVED.contains(name.split("/")[0])) throw new IOException("a name the app keeps for itself: " + name);
        return Path.of(name);
    }

    // counts what it writes rather than trusting the sizes the zip declares
    private static long copy(InputStream from, Path to, long allowed) throws IOException {
        long written = 0;
        try (InputStream in = from; OutputStream out = Files.newOutputStream(to)) {
            byte[] buffer = new byte[64 * 1024];
            for (int read; (read = in.read(buffer)) != -1; ) {
                written += read;
                if (written > allowed) throw new IOException("unpacks to more bytes than allowed");
                out.write(buffer, 0, read);
            }
        }
        return written;
    }

    /** The entries the zip's central directory marks as Unix symbolic links; Java's zip reader does not say. */
    static Set<String> symbolicLinks(byte[] zip) throws IOException {
        ByteBuffer bytes = ByteBuffer.wrap(zip).order(ByteOrder.LITTLE_ENDIAN);
        int end = -1;
        for (int at = zip.length - 22; at >= Math.max(0, zip.length - 22 - 65535); --at) {
            if (bytes.getInt(at) == 0x06054b50) {
                end = at;
                break;
            }
        }
        if (end < 0) throw new IOException("not a whole zip: no end of its directory");
        int count = Short.toUnsignedInt(bytes.getShort(end + 10));
        long at = Integer.toUnsignedLong(bytes.getInt(end + 16));
        Set<String> links = new HashSet<>();
        for (int i = 0; i < count; ++i) {
            if (at + 46 > zip.length || bytes.getInt((int) at) != 0x02014b50) throw new IOException("not a whole zip: a broken directory");
            int madeBy = Short.toUnsignedInt(bytes.getShort((int) at + 4)) >> 8;
            int nameLength = Short.toUnsignedInt(bytes.getShort((int) at + 28));
            int extraLength = Short.toUnsignedInt(bytes.getShort((int) at + 30));
            int commentLength = Short.toUnsignedInt(bytes.getShort((int) at + 32));
            int mode = bytes.getInt((int) at + 38) >>> 16;
            if (at + 46 + nameLength > zip.length) throw new IOException("not a whole zip: a broken directory");
            String name = new String(zip, (int) at + 46, nameLength, java.nio.charset.StandardCharsets.UTF_8);
            if (madeBy == 3 && (mode & 0xF000) == 0xA000) links.add(name);  // made on Unix, S_IFLNK
            at += 46L + nameLength + extraLength + commentLength;
        }
        return links;
    }
}
