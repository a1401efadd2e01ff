package soundboard.host;

import java.io.IOException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * A downloaded pack's zip, unpacked into a folder of its own by the app's pack reader, the one the
 * checker uses. Every entry is checked before anything is written, and every byte as it is
 * written; the pack is refused, as a whole, for what it holds (a name that may not land in the
 * writable directory, a clash, a link, an encrypted or unknown entry, the limits, bytes that are not
 * what the zip declares).
 */
final class PackArchive {
    /** A pack refused for what it holds, not for a failure of the disk: the same bytes would be refused again. */
    static final class Refused extends IOException {
        private static final long serialVersionUID = 1L;

        Refused(String message) {
            super(message);
        }
    }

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
        List<Path> files = new ArrayList<>();
        for (String file : DesktopHost.unpackPack(zipFile.toString(), folder.toString(), maxFiles, maxBytes, maxRatio)) {
            files.add(Path.of(file));
        }
        return files;
    }
}
