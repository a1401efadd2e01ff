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
import java.util.zip.ZipException;
import java.util.zip.ZipFile;

/**
 * A downloaded pack's zip, unpacked into a folder of its own. Every entry is checked before anything
 * is written; the pack is refused, as a whole, for: a name that is absolute, climbs out with "..",
 * names a file or folder the app or the host keeps in the writable directory (also behind "./"), or
 * comes twice; a symbolic link; more entries (files and folders) than allowed; sizes, as declared or
 * as unpacked, past the limits; an entry compressed more than the maximum ratio; a zip that cannot be read.
 */
final class PackArchive {
    /** A pack refused for what it holds, not for a failure of the disk: the same bytes would be refused again. */
    static final class Refused extends IOException {
        private static final long serialVersionUID = 1L;

        Refused(String message) {
            super(message);
        }
    }

    // what a pack must never replace in the writable directory, nor what their owners keep beside
    // them under a longer name ("gameSettings.plist.bak"), nor the host's temporary names
    private static final Set<String> RESERVED = Set.of("gameSettings.plist", "download.plist", HostConfig.FILE_NAME,
            "analytics.jsonl", Outbox.FOLDER);

    private final long maxFiles;
    private final long maxBytes;
    private final long maxRatio;

    PackArchive(long maxFiles, long maxBytes, long maxRatio) {
        this.maxFiles = maxFiles;
        this.maxBytes = maxBytes;
        this.maxRatio = maxRatio;
    }

    /** The relative paths of the files unpacked into `folder`, in the zip's order. */
    List<Path> unpack(Path zipFile, Path folder) throws IOException {
        Set<String> links = symbolicLinks(Files.readAllBytes(zipFile));
        List<Path> files = new ArrayList<>();
        try (ZipFile zip = new ZipFile(zipFile.toFile())) {
            for (Checked each : checked(zip, links)) {
                ZipEntry entry = each.entry();
                Path target = folder.resolve(each.path()).normalize();
                if (!target.startsWith(folder)) throw new Refused("lands outside: " + entry.getName());
                if (entry.isDirectory()) {
                    Files.createDirectories(target);
                    continue;
                }
                Files.createDirectories(target.getParent());
                copy(zip.getInputStream(entry), target, entry);
                files.add(each.path());
            }
        } catch (ZipException e) {
            throw new Refused("not a whole zip: " + e.getMessage());
        }
        return files;
    }

    private record Checked(ZipEntry entry, Path path) {}

    // each entry with its normalised relative path, once all of them passed
    private List<Checked> checked(ZipFile zip, Set<String> links) throws Refused {
        if (zip.size() > maxFiles) throw new Refused(zip.size() + " files and folders, more than " + maxFiles);
        List<Checked> checked = new ArrayList<>();
        Set<Path> names = new HashSet<>();
        long declared = 0;
        for (Enumeration<? extends ZipEntry> entries = zip.entries(); entries.hasMoreElements(); ) {
            ZipEntry entry = entries.nextElement();
            if (links.contains(entry.getName())) throw new Refused("a symbolic link: " + entry.getName());
            Path relative = containedPath(entry.getName());
            if (!names.add(relative)) throw new Refused("a name that comes twice: " + entry.getName());
            if (!entry.isDirectory()) {
                if (entry.getSize() < 0) throw new Refused("an entry of no declared size: " + entry.getName());
                declared += entry.getSize();
                if (declared > maxBytes) throw new Refused("declares more than " + maxBytes + " unpacked bytes");
                if (entry.getSize() > maxRatio * entry.getCompressedSize()) {
                    throw new Refused("compressed more than " + maxRatio + " to 1: " + entry.getName());
                }
            }
            checked.add(new Checked(entry, relative));
        }
        return checked;
    }

    // without empty and "." parts, so that "./gameSettings.plist" is seen for what it is
    private static Path containedPath(String name) throws Refused {
        if (name.startsWith("/") || name.contains("\\") || name.indexOf('\0') >= 0) {
            throw new Refused("a name that is not a relative path: " + name);
        }
        List<String> parts = new ArrayList<>();
        for (String part : name.split("/")) {
            if (part.equals("..")) throw new Refused("a name that climbs out: " + name);
            if (!part.isEmpty() && !part.equals(".")) parts.add(part);
        }
        if (parts.isEmpty()) throw new Refused("a name that is not a relative path: " + name);
        String top = parts.get(0);
        if (Cleanup.isTemporary(top) || RESERVED.stream().anyMatch(kept -> top.equals(kept) || top.startsWith(kept + "."))) {
            throw new Refused("a name the app keeps for itself: " + name);
        }
        return Path.of(String.join("/", parts));
    }

    // counts what it writes: an entry that unpacks to more than it declares is refused
    private static void copy(InputStream from, Path to, ZipEntry entry) throws IOException {
        long written = 0;
        try (InputStream in = from; OutputStream out = Files.newOutputStream(to)) {
            byte[] buffer = new byte[64 * 1024];
            for (int read; (read = in.read(buffer)) != -1; ) {
                written += read;
                if (written > entry.getSize()) throw new Refused("unpacks to more bytes than it declares: " + entry.getName());
                out.write(buffer, 0, read);
            }
        }
    }

    /** The entries the zip's central directory marks as Unix symbolic links; Java's zip reader does not say. */
    static Set<String> symbolicLinks(byte[] zip) throws Refused {
        ByteBuffer bytes = ByteBuffer.wrap(zip).order(ByteOrder.LITTLE_ENDIAN);
        int end = -1;
        for (int at = zip.length - 22; at >= Math.max(0, zip.length - 22 - 65535); --at) {
            if (bytes.getInt(at) == 0x06054b50) {
                end = at;
                break;
            }
        }
        if (end < 0) throw new Refused("not a whole zip: no end of its directory");
        int count = Short.toUnsignedInt(bytes.getShort(end + 10));
        long at = Integer.toUnsignedLong(bytes.getInt(end + 16));
        Set<String> links = new HashSet<>();
        for (int i = 0; i < count; ++i) {
            if (at + 46 > zip.length || bytes.getInt((int) at) != 0x02014b50) throw new Refused("not a whole zip: a broken directory");
            int madeBy = Short.toUnsignedInt(bytes.getShort((int) at + 4)) >> 8;
            int nameLength = Short.toUnsignedInt(bytes.getShort((int) at + 28));
            int extraLength = Short.toUnsignedInt(bytes.getShort((int) at + 30));
            int commentLength = Short.toUnsignedInt(bytes.getShort((int) at + 32));
            int mode = bytes.getInt((int) at + 38) >>> 16;
            if (at + 46 + nameLength > zip.length) throw new Refused("not a whole zip: a broken directory");
            String name = new String(zip, (int) at + 46, nameLength, java.nio.charset.StandardCharsets.UTF_8);
            if (madeBy == 3 && (mode & 0xF000) == 0xA000) links.add(name);  // made on Unix, S_IFLNK
            at += 46L + nameLength + extraLength + commentLength;
        }
        return links;
    }
}
