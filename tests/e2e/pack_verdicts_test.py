"""The same archives through the desktop host, which downloads and installs them, and through the
checker: both read packs with one reader, so they refuse the same ones for the same reason and
let the same ones through."""
import io
import json
import struct
import subprocess
import tempfile
import unittest
import zipfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from host_driver import PATIENCE, PackServer, catalogue, checker, failing, pack, run_script

# one ready category and the pack under test
ONE_PACK = catalogue([("1", "Мемы"), ("0", "Пакет")])
SOUND = b"a sound of the pack, long enough to be deflated " * 8


def deflated(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in entries:
            archive.writestr(name, content)
    return bytearray(out.getvalue())


def headers(data):
    """The offsets of the local header, the central directory entry and the end record of a zip
    of one entry."""
    return 0, data.index(b"PK\x01\x02"), data.rindex(b"PK\x05\x06")


def with_crc(data, crc):
    local, central, _ = headers(data)
    struct.pack_into("<I", data, local + 14, crc)
    struct.pack_into("<I", data, central + 16, crc)
    return bytes(data)


def with_flag_and_method(data, flag=0, method=None):
    local, central, _ = headers(data)
    for at, flags in ((local + 6, local + 8), (central + 8, central + 10)):
        struct.pack_into("<H", data, at, struct.unpack_from("<H", data, at)[0] | flag)
        if method is not None:
            struct.pack_into("<H", data, flags, method)
    return bytes(data)


def stored_with_a_changed_byte():
    data = bytearray(pack([("p_03.mp3", SOUND)]))
    data[30 + len("p_03.mp3")] ^= 1
    return bytes(data)


def broken_deflate():
    data = deflated([("p_03.mp3", SOUND)])
    data[30 + len("p_03.mp3")] = 0xFF  # a block of the reserved type
    return bytes(data)


def link_behind_a_short_count():
    """A file and a link, the end record counting only the file."""
    data = bytearray(pack([("p_03.mp3", SOUND)], link="l.mp3"))
    end = data.rindex(b"PK\x05\x06")
    struct.pack_into("<HH", data, end + 8, 1, 1)
    return bytes(data)


def fake_end_in_the_comment():
    """A file and a link, with an end record in the zip comment that lists only the file."""
    data = bytearray(pack([("p_03.mp3", SOUND)], link="l.mp3"))
    end = data.rindex(b"PK\x05\x06")
    directory = struct.unpack_from("<I", data, end + 16)[0]
    second = data.index(b"PK\x01\x02", directory + 4)
    fake = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, second - directory, directory, 0)
    struct.pack_into("<H", data, end + 20, len(fake))
    return bytes(data) + fake


def zip64_end_records():
    """A good pack whose end record defers to zip64 end records, as large zips have."""
    data = bytearray(pack([("p_03.mp3", SOUND)]))
    end = data.rindex(b"PK\x05\x06")
    _, _, _, count, _, size, offset, _ = struct.unpack_from("<IHHHHIIH", data, end)
    record = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count, size, offset)
    locator = struct.pack("<IIQI", 0x07064B50, 0, end, 1)
    short_end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
    return bytes(data[:end]) + record + locator + short_end


def not_utf8_name():
    data = pack([("Z.mp3", SOUND)])
    return data.replace(b"Z.mp3", b"\xff.mp3")


# what the pack is, and the reason both give (None: it installs)
CASES = {
    "a good pack": (pack([("p_03.mp3", SOUND), ("sub/p_04.mp3", SOUND)]), None),
    "a good deflated pack": (bytes(deflated([("p_03.mp3", SOUND)])), None),
    "zip64 end records": (zip64_end_records(), None),
    "a wrong CRC, stored": (stored_with_a_changed_byte(), "its bytes do not match their CRC"),
    "a wrong CRC, deflated": (with_crc(deflated([("p_03.mp3", SOUND)]), 1234), "its bytes do not match their CRC"),
    "broken deflate": (broken_deflate(), "cannot be unpacked"),
    "a link behind a short entry count": (link_behind_a_short_count(), "not a whole zip"),
    "a fake end record in the comment": (fake_end_in_the_comment(), "a symbolic link"),
    "encrypted": (with_flag_and_method(bytearray(pack([("p_03.mp3", SOUND)])), flag=1), "encrypted"),
    "an unknown method": (with_flag_and_method(deflated([("p_03.mp3", SOUND)]), method=14),
                          "compressed by method 14, neither stored nor deflated"),
    "a file beside a folder of its name": (pack([("x", "a file"), ("x/y.mp3", SOUND)]),
                                           "a file where the pack has a folder of the same name"),
    "a 4,000-character name": (pack([("a" * 4000 + ".mp3", SOUND)]), "a name with a part longer than 255 bytes"),
    "a name that is not UTF-8": (not_utf8_name(), "a name that is not UTF-8"),
}


class SameVerdictTest(unittest.TestCase):
    def checker_refusals(self, content):
        """The checker's reasons for refusing the pack, as its JSON findings give them."""
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (folder / "content").mkdir()
        (folder / "packs").mkdir()
        (folder / "content" / "all.plist").write_text(ONE_PACK, encoding="utf-8")
        (folder / "packs" / "pack_1.zip").write_bytes(content)
        done = subprocess.run([checker(self), "--json", "--packs", folder / "packs", folder / "content"],
                              capture_output=True, text=True, encoding="utf-8", timeout=PATIENCE)
        findings = [json.loads(line) for line in done.stdout.splitlines()]
        return [f["message"] for f in findings if f["code"] == "pack-entry"]

    def host_outcome(self, content, refused):
        """What the host logged of the pack, once it installed it or failed on it."""
        server = PackServer(self)
        (server.folder / "pack_1.zip").write_bytes(content)
        script = failing(1) if refused else f"auto on\nawait callback downloadEnd 1 {PATIENCE}\n"
        run = run_script(self, script, files={"data/download.plist": ONE_PACK,
                                              "data/host.properties": f"packs.base={server.base}\n"})
        self.assertEqual(run.returncode, 0, run.stderr)
        return [line for line in run.stderr.splitlines() if "pack pack_1.zip" in line]

    def test_host_and_checker_refuse_the_same_packs_for_the_same_reason(self):
        with ThreadPoolExecutor(max_workers=len(CASES)) as pool:
            hosts = {case: pool.submit(self.host_outcome, content, reason is not None)
                     for case, (content, reason) in CASES.items()}
            checks = {case: pool.submit(self.checker_refusals, content) for case, (content, _) in CASES.items()}
        for case, (_, reason) in CASES.items():
            with self.subTest(case):
                logged, refusals = hosts[case].result(), checks[case].result()
                if reason is None:
                    self.assertEqual(refusals, [])
                    self.assertRegex(" ".join(logged), r"installed: \d+ files")
                else:
                    self.assertTrue(any(reason in line and "failed" in line for line in logged), logged)
                    self.assertTrue(refusals and reason in refusals[0], refusals)


if __name__ == "__main__":
    unittest.main()
