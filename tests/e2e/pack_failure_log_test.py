"""The host's log says why a pack could not be fetched: once, then as a count while it keeps failing."""
import socket
import unittest

from host_driver import PATIENCE, AnswerServer, PackServer, catalogue, pack, requests, run_script, succeeded

GOOD = pack([("icon_memes.png", b"x" * 10), ("p_01.mp3", b"sound")])


def closed_port():
    """A port on 127.0.0.1 that nothing listens on."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def run_with_packs(test, base, archive, config="", failures=2, categories=1):
    """Runs the host on `categories` pack categories, each fetching `archive` from `base`, until the
    downloads have failed `failures` times; from then on the app's requests are only recorded."""
    listed = catalogue([("1", "Мемы")] + [("0", f"Пакет {i}") for i in range(categories)])
    for index in range(1, categories + 1):
        listed = listed.replace(f"pack_{index}.zip", archive)
    script = f"auto on\nawait callback downloadEr {failures} {PATIENCE}\nauto off\ncalls calls.jsonl\n"
    return succeeded(test, run_script(test, script, files={
        "data/download.plist": listed,
        "data/host.properties": f"packs.base={base}\n{config}",
    }))


def pack_lines(run, archive):
    return [line for line in run.stderr.splitlines() if line.startswith(f"host: pack {archive} ")]


class PackFailureLogTest(unittest.TestCase):
    def test_a_pack_that_cannot_be_fetched_is_logged_once_with_its_cause(self):
        server = PackServer(self)
        port = closed_port()
        cases = {
            "a refused connection": (f"http://127.0.0.1:{port}/", "p.zip", "",
                                     f"could not connect to 127.0.0.1:{port}: connection refused"),
            "a body that stops coming": (server.base, "stall", "packs.timeout.seconds=1.5\n", "timed out after 1.5 s"),
            "a file the server does not have": (server.base, "p.zip", "", "the server answered HTTP 404"),
        }
        for case, (base, archive, config, cause) in cases.items():
            with self.subTest(case):
                run = run_with_packs(self, base, archive, config)
                self.assertEqual(len(requests(run, "calls.jsonl")), 2, "the app asks again")
                lines = pack_lines(run, archive)
                self.assertEqual(lines[0], f"host: pack {archive} failed: {cause}")
                self.assertEqual(run.stderr.count(f"pack {archive} failed: "), 1, run.stderr)

    def test_repeated_failures_are_counted_at_two_four_eight_and_a_success_starts_the_count_again(self):
        # two categories share the archive: the first gets it at the fifth request, the second never
        server = AnswerServer(self, [None, None, None, None, GOOD, None])
        run = run_with_packs(self, server.base, "p.zip", failures=6, categories=2)
        self.assertEqual(len(requests(run, "calls.jsonl")), len(server.served))
        self.assertEqual(len(server.served), 7, "the second category failed twice")
        missing = "the server answered HTTP 404"
        self.assertEqual(pack_lines(run, "p.zip"), [
            f"host: pack p.zip failed: {missing}",
            f"host: pack p.zip failed 2 times in a row, the last time: {missing}",
            f"host: pack p.zip failed 4 times in a row, the last time: {missing}",
            "host: pack p.zip installed: 2 files, after 4 failures",
            f"host: pack p.zip failed: {missing}",
            f"host: pack p.zip failed 2 times in a row, the last time: {missing}",
        ])

if __name__ == "__main__":
    unittest.main()
