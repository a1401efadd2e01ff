"""Servers that stall, stop mid-body or trickle: the host gives up in time and the app goes on."""
import unittest

from host_driver import PackServer, catalogue, methods, requests, run_script, succeeded

NO_PACKS = catalogue([("1", "Мемы")])


class StalledTransferTest(unittest.TestCase):
    def test_a_pack_download_that_stalls_stops_or_trickles_fails_in_time_and_is_asked_for_again(self):
        cases = {
            "stall": ("packs.timeout.seconds=1.5\n", 4.5, "timed out after 1.5 s"),
            "cut": ("", 2.5, "broke off after 10 bytes"),
            "trickle": ("packs.min.bytes.per.second=1000\n", 7.5, "slower than 1000 bytes/s"),
        }
        for archive, (config, wait, cause) in cases.items():
            with self.subTest(archive):
                server = PackServer(self)
                run = succeeded(self, run_script(self, f"auto on\nwait {wait}\nsetting get string download\ncalls calls.jsonl\n",
                                                 files={
                    "data/download.plist": catalogue([("1", "Мемы"), ("0", "Пакет")]).replace("pack_1.zip", archive),
                    "data/host.properties": f"packs.base={server.base}\n{config}",
                }))
                self.assertEqual(run.lines(), ["= download "])
                self.assertIn(cause, run.stderr)
                self.assertGreaterEqual(len(requests(run, "calls.jsonl")), 2, "the app was told and asks again")

    def test_a_remote_catalogue_that_stalls_is_given_up_and_the_app_loads_with_the_one_it_has(self):
        server = PackServer(self)
        run = succeeded(self, run_script(self, "auto on\nwait 2.5\ncalls calls.jsonl\n", files={
            "data/download.plist": NO_PACKS,
            "data/host.properties": f"catalogue.url={server.base}stall\ncatalogue.timeout.seconds=1\n",
        }))
        self.assertIn("getInternetConnect", methods(run.calls("calls.jsonl")), "isLoad came")
        self.assertIn("timed out after 1 s", run.stderr)
        self.assertEqual((run.data / "download.plist").read_text(encoding="utf-8"), NO_PACKS)
        self.assertFalse([p for p in run.data.iterdir() if p.name.endswith(".part")])

    def test_what_an_interrupted_transfer_left_is_removed_at_the_next_start(self):
        run = succeeded(self, run_script(self, "step 1\n", files={
            "data/.pack-123.zip": "part of a pack",
            "data/.pack-456/p_01.mp3": "unpacked",
            "data/download.plist789.part": "part of a catalogue",
            "data/p_01.mp3": "installed",
        }))
        self.assertEqual(sorted(p.name for p in run.data.iterdir()), ["gameSettings.plist", "p_01.mp3"])


if __name__ == "__main__":
    unittest.main()
