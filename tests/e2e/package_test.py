"""The packages: cpack makes a .tar.gz and a .deb of the install. The .deb, unpacked where no package
manager put it, plays the tour, trains the user's class archive at its first start and takes its
classes from it at the next; it says what it is and what it needs, and carries what a desktop and a
distribution look for."""
import gzip
import os
import re
import subprocess
import tarfile
import tempfile
import unittest
from pathlib import Path

from host_driver import HANG_SECONDS, run_script, succeeded, trained_archive
from tour_test import TOUR, named_files

FIRST_FRAME = "start\nstep 2\nshot frame.png\nquit\n"
FROM_ARCHIVE = "soundboard.host.DesktopHost source: shared objects file"
JAVA_RUNTIME = "default-jre-headless (>= 2:1.17) | java17-runtime-headless"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
# an option in a --help: two spaces in, or after a '[' of the usage line
OPTION = re.compile(r"(?:^ {2}|\[)(--[a-z-]+)", re.M)


def checked(*command, **options):
    completed = subprocess.run(list(map(str, command)), capture_output=True, text=True, timeout=HANG_SECONDS, **options)
    if completed.returncode != 0:
        raise AssertionError(f"{command} failed:\n{completed.stdout}{completed.stderr}")
    return completed.stdout


def png_size(path):
    header = path.read_bytes()[:24]
    assert header.startswith(b"\x89PNG\r\n\x1a\n"), path
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


class PackageTest(unittest.TestCase):
    """One cpack run for all the cases; the .deb unpacked once."""

    @classmethod
    def setUpClass(cls):
        build = os.environ.get("SOUNDBOARD_BUILD_DIR")
        if not build:
            return
        cls.directory = Path(cls.enterClassContext(tempfile.TemporaryDirectory(prefix="soundboard-package-")))
        packages = cls.directory / "packages"
        checked(os.environ.get("CPACK_COMMAND", "cpack"), "--config", Path(build) / "CPackConfig.cmake",
                "-G", "TGZ;DEB", "-B", packages)
        [cls.deb] = packages.glob("*.deb")
        [cls.tarball] = packages.glob("*.tar.gz")
        cls.root = cls.directory / "root"
        checked("dpkg", "-x", cls.deb, cls.root)
        cls.usr = cls.root / "usr"
        cls.host = cls.usr / "bin" / "soundboard-host"

    def setUp(self):
        if not os.environ.get("SOUNDBOARD_BUILD_DIR"):
            self.skipTest("SOUNDBOARD_BUILD_DIR is not set (run these through ctest)")
        temporary = tempfile.TemporaryDirectory(prefix="soundboard-unpacked-")
        self.addCleanup(temporary.cleanup)
        self.scratch = Path(temporary.name)
        # the user's cache, where a staged copy trains its class archive
        self.env = dict(os.environ, XDG_CACHE_HOME=str(self.scratch / "cache"), SDL_AUDIODRIVER="dummy")
        self.env.pop("JAVA_TOOL_OPTIONS", None)
        # any start of the host trains in the background: it ends before the folder goes
        self.addCleanup(trained_archive, self.scratch / "cache")

    def field(self, name):
        return checked("dpkg-deb", "--field", self.deb, name).strip()

    def test_the_deb_names_the_project_its_version_its_maintainer_and_what_it_needs(self):
        self.assertEqual(self.field("Package"), "soundboard")
        self.assertEqual(f"soundboard-host {self.field('Version')}\n", checked(self.host, "--version", env=self.env))
        self.assertTrue(self.field("Maintainer"))
        self.assertIn("sound clips", self.field("Description"))
        depends = [alternatives.strip() for alternatives in self.field("Depends").split(",")]
        self.assertIn(JAVA_RUNTIME, depends)
        # what dpkg-shlibdeps found the programs and the host's library to link
        for library in ("libc6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libzip4", "libmpg123-0"):
            self.assertTrue(any(d.startswith(library + " ") for d in depends), (library, depends))

    def test_the_tarball_holds_what_the_deb_holds_and_neither_a_class_archive(self):
        unpacked = sorted(str(path.relative_to(self.usr)) for path in self.usr.rglob("*") if path.is_file())
        with tarfile.open(self.tarball) as tarball:
            packed = sorted(member.name.split("/", 1)[1] for member in tarball.getmembers() if member.isfile())
        self.assertEqual(packed, unpacked)
        self.assertFalse([name for name in unpacked if ".jsa" in name], "a staged copy trains its archive at the first start")

    def test_the_menu_entry_and_the_appstream_metadata_check_clean_and_the_icon_comes_in_each_size(self):
        [entry] = (self.usr / "share" / "applications").glob("*.desktop")
        [metainfo] = (self.usr / "share" / "metainfo").glob("*.metainfo.xml")
        checked("desktop-file-validate", entry)
        checked("appstreamcli", "validate", "--no-net", metainfo)
        self.assertIn(f"<launchable type=\"desktop-id\">{entry.name}</launchable>", metainfo.read_text(encoding="utf-8"))
        text = entry.read_text(encoding="utf-8")
        [icon] = re.findall(r"^Icon=(.*)$", text, re.M)
        [program] = re.findall(r"^Exec=(\S+)", text, re.M)
        self.assertTrue((self.usr / "bin" / program).is_file(), program)
        for size in ICON_SIZES:
            self.assertEqual(png_size(self.usr / "share" / "icons" / "hicolor" / f"{size}x{size}" / "apps" / f"{icon}.png"),
                             (size, size))

    def test_each_program_s_man_page_holds_every_option_of_its_help(self):
        for program in ("soundboard-host", "soundboard-check", "soundboard-build"):
            with self.subTest(program):
                options = set(OPTION.findall(checked(self.usr / "bin" / program, "--help", env=self.env)))
                self.assertIn("--help" if program == "soundboard-host" else "--json" if program == "soundboard-check"
                              else "--init", options)
                page = gzip.decompress((self.usr / "share" / "man" / "man1" / f"{program}.1.gz").read_bytes())
                text = page.decode("utf-8").replace("\\-", "-")
                self.assertEqual({option for option in options if option not in text}, set())

    def test_the_app_s_licence_and_the_font_s_lie_in_the_docs(self):
        docs = self.usr / "share" / "doc" / "soundboard"
        self.assertIn("Copyright (c) 2026 the Soundboard developers", (docs / "LICENSE").read_text(encoding="utf-8"))
        self.assertIn("SIL Open Font License", (docs / "fonts-liberation2.copyright").read_text(encoding="utf-8"))

    def test_an_unpacked_deb_tours_trains_its_class_archive_at_the_first_start_and_takes_its_classes_from_it_next(self):
        # two first starts at once: the tour, and a run to the first frame beside it
        tour_folder = self.scratch / "tour"
        tour_folder.mkdir()
        beside = self.scratch / "beside"
        beside.mkdir()
        (beside / "test.script").write_text(FIRST_FRAME, encoding="utf-8")
        starts = [subprocess.Popen([self.host, "--headless", "--data", data, "--script", script], cwd=folder, env=self.env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, encoding="utf-8")
                  for folder, data, script in ((tour_folder, "out/tour/data", TOUR), (beside, "data", "test.script"))]
        for start in starts:
            stdout, stderr = start.communicate(timeout=HANG_SECONDS)
            self.assertEqual(start.returncode, 0, stderr)
            self.assertEqual(stdout, "", "the training says nothing on the app's standard output")
        for name in named_files("shot"):
            self.assertTrue((tour_folder / name).is_file(), name)
        cache = self.scratch / "cache"
        archive = trained_archive(cache)
        log = cache / "soundboard" / "desktop_host.jsa.log"
        self.assertIsNotNone(archive, log.read_text(encoding="utf-8") if log.exists() else "no archive, no log")
        self.assertEqual([path.name for path in archive.parent.iterdir() if "training" in path.name], [])

        classes = self.scratch / "classes.log"
        env = dict(self.env, JAVA_TOOL_OPTIONS=f"-Xlog:class+load=info:file={classes}")
        made = archive.stat().st_mtime_ns
        run = succeeded(self, run_script(self, FIRST_FRAME, host=str(self.host), env=env))
        self.assertEqual(run.stdout, "")
        self.assertIn(FROM_ARCHIVE, classes.read_text(encoding="utf-8"))
        self.assertEqual(archive.stat().st_mtime_ns, made, "a usable archive is not trained again")

    def test_a_cache_that_is_relative_unusable_or_holds_another_archive_changes_nothing_the_user_sees(self):
        def stale(folder):
            cache = folder / "stale" / "soundboard"
            cache.mkdir(parents=True)
            (cache / "desktop_host.jsa").write_bytes(b"not an archive")
            (cache / "desktop_host.jsa.made-for").write_text("/elsewhere/desktop_host.jar 1 1\n", encoding="utf-8")
            return str(folder / "stale")

        def a_file(folder):
            (folder / "file").write_text("a file where the cache would be", encoding="utf-8")
            return str(folder / "file")

        # what makes the folder ready and says what XDG_CACHE_HOME names; where the archive is trained then
        cases = [
            ("a relative XDG_CACHE_HOME means ~/.cache", lambda folder: "relative/cache", "home/.cache"),
            ("an archive and note of another jar are trained over", stale, "stale"),
            ("a cache that cannot be made trains nothing", a_file, None),
        ]
        for name, prepare, trained_in in cases:
            with self.subTest(name):
                folder = self.scratch / name.replace(" ", "-")
                (folder / "home").mkdir(parents=True)
                env = dict(self.env, XDG_CACHE_HOME=prepare(folder), HOME=str(folder / "home"))
                run = succeeded(self, run_script(self, FIRST_FRAME, host=str(self.host), env=env, directory=folder))
                self.assertEqual(run.stdout, "")
                self.assertTrue((folder / "frame.png").is_file())
                if trained_in is None:
                    self.assertEqual(sorted(path.name for path in folder.rglob("*.jsa*")), [])
                else:
                    self.assertIsNotNone(trained_archive(folder / trained_in), name)

if __name__ == "__main__":
    unittest.main()
