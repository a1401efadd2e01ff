"""A catalogue of 50,000 categories through the scripted driver: the end of loading queues its packs
and draws its menu, which answers a tap, and the player's coins and unlocks stay as they were."""
import plistlib
import unittest

from host_driver import coin_counter, keep_screenshot, nodes, run_script, succeeded
from sound_list_test import ENTER, play_item

CATEGORIES = 50000


def large_catalogue():
    """Every thousandth category a pack; the first holds one sound, priced, that the player owns."""
    sound = ("<key>0</key><dict><key>autor</key><string>Автор 1</string><key>text</key><string>Купленный звук</string>"
             "<key>picture</key><string>memes_01.png</string><key>sound</key><string>memes_01.mp3</string>"
             "<key>id_sound</key><string>owned</string><key>coin</key><string>15</string></dict>")
    entries = "".join(
        f"<key>{i}</key><dict><key>file_in_device</key><string>{'0' if i % 1000 == 999 else '1'}</string>"
        f"<key>name_in_menu</key><string>Категория {i}</string><key>image</key><string>icon_memes.png</string>"
        f"<key>archive</key><string>pack_{i}.zip</string><key>name_sounds</key><dict>{sound if i == 0 else ''}</dict>"
        "</dict>"
        for i in range(CATEGORIES))
    return f'<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>{entries}</dict></plist>'


# a returning player: past the tutorial, with coins and one sound bought
PLAYER = plistlib.dumps({"my_tar": "1", "start": "1", "coins": "75", "unlock": "#owned"}).decode()


class LargeCatalogueTest(unittest.TestCase):
    def test_fifty_thousand_categories_make_a_menu_that_opens_a_category_with_the_players_state_kept(self):
        run = succeeded(self, run_script(self, "\n".join([
            "send isLoad", "step 2", ENTER, "step 2", "shot menu-50000-categories.png", "calls calls.jsonl",
            'tap text "Категория 0"', "step 2", "tree list.json",
            "setting get long coins", "setting get string unlock",
        ]) + "\n", files={"data/download.plist": large_catalogue(), "data/gameSettings.plist": PLAYER}))
        keep_screenshot(run, "menu-50000-categories.png")
        downloads = [call["args"] for call in run.calls("calls.jsonl") if call["method"] == "start_download"]
        self.assertEqual(downloads, [["pack_49999.zip", "49999"]], "the chain asks first for the last pack queued")

        shown = run.tree("list.json")
        texts = [node["text"] for node in nodes(shown, lambda n: n["type"] == "Label")]
        self.assertIn("Купленный звук", texts, "the first row opened its category")
        self.assertIsNotNone(play_item(shown, 0), "the bought sound plays")
        self.assertEqual(coin_counter(shown)["text"], "75")
        self.assertEqual(run.lines(), ["= coins 75", "= unlock #owned"])


if __name__ == "__main__":
    unittest.main()
