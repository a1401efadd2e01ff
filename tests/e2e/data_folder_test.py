"""What the app keeps in its writable directory: one app at a time in it, and analytics that stay
within their size however long the app is played."""
import http.server
import json
import subprocess
import tempfile
import threading
import unittest
from pathlib import Path

from host_driver import HANG_SECONDS, PATIENCE, launcher, run_script, succeeded
from sound_list_test import FIVE, OPEN_LIST, calls_of, sound_catalogue, tap_title


class HeldCatalogue:
    """An HTTP server that sends half of its catalogue, and the rest once `release` is set."""

    def __init__(self, test, body):
        self.requested = threading.Event()
        self.release = threading.Event()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body[:len(body) // 2])
                self.wfile.flush()
                server.requested.set()
                server.release.wait(PATIENCE)
                self.wfile.write(body[len(body) // 2:])

        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.http.serve_forever, daemon=True).start()
        test.addCleanup(self.http.server_close)
        test.addCleanup(self.http.shutdown)
        test.addCleanup(self.release.set)
        self.url = f"http://127.0.0.1:{self.http.server_port}/download.plist"


class DataFolderTest(unittest.TestCase):
    def test_a_second_app_on_the_same_folder_exits_1_naming_it_and_the_first_goes_on_undisturbed(self):
        catalogue = sound_catalogue(FIVE)
        server = HeldCatalogue(self, catalogue.encode())
        first_directory = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="soundboard-e2e-")))
        results = {}
        # the first app holds the folder while its catalogue copy is still coming in
        first = threading.Thread(target=lambda: results.setdefault("first", run_script(
            self, f"auto on\nawait callback isLoad 1 {PATIENCE}\nsetting get long coins\n", directory=first_directory,
            files={"data/host.properties": f"catalogue.url={server.url}\ncatalogue.timeout.seconds={PATIENCE}\n"})))
        first.start()
        self.assertTrue(server.requested.wait(PATIENCE), "the first app asked for its catalogue")
        data = first_directory / "data"
        second = subprocess.run([launcher(self), "--headless", "--data", data, "--script", first_directory / "test.script"],
                                capture_output=True, text=True, encoding="utf-8", timeout=HANG_SECONDS)
        server.release.set()
        first.join()

        self.assertEqual(second.returncode, 1, second.stderr)
        self.assertIn(f"the data folder {data} is in use by another copy of the app", second.stderr)
        run = succeeded(self, results["first"])
        self.assertEqual(run.lines(), ["= coins 30"])
        self.assertEqual((data / "download.plist").read_text(encoding="utf-8"), catalogue,
                         "the second app removed none of the first's work in progress")

    def test_analytics_move_aside_at_their_size_limit_keeping_the_newest_events_in_order(self):
        limit = 400
        taps = [tap_title(1 + i % 2) for i in range(16)]
        run = succeeded(self, run_script(self, "\n".join(["setting set bool show false"] + OPEN_LIST + taps + [
            "calls calls.jsonl"]) + "\n", files={"data/download.plist": sound_catalogue(FIVE),
                                                 "data/host.properties": f"analytics.max.bytes={limit}\n"}))
        events = [[event["first"], event["second"], event["third"]]
                  for name in ("analytics.jsonl.1", "analytics.jsonl")
                  for event in map(json.loads, (run.data / name).read_text(encoding="utf-8").splitlines())]
        for name in ("analytics.jsonl.1", "analytics.jsonl"):
            self.assertLessEqual((run.data / name).stat().st_size, limit, name)
        recorded = calls_of(run, "calls.jsonl", "flurryCheckEvent")
        self.assertEqual(len(recorded), 16)
        self.assertLess(len(events), len(recorded), "the oldest went")
        self.assertEqual(events, recorded[-len(events):], "the newest, in order, none lost between the two files")


if __name__ == "__main__":
    unittest.main()
