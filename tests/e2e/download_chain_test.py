"""Pack downloads: the chain of requests under the fixed step, and the host's real downloads."""
import unittest

from host_driver import (PATIENCE, AnswerServer, PackServer, catalogue, failing, methods, nodes, pack, requests,
                         run_script, succeeded)

PACKS = catalogue([("1", "Мемы"), ("0", "Кино"), ("0", "Игры"), ("0", "Спорт")])


class DownloadChainTest(unittest.TestCase):
    def test_packs_are_asked_for_highest_first_each_a_second_after_the_previous_arrival(self):
        run = succeeded(self, run_script(self, "\n".join([
            "send isLoad", "step 1", "calls 1.jsonl",
            "send downloadEnd 3", "step 59", "calls 2.jsonl", "step 2", "calls 3.jsonl",
            "send downloadEnd 2", "step 61", "calls 4.jsonl",
            "send downloadEnd 1", "step 120", "calls 5.jsonl",
        ]) + "\n", files={"data/download.plist": PACKS}))
        self.assertEqual(requests(run, "1.jsonl"), [["pack_3.zip", "3"]])
        self.assertEqual(requests(run, "2.jsonl"), [["pack_3.zip", "3"]], "not before a second has passed")
        self.assertEqual(requests(run, "3.jsonl"), [["pack_3.zip", "3"], ["pack_2.zip", "2"]])
        self.assertEqual(requests(run, "4.jsonl")[-1], ["pack_1.zip", "1"])
        self.assertEqual(len(requests(run, "5.jsonl")), 3, "the queue is empty: no more requests")

    def test_a_failed_request_is_made_again_every_two_seconds(self):
        run = succeeded(self, run_script(self, "\n".join([
            "send isLoad", "step 1", "send downloadEr", "step 119", "calls 1.jsonl", "step 2", "calls 2.jsonl",
            "send downloadEr", "step 121", "calls 3.jsonl",
        ]) + "\n", files={"data/download.plist": PACKS}))
        self.assertEqual(len(requests(run, "1.jsonl")), 1)
        self.assertEqual(requests(run, "2.jsonl"), [["pack_3.zip", "3"]] * 2)
        self.assertEqual(requests(run, "3.jsonl"), [["pack_3.zip", "3"]] * 3)

    def test_no_pack_to_fetch_makes_no_request(self):
        run = succeeded(self, run_script(self, "send isLoad\nstep 200\ncalls calls.jsonl\n",
                                         files={"data/download.plist": catalogue([("1", "Мемы")])}))
        self.assertNotIn("start_download", methods(run.calls("calls.jsonl")))

    def test_every_demo_pack_arrives_highest_first_and_no_loading_row_remains(self):
        run = succeeded(self, run_script(self, f'auto on\nawait setting string download "#7#4" {PATIENCE}\n'
                                               "setting get string download\ncalls calls.jsonl\n"
                                               "tap image enter_button_for_preview_page.png\nstep 2\ntree tree.json\n"))
        self.assertEqual(run.lines(), ["= download #7#4"])
        self.assertEqual(requests(run, "calls.jsonl"), [["pack_holidays.zip", "7"], ["pack_animals.zip", "4"]])
        texts = [n["text"] for n in nodes(run.tree("tree.json"), lambda n: n["type"] == "Label")]
        self.assertNotIn("Идёт загрузка", texts)
        self.assertIn("Животные", texts)


GOOD = [("icon_memes.png", b"x" * 10), ("p_01.mp3", b"sound")]
ARRIVED = f'auto on\nawait setting string download "#1" {PATIENCE}\nsetting get string download\ncalls calls.jsonl\n'


class HostDownloadTest(unittest.TestCase):
    def run_with_pack(self, content, extra_config="", script=failing(), archive="p.zip", base=None):
        """The app fetching its one pack, `archive`, from `base` or from a server holding `content` as p.zip."""
        if base is None:
            server = PackServer(self)
            (server.folder / "p.zip").write_bytes(content)
            base = server.base
        config = f"packs.base={base}\npacks.timeout.seconds=5\n{extra_config}"
        return succeeded(self, run_script(self, script, files={
            "data/download.plist": catalogue([("1", "Мемы"), ("0", "Пакет")]).replace("pack_1.zip", archive),
            "data/host.properties": config,
        }))

    def assert_nothing_installed(self, run):
        self.assertEqual(run.lines(), ["= download "])
        # the settings store keeps the file each flush replaces
        left = [name for name in run.data_names() if name != "gameSettings.plist.bak"]
        self.assertEqual(left, ["download.plist", "gameSettings.plist", "host.properties"], "nothing half-installed")
        self.assertEqual(sorted(p.name for p in run.directory.iterdir()),
                         ["calls.jsonl", "data", "test.script"], "nothing written outside the writable directory")
        self.assertEqual(len(requests(run, "calls.jsonl")), 2, "the app asks again")

    def test_a_good_pack_arrives_and_its_files_are_in_place(self):
        run = self.run_with_pack(pack(GOOD), script=ARRIVED)
        self.assertEqual(run.lines(), ["= download #1"])
        self.assertEqual((run.data / "p_01.mp3").read_bytes(), b"sound")
        self.assertFalse([p for p in run.data.iterdir() if p.name.startswith(".pack-")])

    def test_a_missing_pack_fails_until_the_server_has_it(self):
        # the file appears on the server while the host retries
        server = AnswerServer(self, [None, pack(GOOD)])
        run = self.run_with_pack(None, script=ARRIVED, base=server.base)
        self.assertEqual(server.served, [404, 200])
        self.assertEqual(len(requests(run, "calls.jsonl")), 2)
        self.assertEqual(run.lines(), ["= download #1"])

    def test_broken_or_hostile_packs_fail_and_leave_nothing_behind(self):
        cases = {
            "truncated": (pack(GOOD)[:-30], ""),
            "climbing out": (pack(GOOD + [("../escaped.png", b"x")]), ""),
            "absolute": (pack(GOOD + [("/tmp/escaped.png", b"x")]), ""),
            "symbolic link": (pack(GOOD, link="link.png"), ""),
            "settings file": (pack(GOOD + [("gameSettings.plist", b"<plist/>")]), ""),
            "oversized": (pack(GOOD + [("big.mp3", b"\0" * 300_000)]), "packs.max.unpacked.bytes=100000\n"),
            "not a zip": (b"<html>not found</html>", ""),
        }
        for case, (content, config) in cases.items():
            with self.subTest(case):
                self.assert_nothing_installed(self.run_with_pack(content, config))

    def test_an_archive_name_with_a_path_is_refused(self):
        server = PackServer(self)
        (server.folder / "sub").mkdir()
        (server.folder / "sub" / "p.zip").write_bytes(pack(GOOD))
        self.assert_nothing_installed(self.run_with_pack(None, archive="sub/p.zip", base=server.base))


if __name__ == "__main__":
    unittest.main()
