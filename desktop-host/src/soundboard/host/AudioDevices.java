package soundboard.host;

import java.io.IOException;
import java.io.PrintStream;
import java.util.List;

/** The sound devices the app can play to, by the names the engine opens them by ("" is the system's default). */
final class AudioDevices {
    private static final String SETTING = "audio.device";
    private static final String LISTED = "(--list-audio-devices lists them)";

    private AudioDevices() {}

    static List<String> names() throws IOException {
        DesktopHost.loadLibrary();
        return List.of(DesktopHost.engineAudioDevices());
    }

    /** --list-audio-devices: one name a line on `out`; the exit status. */
    static int list(PrintStream out) {
        try {
            List<String> names = names();
            if (names.isEmpty()) Log.info("no sound device to play to");
            names.forEach(out::println);
            return 0;
        } catch (IOException e) {
            Log.info("the sound devices could not be listed: %s", Log.reason(e));
            return 1;
        }
    }

    /** 0 when the command line names no device, or one there is; else, having said why, the exit status. */
    static int refusal(String name) {
        try {
            if (name == null || known(name)) return 0;
            System.err.println("soundboard-host: --audio-device '" + name + "' names no sound device " + LISTED);
            return 2;
        } catch (IOException e) {
            Log.info("the app could not start: %s", Log.reason(e));
            return 1;
        }
    }

    /** The device the command line names, else the settings' one, which must be a device there is. */
    static String chosen(LaunchOptions options, HostConfig config) throws IOException {
        if (options.audioDevice != null) return options.audioDevice;
        String name = config.text(SETTING);
        if (!known(name)) throw config.bad(SETTING, "names no sound device " + LISTED);
        return name;
    }

    private static boolean known(String name) throws IOException {
        return name.isEmpty() || names().contains(name);
    }
}
