"""The main screen through the scripted driver: the start page, the end of loading, the menu."""
import unittest

from host_driver import catalogue, keep_screenshot, methods, nodes, run_script, succeeded
from sound_list_test import ENTER

THREE = catalogue([("1", "Мемы"), ("0", "Кино"), ("0", "Игры")])


def start_page(tree):
    layer = next(node for node in tree["children"] if node["type"] == "Layer")
    return [node for node in layer["children"] if node["z"] == 99]


def texts(tree):
    return [node["text"] for node in nodes(tree, lambda n: n["type"] == "Label")]


class MainScreenTest(unittest.TestCase):
    def test_the_start_page_swallows_taps_until_loading_ends_and_the_enter_button_closes_it(self):
        # before loading ends the taps go where the enter button and the info button will be
        run = succeeded(self, run_script(self, "\n".join([
            "step 10", "tap 240 96", "tap 170.4 297.6", "step 5", "tree waiting.json",
            "send isLoad", "step 2", "tree ready.json",
            ENTER, "step 2", "tree closed.json",
        ]) + "\n"))
        waiting = start_page(run.tree("waiting.json"))
        self.assertEqual(len(waiting), 1)
        enter = [n for n in waiting[0]["children"] if n["tag"] == 747][0]
        character = [n for n in waiting[0]["children"] if n["tag"] == 9696][0]
        self.assertEqual((enter["visible"], enter["enabled"]), (False, False))
        self.assertNotEqual(character["image"], "Sm_ran_01.png", "the character runs")
        ready = start_page(run.tree("ready.json"))[0]
        self.assertTrue([n for n in ready["children"] if n["tag"] == 747][0]["visible"])
        self.assertFalse([n for n in ready["children"] if n["tag"] == 9696][0]["visible"])
        self.assertEqual(start_page(run.tree("closed.json")), [])

    def test_loading_queues_the_missing_pack_and_draws_normal_loading_and_add_sound_rows(self):
        run = succeeded(self, run_script(self, "\n".join([
            "setting set string download #2", "send isLoad", "step 2",
            "calls calls.jsonl", "tree tree.json", "send isLoad", "step 2", "calls again.jsonl",
        ]) + "\n", files={"data/download.plist": THREE}))
        downloads = [c for c in run.calls("calls.jsonl") if c["method"] == "start_download"]
        self.assertEqual(downloads, [{"method": "start_download", "args": ["pack_1.zip", "1"]}])
        self.assertEqual(methods(run.calls("again.jsonl")).count("start_download"), 1,
                         "a second isLoad starts no second chain")
        shown = texts(run.tree("tree.json"))
        for text in ("Мемы", "Игры", "Идёт загрузка", "Добавить звук"):
            self.assertIn(text, shown)
        self.assertNotIn("Кино", shown)

    def test_screens_of_the_start_page_and_the_menu_on_a_phone_and_a_tablet(self):
        for width, height in ((450, 800), (1536, 2048)):
            size = f"{width}x{height}"
            names = [f"start-waiting-{size}.png", f"start-ready-{size}.png", f"menu-{size}.png"]
            run = succeeded(self, run_script(self, "\n".join([
                f"size {width} {height}", "step 20", f"shot {names[0]}",
                "send isLoad", "step 2", f"shot {names[1]}", ENTER, "step 2", f"shot {names[2]}",
            ]) + "\n", files={"data/download.plist": catalogue(
                [("1", "Мемы"), ("1", "Кино"), ("0", "Животные"), ("1", "Игры")])}))
            for name in names:
                self.assertTrue((run.directory / name).read_bytes().startswith(b"\x89PNG"))
                keep_screenshot(run, name)


if __name__ == "__main__":
    unittest.main()
