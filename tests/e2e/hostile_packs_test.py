"""Packs made to do harm: the host refuses them whole, what they would replace stays as it was,
and the app goes on."""
import unittest
import zipfile

from host_driver import PATIENCE, PackServer, catalogue, failing, nodes, pack, requests, run_script, succeeded

PLAYER = ('<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>'
          "<key>coins</key><string>75</string><key>unlock</key><string>#12#15</string></dict></plist>")
FORGED = PLAYER.replace("75", "999999")
EARLIER = {"p_01.mp3": "earlier sound", "sub/p_02.mp3": "earlier sound too"}
# one ready category and one pack, asked for at once
ONE_PACK = catalogue([("1", "Мемы"), ("0", "Пакет")])


def squeezed(name, size):
    """An entry of `size` zero bytes, deflated about a thousandfold."""
    info = zipfile.ZipInfo(name)
    info.compress_type = zipfile.ZIP_DEFLATED
    return info, b"\0" * size


def declaring(zip_bytes, size):
    """The one-entry zip with the entry's unpacked size set to `size` in both of its headers."""
    data = bytearray(zip_bytes)
    data[22:26] = size.to_bytes(4, "little")
    central = data.index(b"PK\x01\x02")
    data[central + 24:central + 28] = size.to_bytes(4, "little")
    return bytes(data)


class HostilePackTest(unittest.TestCase):
    def run_with(self, hostile, config="", failures=1):
        """The app with a player's coins and unlocks and an earlier pack's files in place, fetching `hostile`
        until it has failed `failures` times."""
        server = PackServer(self)
        (server.folder / "pack_1.zip").write_bytes(hostile)
        self.config = f"packs.base={server.base}\n{config}"
        files = {"data/download.plist": ONE_PACK, "data/gameSettings.plist": PLAYER, "data/host.properties": self.config}
        files.update({f"data/{name}": text for name, text in EARLIER.items()})
        return succeeded(self, run_script(self, failing(failures), files=files))

    def assert_as_before(self, run):
        self.assertEqual(run.lines(), ["= download "], "the pack is not installed")
        self.assertTrue(requests(run, "calls.jsonl"))
        settings = run.settings()
        self.assertEqual((str(settings["coins"]), str(settings["unlock"])), ("75", "#12#15"))
        # the settings store's own files were checked above
        files = {name: data for name, data in run.data_files().items() if not name.startswith("gameSettings.plist")}
        self.assertEqual(files, {"download.plist": ONE_PACK.encode(), "host.properties": self.config.encode(),
                                 **{name: text.encode() for name, text in EARLIER.items()}})

    def test_a_pack_naming_the_app_s_own_files_in_disguise_is_refused_and_changes_nothing(self):
        cases = {
            "./gameSettings.plist twice": [("./gameSettings.plist", FORGED)] * 2,
            ".//gameSettings.plist": [(".//gameSettings.plist", FORGED)],
            "a file the settings store keeps beside its own": [("./gameSettings.plist.bak", FORGED)],
            "./host.properties": [("./host.properties", "packs.base=file:/\n")],
            "sub/../host.properties": [("sub/../host.properties", "packs.base=file:/\n")],
            "./download.plist": [("./download.plist", "<plist/>")],
            "./analytics.jsonl": [("./analytics.jsonl", "{}\n")],
            "./outbox/": [("./outbox/p_01.mp3", "x")],
            "a temporary name of the host": [(".pack-1/p_01.mp3", "x")],
            "a name the start-up removes": [("catalogue.part", "x")],
        }
        for case, entries in cases.items():
            with self.subTest(case):
                self.assert_as_before(self.run_with(pack([("p_03.mp3", "new")] + entries)))

    def test_a_failed_install_puts_back_every_file_it_replaced_and_takes_out_what_it_added(self):
        cases = {
            "a name twice": [("p_01.mp3", "forged"), ("p_01.mp3", "forged again")],
            "a file where an earlier pack has a folder": [("p_01.mp3", "new"), ("new/deep/p_03.mp3", "new"),
                                                          ("sub", "a file")],
        }
        for case, entries in cases.items():
            with self.subTest(case):
                self.assert_as_before(self.run_with(pack(entries)))

    def test_a_pack_past_the_limits_is_refused_from_what_it_declares_or_what_it_unpacks_to(self):
        cases = {
            "more folders than allowed": (pack([(f"d{i}/", "") for i in range(30)] + [("p_03.mp3", "new")]),
                                          "packs.max.files=10\n", "31 files and folders, more than 10"),
            "a zip bomb": (pack([squeezed("p_03.mp3", 2_000_000)]), "", "compressed more than 100 to 1: p_03.mp3"),
            "more bytes declared than allowed": (pack([squeezed("p_03.mp3", 300_000)]),
                                                 "packs.max.unpacked.bytes=100000\npacks.max.compression.ratio=10000\n",
                                                 "declares more than 100000 unpacked bytes"),
            "more bytes unpacked than declared": (declaring(pack([squeezed("p_03.mp3", 2_000_000)]), 100_000), "",
                                                  "unpacks to more bytes than it declares: p_03.mp3"),
        }
        for case, (content, config, cause) in cases.items():
            with self.subTest(case):
                run = self.run_with(content, config)
                self.assert_as_before(run)
                self.assertIn(f"pack pack_1.zip failed: {cause}", run.stderr)

    def test_a_refused_pack_is_asked_for_again_but_the_same_bytes_are_not_unpacked_again(self):
        run = self.run_with(pack([squeezed("p_03.mp3", 2_000_000)]), failures=2)
        self.assert_as_before(run)
        self.assertGreaterEqual(len(requests(run, "calls.jsonl")), 2, "the app asks again")
        self.assertEqual(run.stderr.count("compressed more than 100 to 1"), 1, run.stderr)
        self.assertRegex(run.stderr, r"refused before, not unpacked again: \d+ bytes, SHA-256 [0-9a-f]{64}")

    def test_the_app_goes_on_unharmed_when_a_forged_settings_file_follows_an_earlier_pack(self):
        server = PackServer(self)
        (server.folder / "pack_2.zip").write_bytes(pack(list(EARLIER.items())))
        (server.folder / "pack_1.zip").write_bytes(pack([("./gameSettings.plist", FORGED)] * 2))
        run = succeeded(self, run_script(self, "\n".join([
            "auto on", "setting set long coins 75", "setting set string unlock #12#15",
            f"await callback downloadEr 1 {PATIENCE}", "auto off", f"await call start_download 3 {PATIENCE}",
            "calls calls.jsonl", "tap image enter_button_for_preview_page.png", "step 2", "tree tree.json",
            "setting get long coins", "setting get string unlock", "setting get string download",
        ]) + "\n", files={
            "data/download.plist": catalogue([("1", "Мемы"), ("0", "Чужой"), ("0", "Ранний")]),
            "data/host.properties": f"packs.base={server.base}\n",
        }))
        self.assertEqual(run.lines(), ["= coins 75", "= unlock #12#15", "= download #2"])
        asked = requests(run, "calls.jsonl")
        self.assertEqual(asked[0], ["pack_2.zip", "2"])
        self.assertEqual(asked[1:3], [["pack_1.zip", "1"]] * 2, "the forged pack is asked for again")
        settings = run.settings()
        self.assertEqual((str(settings["coins"]), str(settings["unlock"])), ("75", "#12#15"))
        for name, text in EARLIER.items():
            self.assertEqual((run.data / name).read_text(), text)
        texts = [n["text"] for n in nodes(run.tree("tree.json"), lambda n: n["type"] == "Label")]
        self.assertIn("Ранний", texts, "the menu is up, the earlier pack's category with it")


if __name__ == "__main__":
    unittest.main()
