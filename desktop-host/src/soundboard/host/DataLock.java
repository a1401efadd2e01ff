package soundboard.host;

import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;

/**
 * One app per writable directory: two would interleave their saves, installs and leftovers'
 * removal. The lock is the kernel's, so a process that dies, however it dies, lets go of it.
 */
final class DataLock {
    static final String FILE_NAME = ".lock";

    // held for the life of the process: closing the channel would let go of the lock
    private static FileChannel held;

    private DataLock() {}

    /** Takes the directory's lock, or says which directory another copy of the app has. */
    static void take(Path writable) throws IOException {
        FileChannel channel = FileChannel.open(writable.resolve(FILE_NAME), StandardOpenOption.CREATE,
                StandardOpenOption.WRITE);
        FileLock lock;
        try {
            lock = channel.tryLock();
        } catch (IOException e) {
            channel.close();
            throw e;
        }
        if (lock == null) {
            channel.close();
            throw new IOException("the data folder " + writable + " is in use by another copy of the app");
        }
        held = channel;
    }
}
