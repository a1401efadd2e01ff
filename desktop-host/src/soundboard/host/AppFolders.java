package soundboard.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * Where the app's own files (fonts, pictures, sounds of its own) are, and the content it shows (a
 * catalogue and the files it names), checked before the start: the app looks in the content first
 * and in its own resources for everything else. No content folder: the resources' own catalogue.
 */
record AppFolders(Path resources, Path content) {
    // what the app cannot draw a word without
    private static final List<String> APP_FILES = List.of("fonts/arial.ttf");
    private static final String CATALOGUE = "all.plist";

    /** From --content, else content.dir in the host settings, else the launcher's own content. */
    static AppFolders of(LaunchOptions options, HostConfig config) throws IOException {
        if (options.resources == null) throw new IOException("no resource directory: pass --resources DIR");
        Path resources = options.resources.toAbsolutePath().normalize();
        if (!Files.isDirectory(resources)) throw new IOException("no resource directory " + resources);
        List<String> missing = new ArrayList<>();
        for (String name : APP_FILES) {
            if (!Files.isRegularFile(resources.resolve(name))) missing.add(name);
        }
        if (!missing.isEmpty()) {
            throw new IOException("the resource directory " + resources + " lacks the app's own " + String.join(", ", missing)
                    + " (--resources replaces all of the app's own files; a catalogue of one's own goes in --content)");
        }
        Path content = options.content != null ? options.content : config.path("content.dir").orElse(options.launcherContent);
        if (content == null) return new AppFolders(resources, null);
        content = content.toAbsolutePath().normalize();
        if (!Files.isRegularFile(content.resolve(CATALOGUE))) {
            throw new IOException("no " + CATALOGUE + " in the content folder " + content);
        }
        return new AppFolders(resources, content);
    }

    /** The folders a catalogue's file is looked for in, in order. */
    List<Path> contentFirst() {
        return content == null ? List.of(resources) : List.of(content, resources);
    }
}
