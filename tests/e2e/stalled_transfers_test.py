"""Servers that stall, stop mid-body or trickle: the host gives up in time and the app goes on."""
import unittest

from host_driver import PATIENCE, PackServer, catalogue, failing, requests, run_script, succeeded

NO_PACKS = catalogue([("1", "Мемы")])


class StalledTransferTest(unittest.TestCase):
    def test_a_pack_download_that_stalls_stops_or_trickles_fails_in_time_and_is_asked_for_again(self):
        cases = {
            "stall": ("packs.timeout.seconds=1.5\n", "timed out after 1.5 s"),
            "cut": ("", "broke off after 10 bytes"),
            "trickle": ("packs.min.bytes.per.second=1000\n", "slower than 1000 bytes/s"),
        }
        for archive, (config, cause) in cases.items():
            with self.subTest(archive):
                server = PackServer(self)
                run = succeeded(self, run_script(self, failing(), files={
                    "data/download.plist": catalogue([("1", "Мемы"), ("0", "Пакет")]).replace("pack_1.zip", archive),
                    "data/host.properties": f"packs.base={server.base}\n{config}",
                }))
                self.assertEqual(run.lines(), ["= download "])
                self.assertIn(cause, run.stderr)
                self.assertEqual(len(requests(run, "calls.jsonl")), 2, "the app was told and asks again")

    def test_a_remote_catalogue_that_stalls_is_given_up_and_the_app_loads_with_the_one_it_has(self):
        server = PackServer(self)
        # the end of loading asks for the connection
        run = succeeded(self, run_script(self, f"auto on\nawait call getInternetConnect 1 {PATIENCE}\n", files={
            "data/download.plist": NO_PACKS,
            "data/host.properties": f"catalogue.url={server.base}stall\ncatalogue.timeout.seconds=1\n",
        }))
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
        self.assertEqual(run.data_names(), ["gameSettings.plist", "p_01.mp3"])


if __name__ == "__main__":
    unittest.main()
