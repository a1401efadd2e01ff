"""The host against a real origin, nginx: the remote catalogue is asked for only if it changed, a pack
cut off midway is resumed from where it broke off, and a refused pack is not fetched again while
the server says it is the same. What reached nginx is read from its access log."""
import shutil
import unittest
import zipfile

from host_driver import (PATIENCE, CuttingProxy, Nginx, catalogue, demo_packs, pack, requests, run_script,
                         succeeded)

CATALOGUE = catalogue([("1", "Мемы"), ("1", "Кино")])
ANOTHER = catalogue([("1", "Мемы"), ("1", "Игры"), ("1", "Спорт")])
LOADED = f"auto on\nawait callback isLoad 1 {PATIENCE}\n"
ONE_PACK = catalogue([("1", "Мемы"), ("0", "Пакет")])
NOT_MODIFIED = "not modified since the copy there is (HTTP 304"


def answered(records):
    return [(r["status"], r["bytes"]) for r in records]


class ConditionalCatalogueTest(unittest.TestCase):
    def setUp(self):
        self.nginx = Nginx(self)
        (self.nginx.site / "download.plist").write_text(CATALOGUE, encoding="utf-8")
        self.config = {"data/host.properties": f"catalogue.url={self.nginx.base}download.plist\n"}

    def test_the_next_start_asks_only_if_the_catalogue_changed_and_a_304_keeps_the_players_copy(self):
        first = succeeded(self, run_script(self, LOADED, files=self.config))
        kept = (first.data / "download.plist").read_bytes()
        self.assertEqual(kept, CATALOGUE.encode())
        again = succeeded(self, run_script(self, LOADED, directory=first.directory))
        self.assertIn(NOT_MODIFIED, again.stderr)
        self.assertEqual((again.data / "download.plist").read_bytes(), kept, "the player's copy stays")
        fetched, asked = self.nginx.requests("/download.plist")
        self.assertEqual((fetched["if_none_match"], fetched["if_modified_since"]), ("", ""))
        self.assertEqual(answered([fetched, asked]), [(200, len(kept)), (304, 0)])
        self.assertEqual(asked["if_none_match"], fetched["etag"])
        self.assertEqual(asked["if_modified_since"], fetched["last_modified"])

    def test_validators_are_sent_only_with_the_copy_they_came_with_and_a_changed_catalogue_replaces_it(self):
        first = succeeded(self, run_script(self, LOADED, files=self.config))
        # the player's copy is not the one the validators came with
        again = succeeded(self, run_script(self, LOADED, directory=first.directory,
                                           files={"data/download.plist": ANOTHER}))
        self.assertIn("belongs to another copy", again.stderr)
        self.assertEqual((again.data / "download.plist").read_text(encoding="utf-8"), CATALOGUE)
        # the server's copy changes
        (self.nginx.site / "download.plist").write_text(ANOTHER, encoding="utf-8")
        last = succeeded(self, run_script(self, LOADED, directory=first.directory))
        self.assertNotIn(NOT_MODIFIED, last.stderr)
        self.assertEqual((last.data / "download.plist").read_text(encoding="utf-8"), ANOTHER)
        records = self.nginx.requests("/download.plist")
        self.assertEqual([r["status"] for r in records], [200, 200, 200])
        self.assertEqual(records[1]["if_none_match"], "", "not for another copy")
        self.assertEqual(records[2]["if_none_match"], records[1]["etag"], "for the copy they came with")


class ResumedPackTest(unittest.TestCase):
    def test_a_pack_cut_off_midway_is_resumed_from_where_it_broke_off_and_installs_whole(self):
        nginx = Nginx(self)
        packs = sorted(demo_packs(self).glob("*.zip"))
        for each in packs:
            shutil.copy(each, nginx.site)
        proxy = CuttingProxy(self, nginx.base)
        run = succeeded(self, run_script(self, f'auto on\nawait setting string download "#7#4" {PATIENCE}\n'
                                               "setting get string download\ncalls calls.jsonl\n", files={
            "data/host.properties": f"packs.base={proxy.base}\n",
        }))
        self.assertEqual(run.lines(), ["= download #7#4"])
        self.assertEqual(requests(run, "calls.jsonl"),
                         [["pack_holidays.zip", "7"]] * 2 + [["pack_animals.zip", "4"]])
        size = (nginx.site / "pack_holidays.zip").stat().st_size
        cut, rest = nginx.requests("/pack_holidays.zip")
        self.assertEqual((cut["status"], cut["range"], cut["if_range"]), (200, "", ""))
        self.assertEqual((rest["range"], rest["if_range"]), (f"bytes={proxy.cut}-", cut["etag"]))
        self.assertEqual((rest["status"], rest["bytes"]), (206, size - proxy.cut))
        self.assertIn(f"broke off after {proxy.cut} bytes", run.stderr)
        self.assertIn(f"resumed at {proxy.cut} bytes", run.stderr)
        for each in packs:
            with zipfile.ZipFile(each) as archive:
                for name in archive.namelist():
                    if not name.endswith("/"):
                        self.assertEqual((run.data / name).read_bytes(), archive.read(name), name)
        self.assertFalse([p for p in run.data.iterdir() if p.name.startswith(".pack-")])

    def test_a_pack_that_changed_on_the_server_after_the_cut_is_fetched_whole_again(self):
        nginx = Nginx(self)
        before = pack([("p_01.mp3", b"before" * 5000)])
        after = pack([("p_01.mp3", b"after" * 7000), ("p_02.mp3", b"new")])
        (nginx.site / "pack_1.zip").write_bytes(before)
        proxy = CuttingProxy(self, nginx.base, on_cut=lambda: (nginx.site / "pack_1.zip").write_bytes(after))
        run = succeeded(self, run_script(self, f'auto on\nawait setting string download "#1" {PATIENCE}\n', files={
            "data/download.plist": ONE_PACK,
            "data/host.properties": f"packs.base={proxy.base}\n",
        }))
        cut, whole = nginx.requests("/pack_1.zip")
        self.assertEqual((whole["range"], whole["if_range"]), (f"bytes={proxy.cut}-", cut["etag"]))
        self.assertEqual((whole["status"], whole["bytes"]), (200, len(after)), "the validator no longer holds")
        self.assertEqual((run.data / "p_01.mp3").read_bytes(), b"after" * 7000)
        self.assertEqual((run.data / "p_02.mp3").read_bytes(), b"new")
        self.assertNotIn("resumed at", run.stderr)


class RefusedPackTest(unittest.TestCase):
    def test_a_refused_pack_is_fetched_once_then_answered_from_memory_while_the_server_says_it_is_the_same(self):
        nginx = Nginx(self)
        refused = pack([("p_01.mp3", b"sound"), ("../x", b"out")])
        (nginx.site / "pack_1.zip").write_bytes(refused)
        config = f"packs.base={nginx.base}\n"
        # fifteen retries, 2 s apart: half a minute of the engine asking
        failures = 16
        run = succeeded(self, run_script(self, f"auto on\nawait callback downloadEr {failures} {PATIENCE}\nauto off\n"
                                               f"await call start_download {failures + 1} {PATIENCE}\n"
                                               "setting get string download\n", files={
            "data/download.plist": ONE_PACK,
            "data/host.properties": config,
        }))
        self.assertEqual(run.lines(), ["= download "])
        first, *asked = nginx.requests("/pack_1.zip")
        self.assertEqual(len(asked), failures - 1, "one request an answer")
        self.assertEqual((first["status"], first["bytes"], first["if_none_match"]), (200, len(refused), ""))
        self.assertEqual(answered(asked), [(304, 0)] * (failures - 1))
        self.assertEqual({(r["if_none_match"], r["if_modified_since"]) for r in asked},
                         {(first["etag"], first["last_modified"])})
        self.assertEqual(sum(r["bytes"] for r in [first] + asked), len(refused), "one pack's bytes in all")
        self.assertEqual(run.stderr.count("a name that climbs out: ../x"), 1, "unpacked once")
        lines = [line for line in run.stderr.splitlines() if line.startswith("host: pack pack_1.zip ")]
        self.assertEqual(lines[0], "host: pack pack_1.zip failed: a name that climbs out: ../x")
        self.assertEqual([line.split(" the last time: ")[0] for line in lines[1:]],
                         [f"host: pack pack_1.zip failed {n} times in a row," for n in (2, 4, 8, 16)])
        self.assertTrue(all("nor fetched again: HTTP 304 to ETag " in line for line in lines[1:]), lines)
        left = [name for name in run.data_names() if name != "gameSettings.plist.bak"]
        self.assertEqual(left, ["download.plist", "gameSettings.plist", "host.properties"], "nothing unpacked")
        self.assertFalse((run.directory / "x").exists())


if __name__ == "__main__":
    unittest.main()
