"""The sound list through the scripted driver: rows, playback, sharing and unlocking."""
import unittest

from host_driver import PATIENCE, coin_counter, keep_screenshot, nodes, run_script, succeeded


def sound_catalogue(sounds):
    """A download.plist of one ready category holding these (autor, text, picture, sound, id, coin) records."""
    records = "".join(
        f"<key>{j}</key><dict><key>autor</key><string>{autor}</string><key>text</key><string>{text}</string>"
        f"<key>picture</key><string>{picture}</string><key>sound</key><string>{sound}</string>"
        f"<key>id_sound</key><string>{sound_id}</string><key>coin</key><string>{coin}</string></dict>"
        for j, (autor, text, picture, sound, sound_id, coin) in enumerate(sounds))
    return ('<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>0</key><dict>'
            "<key>file_in_device</key><string>1</string><key>name_in_menu</key><string>Мемы</string>"
            "<key>image</key><string>icon_memes.png</string>"
            f"<key>name_sounds</key><dict>{records}</dict></dict></dict></plist>")


def meme(n, coin="0", sound_id=None):
    return (f"Автор {n}", f"Смешной звук номер {n}", f"memes_0{n}.png", f"memes_0{n}.mp3",
            sound_id or str(100 + n), coin)


# free, free at a negative price, priced 30, priced 5, priced 10
FIVE = [meme(1), meme(2, "-5"), meme(3, "30", "12"), meme(4, "5", "15"), meme(5, "10")]


class Screen:
    """Design points of a frame size: the visible area the no-border policy leaves of 480 x 320."""

    def __init__(self, width=450, height=800):
        scale = max(width / 480, height / 320)
        visible_width, visible_height = width / scale, height / scale
        left = (480 - visible_width) / 2
        narrow = int(left) >= 1 and int(visible_width) // int(left) < 2
        self.layout_width = left * 2 + visible_width if narrow else left * 1.3 + visible_width
        self.right = left + visible_width
        self.top = visible_height * 0.87

    def row(self, index, fraction):
        """A point on the centre line of a row of the menu or the list, scrolled to its top, at a
        fraction of the right edge: the rows are a fifth of the view high, the first at the top."""
        return f"{self.right * fraction:.3f} {self.top * (0.9 - 0.2 * index):.3f}"

    def open_category(self, index=0):
        return f"tap {self.row(index, 0.7)}"

    def back_arrow(self):
        return f"tap {self.layout_width * 0.355:.3f} {320 * 0.93:.3f}"


PHONE = Screen()
ENTER = "tap image enter_button_for_preview_page.png"
# the end of loading, the start page's enter button, then the only category
OPEN_LIST = ["send isLoad", "step 2", ENTER, "step 2", "tap text Мемы", "step 2"]
BACK = "tap image arrow_menu_back.png"


def tap_title(n):
    """A tap on the title of FIVE's sound n, which starts or stops it."""
    return f'tap text "Смешной звук номер {n}"'


def layer_children(tree):
    return next(node for node in tree["children"] if node["type"] == "Layer")["children"]


def list_view(tree):
    return nodes(tree, lambda n: n["type"] == "ScrollView")[0]


def list_node(tree, predicate):
    found = [n for n in list_view(tree)["children"] if predicate(n)]
    return found[0] if len(found) == 1 else None


def play_item(tree, row):
    """A playable row's play item: the list's own child tagged with the row index + 770."""
    return list_node(tree, lambda n: n["tag"] == 770 + row and n["type"] == "ImageMenuItem")


def overlay_shown(tree):
    return [n for n in layer_children(tree) if n["z"] == 60][0]["visible"]


def rate_window_open(tree):
    return any(n["tag"] == 1000 for n in layer_children(tree))


def calls_of(run, name, method):
    return [call["args"] for call in run.calls(name) if call["method"] == method]


class SoundListTest(unittest.TestCase):
    def test_a_tap_plays_and_flashes_the_icon_a_second_stops_another_switches_and_starts_offer_the_rate_window(self):
        a = PHONE.row(0, 0.7)  # the first row's title strip: touch phases take a point
        run = succeeded(self, run_script(self, "\n".join(["setting set int monax 3"] + OPEN_LIST + [
            f"touch down {a}", "step 1", f"touch up {a}", "tree pressed.json", "step 1", "tree after.json",
            tap_title(1),  # stops it: not counted
            tap_title(1),  # 2
            tap_title(2),  # 3, a switch to the second: no offer
            "tree switched.json",
            tap_title(2),  # stops it
            tap_title(1),  # 4, from silence at the limit: the offer
            "tree offered.json", "calls calls.jsonl",
        ]) + "\n", files={"data/download.plist": sound_catalogue(FIVE)}))
        self.assertEqual(play_item(run.tree("pressed.json"), 0)["image"], "play_icon_active.png")
        self.assertEqual(play_item(run.tree("after.json"), 0)["image"], "play_icon.png")
        self.assertFalse(rate_window_open(run.tree("switched.json")))
        self.assertTrue(rate_window_open(run.tree("offered.json")))
        names = ["memes_01.mp3"] * 3 + ["memes_02.mp3"] * 2 + ["memes_01.mp3"]
        self.assertEqual(calls_of(run, "calls.jsonl", "flurryCheckEvent"), [[n, n, "Sound"] for n in names])

    def test_a_sound_of_a_downloaded_pack_plays_from_the_writable_directory(self):
        # the shipped catalogue's animals arrive as a pack; with a limit of 2 the second tap offers
        # the window only if the first one played nothing
        row = 'tap text "Мяу! Где моя миска?"'
        run = succeeded(self, run_script(self, "\n".join([
            "auto on", f'await setting string download "#7#4" {PATIENCE}', "setting get string download",
            "setting set int monax 2", "send isLoad", "step 2",
            ENTER, "step 2", "tap text Животные", "step 2", "tree list.json",
            row, row, "tree stopped.json", row, "tree offered.json", "calls calls.jsonl",
        ]) + "\n"))
        self.assertIn("#4", run.lines()[0])
        self.assertTrue(nodes(run.tree("list.json"), lambda n: n["name"] == "animals_01.mp3"))
        self.assertFalse(rate_window_open(run.tree("stopped.json")), "the first tap played the pack's sound")
        self.assertTrue(rate_window_open(run.tree("offered.json")))
        self.assertEqual(calls_of(run, "calls.jsonl", "flurryCheckEvent")[-3:],
                         [["animals_01.mp3", "animals_01.mp3", "Sound"]] * 3)

    def test_the_back_arrow_redraws_the_menu_at_its_top(self):
        run = succeeded(self, run_script(self, "\n".join(OPEN_LIST + [
            tap_title(1), BACK, "step 2", "tree menu.json",
        ]) + "\n", files={"data/download.plist": sound_catalogue(FIVE)}))
        tree = run.tree("menu.json")
        view = list_view(tree)
        self.assertEqual(sorted(n["text"] for n in nodes(view, lambda n: n["type"] == "Label")),
                         ["Добавить звук", "Мемы"])
        self.assertFalse(nodes(view, lambda n: n.get("image") == "play_icon.png"))
        self.assertAlmostEqual(view["offset"], view["size"][1] - view["inner"][1], places=3)
        back, info = [n for n in layer_children(tree) if n["type"] == "Menu" and n["z"] == 3][1:3]
        self.assertEqual((back["visible"], info["visible"]), (False, True))

    def test_sharing_shows_the_overlay_and_blocks_further_shares_until_the_host_reports_the_end(self):
        # the share items look alike and bear their row's name, so they are tapped at their place
        share0, share1 = f"tap {PHONE.row(0, 0.95)}", f"tap {PHONE.row(1, 0.95)}"
        run = succeeded(self, run_script(self, "\n".join(OPEN_LIST + [
            share0, "tree sharing.json", share1, "calls first.jsonl",
            "send compliteRewarded", "step 1", "tree rewarded.json", share1, "calls blocked.jsonl",
            "send compliteShare", "step 1", "tree shared.json",
            "setting set bool video_sharing_apple_and_google true", share1, "calls second.jsonl",
        ]) + "\n", files={"data/download.plist": sound_catalogue(FIVE)}))
        self.assertTrue(overlay_shown(run.tree("sharing.json")))
        self.assertEqual(calls_of(run, "first.jsonl", "share_android"), [["memes_01.png", "memes_01.mp3", 75, 211]])
        self.assertEqual(calls_of(run, "first.jsonl", "flurryCheckEvent"),
                         [["memes_01.mp3", "memes_01.png", "Share"]])
        self.assertIn("Вызов шаринга", run.stderr)
        rewarded = run.tree("rewarded.json")
        self.assertFalse(overlay_shown(rewarded), "the reward hides the overlay")
        self.assertEqual(coin_counter(rewarded)["text"], "50")
        self.assertEqual(run.calls("blocked.jsonl"), run.calls("first.jsonl"),
                         "shares stay blocked until compliteShare")
        self.assertFalse(overlay_shown(run.tree("shared.json")))
        self.assertEqual(calls_of(run, "second.jsonl", "share_android")[1:],
                         [["memes_02.png", "memes_02.mp3", 90, 175]])
        self.assertEqual(calls_of(run, "second.jsonl", "flurryCheckEvent")[1:],
                         [["memes_02.mp3", "memes_02.png", "Share"]])

    def test_unlocking_pays_records_the_id_turns_the_row_playable_and_reports_it(self):
        run = succeeded(self, run_script(self, "\n".join(OPEN_LIST + [
            # a locked row's unlock item is named by its sound's id
            "tap name 12", "tree unlocked.json", "setting get long coins", "setting get string unlock",
            tap_title(3),  # stops it
            "setting set long coins 5", "tap name 15", "setting get string unlock",
            "calls calls.jsonl",
        ]) + "\n", files={"data/download.plist": sound_catalogue(FIVE)}))
        self.assertEqual(run.lines(), ["= coins 0", "= unlock #12", "= unlock #12#15"])
        self.assertEqual(str(run.settings()["unlock"]), "#12#15")
        tree = run.tree("unlocked.json")
        self.assertEqual(coin_counter(tree)["text"], "0")
        play = play_item(tree, 2)
        self.assertEqual((play["name"], play["visible"]), ("memes_03.mp3", True))
        self.assertFalse([n for n in list_view(tree)["children"] if n["type"] == "Label" and n["text"] == "30"
                          and n["visible"]], "the price is gone")
        events = calls_of(run, "calls.jsonl", "flurryCheckEvent")
        self.assertEqual(events, [["Автор 3", "Смешной звук номер 3", "Unlock"],
                                  ["memes_03.mp3", "memes_03.mp3", "Sound"],
                                  ["Автор 4", "Смешной звук номер 4", "Unlock"]])

    def test_too_few_coins_open_the_coins_window_and_change_nothing(self):
        run = succeeded(self, run_script(self, "\n".join(["setting set long coins 29"] + OPEN_LIST + [
            "tap name 12", "tree tree.json", "setting get long coins", "setting get string unlock",
            "calls calls.jsonl",
        ]) + "\n", files={"data/download.plist": sound_catalogue(FIVE)}))
        self.assertEqual(run.lines(), ["= coins 29", "= unlock "])
        coins_window = [n for n in layer_children(run.tree("tree.json")) if n["z"] == 50 and n["type"] == "Node"][0]
        self.assertTrue(coins_window["children"], "the coins window is open")
        self.assertEqual(calls_of(run, "calls.jsonl", "flurryCheckEvent"), [])

    def test_screens_of_free_locked_and_unlocked_rows_on_a_phone_and_a_tablet(self):
        for width, height in ((450, 800), (1536, 2048)):
            screen = Screen(width, height)
            name = f"sound-list-{width}x{height}.png"
            run = succeeded(self, run_script(self, "\n".join([
                f"size {width} {height}", "send isLoad", "step 2", ENTER, "step 2",
                screen.open_category(), "step 2", f"tap {screen.row(3, 0.9)}", f"tap {screen.row(3, 0.7)}",
                screen.back_arrow(), "step 2", screen.open_category(), "step 10", f"shot {name}", "tree tree.json",
            ]) + "\n", files={"data/download.plist": sound_catalogue(FIVE)}))
            view = list_view(run.tree("tree.json"))
            prices = sorted(n["text"] for n in view["children"] if n["type"] == "Label" and n["name"])
            self.assertEqual(prices, ["10", "30"], "rows 2 and 4 locked, row 3 unlocked and built playable")
            self.assertEqual(len([n for n in view["children"] if n["type"] == "ImageMenuItem"]), 3)
            self.assertTrue((run.directory / name).read_bytes().startswith(b"\x89PNG"))
            keep_screenshot(run, name)


if __name__ == "__main__":
    unittest.main()
