package soundboard.host;

import java.nio.file.AccessDeniedException;
import java.nio.file.FileSystemException;
import java.nio.file.NoSuchFileException;
import java.util.Locale;

/** The host's log lines, on standard error beside the engine's; standard output is the script's. */
final class Log {
    private Log() {}

    /** A line as it is: the lines of the start do without the formatter, whose first use costs milliseconds. */
    static void info(String text) {
        System.err.println("host: " + text);
    }

    // the one locale the formatter writes digits for without loading locale data, which slowed the start
    static void info(String format, Object... args) {
        System.err.println("host: " + String.format(Locale.US, format, args));
    }

    /** What went wrong, in words: the file system's exceptions often carry only the path, some none at all. */
    static String reason(Throwable e) {
        if (e.getMessage() == null) return e.getClass().getSimpleName();
        // what no transfer should meet (a fault of the client's, memory running out) says what it is
        if (e instanceof RuntimeException || e instanceof Error) return e.getClass().getSimpleName() + ": " + e.getMessage();
        if (e instanceof NoSuchFileException) return "no such file or directory: " + e.getMessage();
        if (e instanceof AccessDeniedException) return "permission denied: " + e.getMessage();
        if (e instanceof FileSystemException files && files.getReason() == null) {
            return e.getClass().getSimpleName() + ": " + e.getMessage();
        }
        return e.getMessage();
    }
}
