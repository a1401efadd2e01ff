package soundboard.host;

import java.nio.file.Path;

/** What a start needs. The command line fills it in; a script's setup commands may change it before the start. */
final class LaunchOptions {
    Path resources;
    Path content;  // null: the one host.properties names, else the one the launcher names
    Path launcherContent;  // the build's or the install's own catalogue; null: the resources' own
    Path data;
    Path config;  // null: host.properties in the writable directory, when there is one
    int width = 450;  // a 9:16 portrait phone
    int height = 800;
    boolean headless;
    String audioDevice;  // null: the one host.properties names; "": the system's default
    boolean answering;  // whether the host answers requests by itself
}
