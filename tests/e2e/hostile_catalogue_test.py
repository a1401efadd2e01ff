"""Hostile catalogues through the scripted driver: sounds with huge texts (the list opens, stays
responsive, and each text is cut off inside its row), and a download.plist broken deep inside."""
import plistlib
import unittest
from pathlib import Path

from host_driver import keep_screenshot, nodes, run_script, succeeded
from sound_list_test import BACK, OPEN_LIST, list_view, meme, sound_catalogue

HUGE_TEXT = "очень длинный текст " * 5000  # 100,000 characters
HUGE_AUTHOR = "Автор без конца " * 35000  # about a megabyte
SOUNDS = [("Автор 1", HUGE_TEXT, "memes_01.png", "memes_01.mp3", "101", "0"),
          (HUGE_AUTHOR, "Смешной звук номер 2", "memes_02.png", "memes_02.mp3", "102", "0"),
          meme(3)]


def label(tree, text):
    found = nodes(list_view(tree), lambda n: n["type"] == "Label" and n["text"] == text)
    assert len(found) == 1, f"one label expected, found {len(found)}"
    return found[0]


with open(Path(__file__).resolve().parents[2] / "resources" / "all.plist", "rb") as bundled_file:
    BUNDLED = plistlib.load(bundled_file)


def label_texts(tree):
    return [n["text"] for n in nodes(list_view(tree), lambda n: n["type"] == "Label")]


class HostileCatalogueTest(unittest.TestCase):
    def test_a_sound_list_with_huge_texts_opens_plays_and_goes_back_and_keeps_coins_and_unlocks(self):
        run = succeeded(self, run_script(self, "\n".join([
            "setting set long coins 77", "setting set string unlock #12"] + OPEN_LIST + [
            "tree list.json", "shot hostile-list.png",
            'tap text "Автор 1"', 'tap text "Смешной звук номер 2"', "calls calls.jsonl",
            BACK, "step 2", "tree menu.json",
            "setting get long coins", "setting get string unlock",
        ]) + "\n", files={"data/download.plist": sound_catalogue(SOUNDS)}))
        self.assertEqual(run.lines(), ["= coins 77", "= unlock #12"])
        self.assertTrue((run.directory / "hostile-list.png").read_bytes().startswith(b"\x89PNG"))
        keep_screenshot(run, "hostile-list.png")

        tree = run.tree("list.json")
        # a row reaches down to the foot of its title strip, the list's button tagged with its index
        strips = {n["tag"]: n["box"] for n in list_view(tree)["children"] if n.get("image") == "title_bg.png"}
        for index, text in ((0, HUGE_TEXT), (1, HUGE_AUTHOR), (1, "Смешной звук номер 2")):
            _, bottom, _, height = label(tree, text)["box"]
            _, row_bottom, _, row_height = strips[index]
            self.assertGreaterEqual(bottom, row_bottom - 1e-3, f"row {index} holds its text")
            self.assertLess(height, row_height)
        played = [call["args"][0] for call in run.calls("calls.jsonl") if call["method"] == "flurryCheckEvent"]
        self.assertEqual(played, ["memes_01.mp3", "memes_02.mp3"], "both rows take taps")
        menu = sorted(n["text"] for n in nodes(list_view(run.tree("menu.json")), lambda n: n["type"] == "Label"))
        self.assertEqual(menu, ["Добавить звук", "Мемы"], "the back arrow leads to the menu")

    def test_a_download_plist_broken_deep_inside_one_record_gives_the_bundled_catalogue_on_every_screen(self):
        broken = sound_catalogue([meme(1), meme(2), meme(3)])
        last_author = "<string>Автор 3</string>"
        at = broken.rindex(last_author)
        broken = broken[:at] + "<string>Автор 3</strin>" + broken[at + len(last_author):]
        run = succeeded(self, run_script(self, "\n".join(OPEN_LIST[:2] + ["tree menu.json", "calls calls.jsonl"] +
                                                          OPEN_LIST[2:] + ["tree list.json"]) + "\n",
                                         files={"data/download.plist": broken}))
        categories = [BUNDLED[str(i)] for i in range(len(BUNDLED))]
        menu = label_texts(run.tree("menu.json"))
        for category in categories:
            if str(category["file_in_device"]) == "1":
                self.assertIn(category["name_in_menu"], menu)
        packs = [[c["archive"], str(i)] for i, c in enumerate(categories) if str(c["file_in_device"]) != "1"]
        requested = [call["args"] for call in run.calls("calls.jsonl") if call["method"] == "start_download"]
        self.assertEqual(requested, packs[-1:], "the bundled catalogue's last pack is asked for first")
        sounds = categories[0]["name_sounds"]
        authors = [sounds[str(j)]["autor"] for j in range(len(sounds))]
        shown = label_texts(run.tree("list.json"))
        self.assertCountEqual([text for text in shown if text in authors], authors)
        self.assertNotIn("Автор 1", shown)


if __name__ == "__main__":
    unittest.main()
