"""Sharing on the desktop: only sound clips and their pictures reach the outbox, never the app's own files."""
import unittest

from host_driver import PATIENCE, run_script, succeeded
from sound_list_test import OPEN_LIST, PHONE, overlay_shown, sound_catalogue

# the app's own files named as sounds, then a sound of an installed pack; every picture a resource
ROWS = [
    ("Автор", "Настройки", "memes_02.png", "gameSettings.plist", "1", "0"),
    ("Автор", "Аналитика", "memes_03.png", "analytics.jsonl", "2", "0"),
    ("Автор", "Хост", "memes_04.png", "host.properties", "3", "0"),
    ("Автор", "Из пакета", "memes_01.png", "p_01.mp3", "4", "0"),
]


class OutboxTest(unittest.TestCase):
    def test_a_share_copies_only_mp3_sounds_and_their_pictures_never_the_app_s_files_and_always_ends(self):
        # the host ends each share, refused or not, with compliteShare before the next is tapped
        shares = [line for row in range(len(ROWS))
                  for line in (f"tap {PHONE.row(row, 0.95)}", f"await callback compliteShare {row + 1} {PATIENCE}")]
        run = succeeded(self, run_script(self, "\n".join(OPEN_LIST + ["auto on"] + shares + ["tree tree.json"]) + "\n",
                                         files={
            "data/download.plist": sound_catalogue(ROWS),
            "data/host.properties": "video.rewards=true\n",
            "data/p_01.mp3": "a pack's sound",
        }))
        shared = sorted(p.name for p in (run.data / "outbox").iterdir())
        self.assertEqual(shared, ["memes_01.png", "memes_02.png", "memes_03.png", "memes_04.png", "p_01.mp3"])
        self.assertEqual((run.data / "outbox" / "p_01.mp3").read_text(), "a pack's sound")
        for name in ("gameSettings.plist", "analytics.jsonl", "host.properties"):
            self.assertIn(f"could not share '{name}': refused, not an .mp3 sound", run.stderr)
        self.assertFalse(overlay_shown(run.tree("tree.json")), "every share ended with compliteShare")
        self.assertEqual(run.stderr.count("Вызов шаринга"), len(ROWS), "each share was taken")


if __name__ == "__main__":
    unittest.main()
