"""The launcher: the class archive the build trained serves the host's classes when it matches the
jar, and a missing, outdated or misplaced one changes nothing a user sees; the JVM it runs is
$JAVA_HOME's, else the one on PATH, else the build's, and one that is not there is named."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from host_driver import HANG_SECONDS, launcher, run_script, succeeded

ARCHIVE_LINE = re.compile(r"^archive='(.*)'$", re.M)
JAR = re.compile(r"^jar='(.*)'$", re.M)
FROM_ARCHIVE = "soundboard.host.DesktopHost source: shared objects file"
# a JVM that only says which one it is
FAKE_JAVA = "#!/bin/sh\necho \"the java of {}\"\n"


def built_archive(case, path):
    """The build's archive for the build's jar; each maker returns the jar the launcher runs."""
    shutil.copy2(case.archive, path)
    shutil.copy2(f"{case.archive}.made-for", f"{path}.made-for")
    return case.jar


def archive_of_an_older_jar(case, path):
    built_archive(case, path)
    jar = shutil.copy2(case.jar, case.directory / "rebuilt.jar")
    newer = path.stat().st_mtime + 60
    os.utime(jar, (newer, newer))
    return jar


def archive_of_the_jar_at_another_path(case, path):
    built_archive(case, path)
    return shutil.copy2(case.jar, case.directory / "moved.jar")


def no_archive(case, path):
    return case.jar


# the archive the launcher finds, whether the host's classes come from it
CASES = [
    ("the archive the build made", built_archive, True),
    ("no archive", no_archive, False),
    ("an archive older than the jar", archive_of_an_older_jar, False),
    ("an archive made for the same jar at another path", archive_of_the_jar_at_another_path, False),
]


class LauncherTest(unittest.TestCase):
    def setUp(self):
        self.host = Path(launcher(self))
        self.text = self.host.read_text(encoding="utf-8")
        self.archive = Path(ARCHIVE_LINE.search(self.text).group(1))
        self.jar = Path(JAR.search(self.text).group(1))
        temporary = tempfile.TemporaryDirectory(prefix="soundboard-launcher-")
        self.addCleanup(temporary.cleanup)
        self.directory = Path(temporary.name)

    def launcher_with(self, archive, jar):
        """A copy of the launcher that runs `jar` and looks for its class archive at `archive`."""
        copy = self.directory / "soundboard-host"
        text = ARCHIVE_LINE.sub(lambda _: f"archive='{archive}'", self.text).replace(f"'{self.jar}'", f"'{jar}'")
        copy.write_text(text, encoding="utf-8")
        copy.chmod(0o755)
        return copy

    def test_the_build_leaves_a_class_archive_beside_the_jar(self):
        self.assertTrue(self.archive.is_file(), self.archive)
        self.assertGreaterEqual(self.archive.stat().st_mtime, self.jar.stat().st_mtime)

    def test_the_host_starts_the_same_with_or_without_a_usable_archive(self):
        for name, make, shared in CASES:
            with self.subTest(name):
                archive = self.directory / "host.jsa"
                archive.unlink(missing_ok=True)
                jar = make(self, archive)
                classes = self.directory / "classes.log"
                env = dict(os.environ, JAVA_TOOL_OPTIONS=f"-Xlog:class+load=info:file={classes}")
                run = succeeded(self, run_script(self, "setting set int limit 4\nsetting get int limit\nshot frame.png\n",
                                                 host=str(self.launcher_with(archive, jar)), env=env))
                self.assertEqual(run.lines(), ["= limit 4"])
                self.assertTrue((run.directory / "frame.png").is_file())
                native = [line for line in run.stderr.splitlines()
                          if not line.startswith(("host:", "Picked up JAVA_TOOL_OPTIONS"))]
                self.assertTrue(native[0].startswith("D/main("), run.stderr)
                self.assertEqual(FROM_ARCHIVE in classes.read_text(encoding="utf-8"), shared)

    def test_the_way_to_the_first_frame_bootstraps_nothing_that_costs_the_start_milliseconds(self):
        # each of these costs its first use milliseconds even from the archive: a lambda's or a
        # method reference's bootstrap, a pattern, the formatter, a resource read from the jar
        costly = ("java.lang.invoke.LambdaMetafactory", "java.util.regex.Pattern", "java.util.Formatter",
                  "sun.net.www.protocol.jar.JarURLConnection")
        classes, sharing = self.directory / "classes.log", self.directory / "sharing.log"
        env = dict(os.environ, JAVA_TOOL_OPTIONS=f"-Xlog:class+load=info:file={classes} -Xlog:cds=info:file={sharing}")
        run = succeeded(self, run_script(self, "start\nshot frame.png\n", env=env))
        self.assertTrue((run.directory / "frame.png").is_file())
        loaded = {line.split()[1] for line in classes.read_text(encoding="utf-8").splitlines() if " source: " in line}
        self.assertEqual([name for name in costly if name in loaded], [])
        # and the module graph comes from the archive, not built again
        self.assertIn("full module graph: enabled", sharing.read_text(encoding="utf-8"))

    def fake_java(self, name, folder):
        java = self.directory / name / folder / "java"
        java.parent.mkdir(parents=True)
        java.write_text(FAKE_JAVA.format(name), encoding="utf-8")
        java.chmod(0o755)
        return java

    def test_the_jvm_is_java_home_s_then_the_one_on_path_then_the_build_s_and_a_missing_one_is_named(self):
        home = self.fake_java("JAVA_HOME", "bin").parents[1]
        on_path = self.fake_java("PATH", "bin").parent
        not_runnable = home.parent / "not-runnable"
        (not_runnable / "bin").mkdir(parents=True)
        (not_runnable / "bin" / "java").write_text("not a program", encoding="utf-8")
        # JAVA_HOME, the folders on PATH besides the tools; what runs, or what the launcher says
        cases = [
            ("JAVA_HOME set", home, [on_path], 0, "the java of JAVA_HOME"),
            ("JAVA_HOME empty", "", [on_path], 0, "the java of PATH"),
            ("JAVA_HOME unset", None, [on_path], 0, "the java of PATH"),
            ("neither: the build's", None, [], 0, "soundboard-host "),
            ("JAVA_HOME with no java", self.directory / "nothing", [on_path], 127,
             f"soundboard-host: no Java runtime at {self.directory}/nothing/bin/java (from JAVA_HOME): "
             "install Java 17 or later, or set JAVA_HOME to one"),
            ("JAVA_HOME with a java that cannot run", not_runnable, [on_path], 127,
             f"no Java runtime at {not_runnable}/bin/java (from JAVA_HOME)"),
        ]
        for name, java_home, path, status, said in cases:
            with self.subTest(name):
                env = {key: value for key, value in os.environ.items() if key != "JAVA_HOME"}
                # the launcher needs no other program before the JVM
                env["PATH"] = os.pathsep.join(map(str, path))
                if java_home is not None:
                    env["JAVA_HOME"] = str(java_home)
                run = subprocess.run([self.host, "--version"], env=env, capture_output=True, text=True,
                                     timeout=HANG_SECONDS)
                self.assertEqual(run.returncode, status, run.stderr)
                self.assertIn(said, run.stdout if status == 0 else run.stderr)
                if status:
                    self.assertEqual(run.stdout, "")


if __name__ == "__main__":
    unittest.main()
