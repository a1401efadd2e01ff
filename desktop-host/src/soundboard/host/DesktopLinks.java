package soundboard.host;

import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.file.Path;
import java.util.regex.Pattern;

/**
 * Mail and web addresses, and the folder a shared sound went to, go to the desktop's own programs
 * through xdg-open, as one argument and never through a shell; without a desktop they are logged.
 * Only http(s) pages and plain mail addresses are opened: the addresses come from the native side.
 */
final class DesktopLinks {
    static final String OPENER = "xdg-open";

    // no query part: a mailto query can name attachments. Compiled where it is used, which is
    // seldom: a pattern compiled as the class loads would cost the start
    private static final String MAIL_ADDRESS = "[^@\\s?&#<>\"]+@[^@\\s?&#<>\"]+";

    private final Workers workers;
    private final boolean onDesktop;  // false offscreen: nobody would see what opens

    DesktopLinks(Workers workers, boolean onDesktop) {
        this.workers = workers;
        this.onDesktop = onDesktop;
    }

    void browse(String address) {
        try {
            URI page = new URI(address);
            String scheme = page.getScheme() == null ? "" : page.getScheme().toLowerCase();
            if (!scheme.equals("http") && !scheme.equals("https")) throw new URISyntaxException(address, "not an http(s) page");
            open("browse", page.toASCIIString());
        } catch (URISyntaxException e) {
            Log.info("not opened: %s", e.getMessage());
        }
    }

    void mail(String address) {
        if (!Pattern.matches(MAIL_ADDRESS, address)) {
            Log.info("no mail composed: '%s' is not a plain mail address", address);
            return;
        }
        try {
            open("mail", new URI("mailto", address, null).toASCIIString());
        } catch (URISyntaxException e) {
            Log.info("no mail composed: %s", e.getMessage());
        }
    }

    /** Shows the folder in the desktop's file manager. */
    void show(Path folder) {
        open("show", folder.toAbsolutePath().toString());
    }

    // starting a program takes a moment: off the engine thread; a browser xdg-open waits for holds no thread
    private void open(String action, String target) {
        if (!onDesktop) {
            Log.info("no desktop to %s %s", action, target);
            return;
        }
        workers.run(() -> {
            Process opener;
            try {
                opener = new ProcessBuilder(OPENER, target).redirectOutput(ProcessBuilder.Redirect.DISCARD).redirectError(ProcessBuilder.Redirect.DISCARD)
                        .start();
            } catch (IOException e) {
                Log.info("no desktop to %s %s: %s cannot run: %s", action, target, OPENER, Log.reason(e));
                return;
            }
            opener.onExit().thenAccept(ended -> {
                if (ended.exitValue() == 0) Log.info("handed %s to the desktop", target);
                else Log.info("the desktop could not %s %s: %s ended with %d", action, target, OPENER, ended.exitValue());
            });
        });
    }
}
