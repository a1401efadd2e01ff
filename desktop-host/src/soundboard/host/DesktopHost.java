package soundboard.host;

import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Predicate;

/**
 * The host activity on a Linux desktop. It carries the natives that the library binds to it when
 * loaded, and the eight host methods the native side calls on the engine thread; every answer that
 * is a callback goes through the queue and reaches the app between two frames.
 */
public final class DesktopHost {
    // the callbacks a script sends and awaits by name
    static final List<String> CALLBACKS = List.of("isLoad", "downloadEnd", "downloadEr", "compliteRewarded", "compliteShare");

    native void getInstance(Object host);
    native void setUserSettingString(String key, String value);
    native void setUserSettingInteger(String key, int value);
    native void setUserSettingLong(String key, long value);
    native void setUserSettingBool(String key, boolean value);
    native boolean getUserSettingBool(String key);
    native String getUserSettingString(String key);
    native int getUserSettingInteger(String key);
    native long getUserSettingLong(String key);
    native void isLoad();
    native void downloadEnd(String index);
    native void downloadEr();
    native void compliteRewarded();
    native void compliteShare();

    // contentDir "": the resources' own catalogue
    // audioDevice "": the system's default sound output
    native boolean engineStart(String resourceDir, String contentDir, String writableDir, int width, int height,
            boolean headless, String audioDevice);
    // the playback devices' names, which engineStart takes; starts nothing but the sound
    static native String[] engineAudioDevices();
    native void engineStep(float dt);
    // seconds until a step would do anything: 0 while something moves, infinity when nothing runs
    native double engineIdleSeconds();
    // window mode only: sleeps until the window has an event or the seconds pass; true on an event
    native boolean engineWaitWindow(double seconds);
    // window mode only: ends an engineWaitWindow early, from any thread
    native void engineWakeWindow();
    // window mode only: false once the user closed the window
    native boolean enginePollWindow();
    native void engineBackground();
    native void engineForeground();
    // phase 0 began, 1 moved, 2 ended, 3 cancelled, at a point of the design canvas
    native void engineTouch(int phase, float x, float y);
    // wheel notches (fractions too) at a point of the design canvas, positive towards the user
    native void engineWheel(float x, float y, float notches);
    // a key press by name ("escape", "alt+left"): false when it asks to quit; IllegalArgumentException
    // for a name that is no key
    native boolean engineKey(String press);
    native boolean engineScreenshot(String path);
    native String engineTree();
    // the part of the design canvas on screen: x, y, width, height
    native float[] engineScreen();
    // what is on screen, found by (0) the text a label shows, (1) a node's name, (2) the image shown
    native int engineShownCount(int by, String what);
    // where a tap on the one such node lands, as x, y; IllegalArgumentException saying why nowhere
    native float[] engineTapPoint(int by, String what);
    // whether the settings store holds the key: a getter reads an absent one as "", false or 0
    native boolean hasUserSetting(String key);
    // whether the file would be the app's catalogue as download.plist
    native boolean isCatalogueFile(String path);
    // unpacks a pack into the empty folder by the reader the checker uses: the files' relative paths
    // in the zip's order; PackArchive.Refused for what it holds, another IOException for the disk
    static native String[] unpackPack(String zip, String folder, long maxFiles, long maxBytes, long maxRatio)
            throws IOException;
    // the packs the save at this path records ("#4#2"), as the app would load it
    static native String savedDownloads(String settingsFile);

    private final CallLog calls = new CallLog();
    private final Map<String, Integer> delivered = new HashMap<>();
    private final EventQueue queue = new EventQueue();
    private final Workers workers = new Workers();
    private final FrameLoop frames;
    private final Path writable;
    private final RemoteSettings remoteSettings;
    private final RemoteCatalogue remoteCatalogue;
    private final PackDownloads packs;
    private final Outbox outbox;
    private final Analytics analytics;
    private final DesktopLinks links;
    private final boolean connected;
    private final boolean videoRewards;
    private final double videoDelaySeconds;
    private boolean answering;

    private DesktopHost(AppFolders folders, Path writable, HostConfig config, LaunchOptions options) throws IOException {
        this.writable = writable;
        frames = new FrameLoop(this, queue, !options.headless);
        remoteSettings = RemoteSettings.load(config);
        remoteCatalogue = RemoteCatalogue.from(config);
        packs = new PackDownloads(config, writable, workers);
        outbox = new Outbox(folders.contentFirst(), writable);
        links = new DesktopLinks(workers, !options.headless);
        analytics = new Analytics(writable, config.count("analytics.max.bytes"));
        connected = config.flag("network.connected");
        videoRewards = config.flag("video.rewards");
        videoDelaySeconds = config.seconds("video.delay.seconds");
        answering = options.answering;
    }

    /** Registers the host and starts the engine, which creates the scene (and calls getSetting) before this returns. */
    static DesktopHost start(LaunchOptions options) throws IOException {
        Path writable = Files.createDirectories(options.data.toAbsolutePath().normalize());
        // before anything in the folder is recovered or removed: it may be another copy's work in progress
        DataLock.take(writable);
        loadLibrary();
        // an install the last process did not end is ended first: its folder is a leftover too
        Path save = writable.resolve("gameSettings.plist");
        Cleanup.leftovers(writable, PackInstall.recover(writable, new RecordedIn(save)));
        Path configFile = options.config != null ? options.config : writable.resolve(HostConfig.FILE_NAME);
        HostConfig config = HostConfig.load(options.config != null || Files.exists(configFile) ? configFile : null);
        AppFolders folders = AppFolders.of(options, config);
        String audioDevice = AudioDevices.chosen(options, config);
        DesktopHost host = new DesktopHost(folders, writable, config, options);
        host.getInstance(host);
        Log.info("starting the app: resources " + folders.resources() + ","
                + (folders.content() != null ? " content " + folders.content() + "," : "") + " data " + writable + ", "
                + options.width + "x" + options.height + (options.headless ? " offscreen" : ""));
        if (!host.engineStart(folders.resources().toString(), folders.content() != null ? folders.content().toString() : "",
                writable.toString(), options.width, options.height, options.headless, audioDevice)) {
            throw new IOException(options.headless ? "the engine did not start"
                    : "no window could be opened; to run without one, pass --headless");
        }
        return host;
    }

    // Whether the save records a pack, read only when an install is to be ended. A class rather
    // than a lambda, as is all the code before the first frame: the first lambda costs its bootstrap.
    private static final class RecordedIn implements Predicate<String> {
        private final Path save;

        RecordedIn(Path save) {
            this.save = save;
        }

        @Override
        public boolean test(String index) {
            return Arrays.asList(savedDownloads(save.toString()).split("#")).contains(index);
        }
    }

    static void loadLibrary() throws IOException {
        String library = System.getProperty("soundboard.library");
        if (library == null || library.isEmpty()) {
            throw new IOException("no native library: set -Dsoundboard.library (the soundboard-host launcher does)");
        }
        // the library binds its natives to the class this names
        System.setProperty("soundboard.hostClass", DesktopHost.class.getName());
        try {
            System.load(Path.of(library).toAbsolutePath().toString());
        } catch (UnsatisfiedLinkError e) {
            throw new IOException("could not load " + library + ": " + e.getMessage());
        }
    }

    FrameLoop frames() {
        return frames;
    }

    CallLog calls() {
        return calls;
    }

    /** Hands the app a callback, on the engine thread, counting it by its name. */
    void deliver(String callback, Runnable call) {
        delivered.merge(callback, 1, Integer::sum);
        call.run();
    }

    /** How many times the app got the callback, from the host or the script. Engine thread only. */
    int deliveries(String callback) {
        return delivered.getOrDefault(callback, 0);
    }

    /** Off: requests that a callback answers are only recorded, and the script sends the answers. */
    void setAnswering(boolean on) {
        answering = on;
    }

    public void openURLС(String address) {
        calls.record("openURLС", address);
        links.browse(address);
    }

    public void sendMailMessage(String address) {
        calls.record("sendMailMessage", address);
        links.mail(address);
    }

    public void showVideo() {
        calls.record("showVideo");
        if (!answering) return;
        if (videoRewards) {
            Log.info("a rewarded video plays for %.1f s", videoDelaySeconds);
            workers.after(videoDelaySeconds, () -> queue.post(() -> deliver("compliteRewarded", this::compliteRewarded)));
        } else {
            Log.info("the video ends without a reward (video.rewards=false)");
        }
    }

    public boolean getInternetConnect() {
        calls.record("getInternetConnect");
        return connected;
    }

    public void getSetting() {
        calls.record("getSetting");
        if (!answering) return;
        remoteCatalogue.copyInto(writable, workers, queue::post, part -> isCatalogueFile(part.toString()), () -> {
            remoteSettings.applyTo(this);
            deliver("isLoad", this::isLoad);
        });
    }

    public void share_android(String picture, String sound, int a, int b) {
        calls.record("share_android", picture, sound, a, b);
        if (!answering) return;
        outbox.share(sound, picture).ifPresent(links::show);
        // the share has ended whatever the copies did
        queue.post(() -> deliver("compliteShare", this::compliteShare));
    }

    public void start_download(String archive, String index) {
        calls.record("start_download", archive, index);
        if (!answering) return;
        packs.start(archive, index, installed -> queue.post(() -> {
            if (installed == null) {
                deliver("downloadEr", this::downloadEr);
                return;
            }
            // the app records the pack in its save before downloadEnd returns
            deliver("downloadEnd", () -> downloadEnd(index));
            installed.commit();
        }));
    }

    public void flurryCheckEvent(String first, String second, String third) {
        calls.record("flurryCheckEvent", first, second, third);
        analytics.record(first, second, third);
    }

    public static void main(String[] args) {
        // text crosses as UTF-8 whatever the locale says
        System.setOut(new PrintStream(new FileOutputStream(FileDescriptor.out), true, StandardCharsets.UTF_8));
        System.setErr(new PrintStream(new FileOutputStream(FileDescriptor.err), true, StandardCharsets.UTF_8));
        CommandLine line;
        try {
            line = CommandLine.parse(args);
        } catch (IllegalArgumentException e) {
            System.err.println("soundboard-host: " + e.getMessage());
            System.err.println(CommandLine.USAGE);
            System.exit(2);
            return;
        }
        if (line.reply != null) {
            System.out.print(line.reply);
            System.exit(0);
        }
        if (line.listAudioDevices) System.exit(AudioDevices.list(System.out));
        int refused = AudioDevices.refusal(line.options.audioDevice);
        if (refused != 0) System.exit(refused);
        System.exit(line.script != null ? new ScriptRunner(line.options, System.out).run(line.script) : runLive(line.options));
    }

    private static int runLive(LaunchOptions options) {
        try {
            start(options).frames().runLive();
            Log.info("the window was closed");
            return 0;
        } catch (IOException e) {
            Log.info("the app could not start: %s", Log.reason(e));
            return 1;
        }
    }
}
