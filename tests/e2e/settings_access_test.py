"""`setting set` and `setting get` go through the host's setters and getters of the settings store."""
import unittest

from host_driver import run_script, succeeded

# type, key, the value set, what `setting get` prints back
CASES = [
    ("string", "greeting", "Привет, мир 😀", "Привет, мир 😀"),
    ("string", "unlock", "#3#7", "#3#7"),
    ("int", "monax", "-7", "-7"),
    ("long", "wide", "2147483648", "-2147483648"),
    ("long", "wrapped", "4294967296", "0"),
    ("bool", "on", "true", "true"),
    ("bool", "off", "false", "false"),
]


class SettingsAccessTest(unittest.TestCase):
    def test_each_type_reads_back_what_the_store_keeps(self):
        script = "".join(f"setting set {kind} {key} {value}\nsetting get {kind} {key}\n"
                         for kind, key, value, _ in CASES)
        run = succeeded(self, run_script(self, script))
        self.assertEqual(run.lines(), [f"= {key} {shown}" for _, key, _, shown in CASES])

    def test_keys_never_stored_read_as_false_empty_and_zero_and_say_so_on_standard_error(self):
        kinds = ("bool", "string", "int", "long")
        run = succeeded(self, run_script(self, "".join(f"setting get {kind} never_stored\n" for kind in kinds) +
                                         "setting get long coins\n"))
        self.assertEqual(run.lines(), ["= never_stored false", "= never_stored ", "= never_stored 0",
                                       "= never_stored 0", "= coins 30"])
        for line, shown in enumerate(("false", "", "0", "0"), 1):
            self.assertIn(f"test.script:{line}: no setting 'never_stored' is stored; it reads as '{shown}'", run.stderr)
        self.assertNotIn("test.script:5:", run.stderr, "a first-run value is stored")


if __name__ == "__main__":
    unittest.main()
