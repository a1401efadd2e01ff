package soundboard.host;

import java.awt.Desktop;
import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.util.regex.Pattern;

/**
 * Mail and web addresses go to the desktop's own mail client and browser through java.awt.Desktop,
 * never a shell; without a desktop that can, they are logged. Only http(s) pages and plain mail
 * addresses are opened: the addresses come from the native side.
 */
final class DesktopLinks {
    // no query part: a mailto query can name attachments
    private static final Pattern MAIL_ADDRESS = Pattern.compile("[^@\\s?&#<>\"]+@[^@\\s?&#<>\"]+");

    private final Workers workers;

    DesktopLinks(Workers workers) {
        this.workers = workers;
    }

    void browse(String address) {
        try {
            URI page = new URI(address);
            String scheme = page.getScheme() == null ? "" : page.getScheme().toLowerCase();
            if (!scheme.equals("http") && !scheme.equals("https")) throw new URISyntaxException(address, "not an http(s) page");
            open(Desktop.Action.BROWSE, page);
        } catch (URISyntaxException e) {
            Log.info("not opened: %s", e.getMessage());
        }
    }

    void mail(String address) {
        if (!MAIL_ADDRESS.matcher(address).matches()) {
            Log.info("no mail composed: '%s' is not a plain mail address", address);
            return;
        }
        try {
            open(Desktop.Action.MAIL, new URI("mailto", address, null));
        } catch (URISyntaxException e) {
            Log.info("no mail composed: %s", e.getMessage());
        }
    }

    // the desktop may take its time to start a program: off the engine thread
    private void open(Desktop.Action action, URI address) {
        workers.run(() -> {
            if (!Desktop.isDesktopSupported() || !Desktop.getDesktop().isSupported(action)) {
                Log.info("no desktop to %s %s", action.name().toLowerCase(), address);
                return;
            }
            try {
                if (action == Desktop.Action.MAIL) Desktop.getDesktop().mail(address);
                else Desktop.getDesktop().browse(address);
                Log.info("handed %s to the desktop", address);
            } catch (IOException | UnsupportedOperationException | SecurityException e) {
                Log.info("the desktop could not open %s: %s", address, e.getMessage());
            }
        });
    }
}
