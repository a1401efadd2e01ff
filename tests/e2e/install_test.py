"""The installed app: `cmake --install` of this build tree gives a copy that runs on its own, from
any directory, after its prefix moves; and a tree configured without the tests needs none of the
test and benchmark packages, installs after building only the app (the install builds the rest) a
copy that runs once that tree is gone, and installs nothing when it cannot build."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from host_driver import run_script, succeeded, trained_archive

FIRST_FRAME = "start\nstep 2\nshot frame.png\nquit\n"
# the launcher's words for the files below the prefix it lies in
BELOW_PREFIX = re.compile(r""""\$prefix"'([^']*)'""")
FROM_ARCHIVE = "soundboard.host.DesktopHost source: shared objects file"
# a guard against a hung install or configure, not a measurement
HANG_SECONDS = 300


def tree(test, name):
    value = os.environ.get(name)
    if not value:
        test.skipTest(f"{name} is not set (run these through ctest)")
    return Path(value)


def cmake_run(*args):
    return subprocess.run([os.environ.get("CMAKE_COMMAND", "cmake"), *map(str, args)],
                          capture_output=True, text=True, timeout=HANG_SECONDS)


def cmake(test, *args):
    completed = cmake_run(*args)
    test.assertEqual(completed.returncode, 0, completed.stdout + completed.stderr)
    return completed.stdout


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.build = tree(self, "SOUNDBOARD_BUILD_DIR")
        self.source = tree(self, "SOUNDBOARD_SOURCE_DIR")
        temporary = tempfile.TemporaryDirectory(prefix="soundboard-install-")
        self.addCleanup(temporary.cleanup)
        self.directory = Path(temporary.name)

    def install(self):
        prefix = self.directory / "installed"
        cmake(self, "--install", self.build, "--prefix", prefix)
        return prefix

    def test_the_installed_launcher_names_files_in_its_prefix_and_none_of_the_build_or_source_tree(self):
        prefix = self.install()
        text = (prefix / "bin" / "soundboard-host").read_text(encoding="utf-8")
        self.assertNotIn(str(self.build), text)
        self.assertNotIn(str(self.source), text)
        below = BELOW_PREFIX.findall(text)
        self.assertTrue(below, text)
        for relative in below:
            self.assertTrue((prefix / relative.lstrip("/")).exists(), relative)

    def test_the_installed_copy_takes_its_classes_from_the_archive_trained_at_install(self):
        prefix = self.install()
        classes = self.directory / "classes.log"
        env = dict(os.environ, JAVA_TOOL_OPTIONS=f"-Xlog:class+load=info:file={classes}")
        run = succeeded(self, run_script(self, FIRST_FRAME, host=str(prefix / "bin" / "soundboard-host"), env=env))
        self.assertTrue((run.directory / "frame.png").is_file())
        self.assertIn(FROM_ARCHIVE, classes.read_text(encoding="utf-8"))

    def test_a_moved_prefix_runs_from_another_directory_with_no_warning(self):
        moved = self.install().rename(self.directory / "moved")
        # its archive no longer fits: it trains one in the user's cache meanwhile
        cache = self.directory / "cache"
        self.addCleanup(trained_archive, cache)
        run = succeeded(self, run_script(self, FIRST_FRAME, host=str(moved / "bin" / "soundboard-host"),
                                         env=dict(os.environ, XDG_CACHE_HOME=str(cache))))
        self.assertTrue((run.directory / "frame.png").is_file())
        self.assertIn(f"resources {moved}/share/soundboard/resources, content {moved}/share/soundboard/content,",
                      run.stderr)
        self.assertEqual(run.stdout, "")
        self.assertNotIn("warning", run.stderr.lower())


class WithoutTestsTest(unittest.TestCase):
    def test_a_tree_without_tests_builds_an_app_whose_installed_copy_runs_with_the_tree_removed(self):
        source = tree(self, "SOUNDBOARD_SOURCE_DIR")
        temporary = tempfile.TemporaryDirectory(prefix="soundboard-no-tests-")
        self.addCleanup(temporary.cleanup)
        scratch = Path(temporary.name) / "build"
        prefix = Path(temporary.name) / "installed"
        # a package that is looked for although disabled fails the configure
        cmake(self, "-S", source, "-B", scratch, "-DBUILD_TESTING=OFF",
              "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON",
              "-DCMAKE_DISABLE_FIND_PACKAGE_pugixml=ON")
        targets = set(re.findall(r"^\.\.\. (\S+)", cmake(self, "--build", scratch, "--target", "help"), re.M))
        self.assertFalse({"engine_tests", "core_tests", "host_tests", "cold_start_bench"} & targets, targets)
        # as ./run builds: the app alone; the install builds the tools and the man pages it installs
        cmake(self, "--build", scratch, "-j8", "--target", "soundboard_host")
        cmake(self, "--install", scratch, "--prefix", prefix)
        cmake(self, "--build", scratch, "-j8")
        # a tree that cannot build stops the install before it copies anything
        (scratch / "CMakeCache.txt").unlink()
        failed = cmake_run("--install", scratch, "--prefix", Path(temporary.name) / "half")
        self.assertNotEqual(failed.returncode, 0)
        # cmake wraps the lines of its messages
        self.assertIn(f"Build it with: cmake --build {scratch} --target installable", " ".join(failed.stderr.split()))
        self.assertFalse((Path(temporary.name) / "half").exists())
        shutil.rmtree(scratch)

        run = succeeded(self, run_script(self, FIRST_FRAME, host=str(prefix / "bin" / "soundboard-host")))
        self.assertTrue((run.directory / "frame.png").is_file())
        self.assertNotIn("warning", run.stderr.lower())
        checked = subprocess.run([prefix / "bin" / "soundboard-check", prefix / "share" / "soundboard" / "content"],
                                 capture_output=True, text=True, timeout=HANG_SECONDS)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        # the installed checker knows the installed app's own files
        self.assertNotIn("unused-file", checked.stdout)


if __name__ == "__main__":
    unittest.main()
