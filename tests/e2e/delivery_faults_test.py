"""The delivery chain against servers and packs that misbehave the way real networks, portals and
origins do, through the whole app and real sockets. A fault that passes (a reply no client can
read, a cut, a server error) ends in downloadEr, the app asks again, and once the server answers
well the pack arrives and so does the one queued behind it. A pack that fails the same way every
time is asked for again and again, but its bytes are fetched and unpacked once."""
import os
import struct
import subprocess
import tempfile
import threading
import time
import unittest
import zlib
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from host_driver import PATIENCE, PackServer, Run, catalogue, launcher, pack, requests, run_script

# a ready category and two packs: pack_2 is asked for first, then pack_1
TWO_PACKS = catalogue([("1", "Мемы"), ("0", "Первый"), ("0", "Второй")])
GOOD = {"pack_1.zip": pack([("p_01.mp3", b"first pack")]), "pack_2.zip": pack([("p_02.mp3", b"second pack")])}

# the head of the reply to the first request for pack_2.zip, what is wrong with it
PASSING_FAULTS = {
    "a redirect to an address with spaces": b"HTTP/1.1 302 Found\r\nLocation: http://a b/c d\r\nContent-Length: 0\r\n\r\n",
    "a redirect to an address left open": b"HTTP/1.1 302 Found\r\nLocation: http://[::1\r\nContent-Length: 0\r\n\r\n",
    "a length past any number": b"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nbody",
    "a body cut short of its length": b"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\nPK\x03\x04 only the start",
    "a server error": b"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n",
    "a portal's page": b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 37\r\n\r\n<html>Sign in to use this network</html>",
}


def link_storm(links=790, name_bytes=65000):
    """A stored zip of `links` entries marked as symbolic links, each named in its directory by
    `name_bytes` bytes that are not UTF-8: some 51 MB of names."""
    out, directory = bytearray(), bytearray()
    for i in range(links):
        short = b"%06d" % i
        name = short + b"\xff" * (name_bytes - len(short))
        crc = zlib.crc32(b"/etc/passwd")
        offset = len(out)
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 0, 0, 0x21, crc, 11, 11, len(short), 0) + short
        out += b"/etc/passwd"
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 3 << 8 | 20, 20, 0, 0, 0, 0x21, crc, 11, 11,
                                 len(name), 0, 0, 0, 0, 0o120777 << 16, offset) + name
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, links, links, len(directory), len(out), 0)
    return bytes(out + directory + end)


def large_clash(megabytes=40):
    """A pack of `megabytes` MB whose last entries are a file `x` and a file under a folder `x`."""
    return pack([("big.mp3", os.urandom(megabytes << 20)), ("x", b"a file"), ("x/y.mp3", b"a file in a folder x")])


# the pack served as pack_2.zip every time, why the host refuses it
STANDING_FAULTS = {
    "790 links with 65,000-byte names": (link_storm, "not a whole zip"),
    "a file beside a folder of its name, 40 MB": (large_clash, "a file where the pack has a folder of the same name"),
    "a 4,000-character name": (lambda: pack([("a" * 4000 + ".mp3", b"sound")]), "a part longer than 255 bytes"),
}


class FaultyServer:
    """The pack server, answering the first request for pack_2.zip with the raw bytes given, and
    every other request as a plain static server would (Last-Modified and all)."""

    def __init__(self, test, fault):
        self.packs = PackServer(test)
        for name, data in GOOD.items():
            (self.packs.folder / name).write_bytes(data)
        faulted = threading.Event()
        served = self.packs.server.RequestHandlerClass

        class Handler(served):
            def do_GET(self):
                if self.path == "/pack_2.zip" and not faulted.is_set():
                    faulted.set()
                    self.wfile.write(fault)
                    self.close_connection = True
                    return
                super().do_GET()

        self.packs.server.RequestHandlerClass = Handler
        self.base = self.packs.base


def written_bytes(process_id):
    """What the process has passed to write() so far (its wchar), or None once it is gone."""
    try:
        with open(f"/proc/{process_id}/io", encoding="ascii") as io:
            return next(int(line.split()[1]) for line in io if line.startswith("wchar:"))
    except (OSError, StopIteration):
        return None


class DeliveryFaultsTest(unittest.TestCase):
    def passing_fault(self, fault):
        server = FaultyServer(self, fault)
        return run_script(self, f'auto on\nawait setting string download "#2#1" {PATIENCE}\ncalls calls.jsonl\n', files={
            "data/download.plist": TWO_PACKS,
            "data/host.properties": f"packs.base={server.base}\npacks.timeout.seconds=5\n",
        })

    def test_after_a_fault_that_passes_the_pack_arrives_and_so_does_the_next(self):
        with ThreadPoolExecutor(max_workers=len(PASSING_FAULTS)) as pool:
            runs = {case: pool.submit(self.passing_fault, fault) for case, fault in PASSING_FAULTS.items()}
        for case in PASSING_FAULTS:
            with self.subTest(case):
                run = runs[case].result()
                self.assertEqual(run.returncode, 0, run.stderr)
                asked = [args[0] for args in requests(run, "calls.jsonl")]
                self.assertEqual(asked, ["pack_2.zip", "pack_2.zip", "pack_1.zip"], run.stderr)
                self.assertIn("host: pack pack_2.zip failed: ", run.stderr)
                self.assertEqual((run.data / "p_02.mp3").read_bytes(), b"second pack")
                self.assertEqual((run.data / "p_01.mp3").read_bytes(), b"first pack")
                self.assertFalse([p for p in run.data.iterdir() if p.name.startswith(".pack-")])

    def standing_fault(self, make, seconds=30):
        """The app fetching a pack that always fails, for about `seconds` of the wall clock: its run,
        the pack's size, and the most the app had written by the end."""
        server = PackServer(self)
        content = make()
        (server.folder / "pack_1.zip").write_bytes(content)
        folder = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="soundboard-e2e-")))
        (folder / "data").mkdir()
        (folder / "data" / "download.plist").write_text(catalogue([("1", "Мемы"), ("0", "Пакет")]), encoding="utf-8")
        (folder / "data" / "host.properties").write_text(f"packs.base={server.base}\n", encoding="utf-8")
        # the app asks again 2 s after each failure
        (folder / "test.script").write_text(f"auto on\nawait call start_download {seconds // 2} {PATIENCE + seconds}\n"
                                            "auto off\ncalls calls.jsonl\n", encoding="utf-8")
        app = subprocess.Popen([launcher(self), "--headless", "--data", "data", "--script", "test.script"], cwd=folder,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, encoding="utf-8")
        written = 0
        while app.poll() is None:
            written = max(written, written_bytes(app.pid) or 0)
            time.sleep(0.1)
        stdout, stderr = app.communicate()
        return Run(subprocess.CompletedProcess(app.args, app.returncode, stdout, stderr), folder), len(content), written

    def test_a_pack_that_fails_the_same_way_every_time_is_fetched_and_unpacked_once(self):
        with ThreadPoolExecutor(max_workers=len(STANDING_FAULTS)) as pool:
            runs = {case: pool.submit(self.standing_fault, make) for case, (make, _) in STANDING_FAULTS.items()}
        for case, (_, reason) in STANDING_FAULTS.items():
            with self.subTest(case):
                run, size, written = runs[case].result()
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertGreaterEqual(len(requests(run, "calls.jsonl")), 15, "the app asks again and again")
                self.assertIn(reason, run.stderr)
                self.assertEqual(run.stderr.count(reason), 1, "refused once, then known")
                self.assertLess(written, 2 * size + (4 << 20), "written over 30 s")


if __name__ == "__main__":
    unittest.main()
