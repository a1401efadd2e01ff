"""The four windows through the scripted driver: what they show, what they ask of the host, and
how they close, on a 450 x 800 phone over the menu after loading.

Where each element sits is worked out from the panels' sizes (panel centred at (240, 160),
elements at fractions of the panel) and checked against the tree. The flows tap buttons by their
text or image; they tap at a point only where the place is what counts: outside a panel, on its
bare part, or on a button that a window covers.
"""
import unittest

from host_driver import catalogue, coin_counter, keep_screenshot, methods, nodes, run_script, succeeded

MENU = catalogue([("1", "Мемы"), ("1", "Кино"), ("1", "Игры"), ("1", "Животные")])
# one ready category holding one free sound that ships with the app
ONE_SOUND = (
    '<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>0</key><dict>'
    "<key>name_in_menu</key><string>Мемы</string><key>image</key><string>icon_memes.png</string>"
    "<key>file_in_device</key><string>1</string><key>name_sounds</key><dict><key>0</key><dict>"
    "<key>autor</key><string>Кеша Стример</string><key>text</key><string>Ну всё, я пошёл!</string>"
    "<key>picture</key><string>memes_01.png</string><key>sound</key><string>memes_01.mp3</string>"
    "<key>id_sound</key><string>101</string><key>coin</key><string>0</string></dict></dict>"
    "</dict></dict></plist>")

STORE_PAGE = "https://store.soundboard.example/store/apps/details?id=app.soundboard.desktop"
ADD_SOUND_ADDRESS = "sounds@soundboard.example"
RIGHTS_ADDRESS = "rights@soundboard.example"

ON_MENU = ["send isLoad", "step 2", "tap image enter_button_for_preview_page.png", "step 2"]
# starts or stops ONE_SOUND's sound once its category is open
TAP_SOUND = 'tap text "Ну всё, я пошёл!"'
PLAY_ONE_SOUND = ["tap text Мемы", "step 2", TAP_SOUND, "step 2"]
OPEN_COINS = 'tap name "Получить монеты"'
OUTSIDE = (240, 30)
PANEL_MIDDLE = (240, 160)
# the info button, tapped at its place where a window covers it
INFO_BUTTON = (170.4, 297.6)
# coins panel 160 x 123.3 from (160, 98.4): the watch button at (0.8, 0.71) of it, the close button
# centred 5 points inside the upper-right corner
WATCH = (288, 185.9)
COINS_CLOSE = (315, 216.6)
COINS_BARE_PANEL = (240, 120)
# add-sound panel 160 x 158.4 from (160, 80.8): the add button at (0.5, 0.53), the warning button
# right-aligned at (0.9, 0.1), 38 points wide
ADD_BUTTON = (240, 164.8)
WARNING = (285, 96.6)
# tutorial panel 160 x 151.2 from (160, 84.4): the done button at (0.5, 0.1)
DONE = (240, 99.5)
# rate panel 160 x 228.8 from (160, 45.6): the rate button at (0.5, 0.1)
RATE_BUTTON = (240, 68.5)
# the menu's fifth row, the add-sound row: its arrow, one of five alike
ADD_ROW_ARROW = (313.5, 27.8)

STEPS = ["1. Нажмите на иконку напротив\nлюбого звукового сообщения.",
         "2. В появившемся окне\nвыберите раздел \"еще\".",
         "3. Выберите используемые\nВами мессенджеры."]


def tap(point):
    return f"tap {point[0]} {point[1]}"


def layer(tree):
    return next(node for node in tree["children"] if node["type"] == "Layer")


def container(tree, z, tag=None):
    """The window container among the scene layer's children: a plain node at that z (and tag)."""
    found = [node for node in layer(tree)["children"]
             if node["type"] == "Node" and node["z"] == z and (tag is None or node["tag"] == tag)]
    return found[0] if found else None


def coins_window(tree):
    # the coins container is the first plain node at z 50; the loading overlay sits at 60
    return container(tree, 50, -1)


def showing(tree, what):
    """The nodes showing this text or image."""
    return nodes(tree, lambda n: n.get("text") == what or n.get("image") == what)


def texts(tree):
    return [node["text"] for node in nodes(tree, lambda n: n["type"] == "Label")]


def mails(calls):
    return [call["args"] for call in calls if call["method"] == "sendMailMessage"]


class WindowsTest(unittest.TestCase):
    def assertOn(self, tree, what, point):
        boxes = [node["box"] for node in showing(tree, what)]
        self.assertEqual(len(boxes), 1, what)
        x, y, w, h = boxes[0]
        self.assertTrue(x <= point[0] <= x + w and y <= point[1] <= y + h, f"{point} misses {what} at {boxes[0]}")

    def assertOff(self, tree, panel_image, point):
        x, y, w, h = showing(tree, panel_image)[0]["box"]
        self.assertFalse(x <= point[0] <= x + w and y <= point[1] <= y + h, f"{point} is on the panel")

    def test_the_coins_window_offers_addCoin_asks_for_a_video_per_tap_and_the_rewards_reach_the_counter(self):
        run = succeeded(self, run_script(self, "\n".join(ON_MENU + [
            OPEN_COINS, "step 2", "tree open.json", "shot windows-coins.png",
            tap(COINS_BARE_PANEL), "tap text Смотреть", "tap text Смотреть", "step 1", "calls calls.jsonl",
            "send compliteRewarded", "send compliteRewarded", "step 1", "tree rewarded.json",
            "tap image close_button.png", "step 1", "tree closed.json",
            "setting set int addCoin 0", OPEN_COINS, "step 1", "tree zero.json",
            tap(INFO_BUTTON), "step 1", "tree below.json",
        ]) + "\n", files={"data/download.plist": MENU}))
        keep_screenshot(run, "windows-coins.png")
        opened = run.tree("open.json")
        window = coins_window(opened)
        self.assertIn("20 бесплатно", texts(window))
        self.assertOn(window, "window_button.png", WATCH)
        self.assertOn(window, "close_button.png", COINS_CLOSE)
        self.assertOn(window, "window_merged.png", COINS_BARE_PANEL)
        self.assertOn(opened, "info_button.png", INFO_BUTTON)
        self.assertOff(window, "window_merged.png", OUTSIDE)
        self.assertEqual(methods(run.calls("calls.jsonl")).count("showVideo"), 2)

        rewarded = run.tree("rewarded.json")
        self.assertEqual(coin_counter(rewarded)["text"], "70", "30 and twice the 20 of addCoin")
        self.assertIn("20 бесплатно", texts(coins_window(rewarded)), "the panel tap and the rewards leave it open")
        closed = coins_window(run.tree("closed.json"))
        self.assertEqual((closed["z"], closed["children"]), (50, []), "still attached, empty")
        self.assertIn("0 бесплатно", texts(coins_window(run.tree("zero.json"))))
        below = run.tree("below.json")
        self.assertEqual(coins_window(below)["children"], [], "the tap on the info button closed the window")
        self.assertIsNone(container(below, 999, 555), "and did not reach the info button")

    def test_the_add_sound_window_hands_each_address_to_the_host_and_is_the_same_from_the_menus_last_row(self):
        run = succeeded(self, run_script(self, "\n".join(ON_MENU + [
            "tree menu.json", "tap image info_button.png", "step 1", "tree info.json", "shot windows-add-sound.png",
            "tap image add_sound_button.png", "tap image warning.png", "tap image warning.png",
            "tap image add_sound_button.png", "step 1", "calls calls.jsonl",
            tap(OUTSIDE), "step 1", "tree closed.json",
            tap(ADD_ROW_ARROW), "step 1", "tree row.json",
        ]) + "\n", files={"data/download.plist": MENU}))
        keep_screenshot(run, "windows-add-sound.png")
        self.assertIsNone(container(run.tree("menu.json"), 50, 2587), "with my_tar the enter button shows no tutorial")
        add_row = nodes(run.tree("menu.json"), lambda n: n["type"] == "Button" and n["tag"] == 4
                        and n["image"] == "arrow_right.png")
        self.assertEqual(len(add_row), 1)
        self.assertOn(add_row[0], "arrow_right.png", ADD_ROW_ARROW)
        info = run.tree("info.json")
        window = container(info, 999, 555)
        self.assertIsNotNone(window)
        self.assertIs(layer(info)["children"][-1], window, "drawn above everything")
        self.assertOn(window, "add_sound_button.png", ADD_BUTTON)
        self.assertOn(window, "warning.png", WARNING)
        self.assertOff(window, "add_sound_window_an.png", OUTSIDE)
        self.assertEqual(mails(run.calls("calls.jsonl")),
                         [[ADD_SOUND_ADDRESS], [RIGHTS_ADDRESS], [RIGHTS_ADDRESS], [ADD_SOUND_ADDRESS]])
        self.assertIsNone(container(run.tree("closed.json"), 999, 555), "a tap outside closes it")
        self.assertEqual(container(run.tree("row.json"), 999, 555), window)

    def test_the_tutorial_turns_three_pages_and_its_end_is_recorded_in_the_settings_file(self):
        shots = [f"windows-tutorial-{page}.png" for page in (1, 2, 3)]
        run = succeeded(self, run_script(self, "\n".join(["setting set bool my_tar false"] + ON_MENU + [
            "tree page1.json", f"shot {shots[0]}", tap(PANEL_MIDDLE), "step 1", "tree page2.json", f"shot {shots[1]}",
            tap(OUTSIDE), "step 1", "tree page3.json", f"shot {shots[2]}",
            "tap image info_window_btn_1.png", "step 1", "tree closed.json", "setting get bool start",
        ]) + "\n", files={"data/download.plist": MENU}))
        for shot in shots:
            keep_screenshot(run, shot)
        for page, step in enumerate(STEPS, 1):
            tree = run.tree(f"page{page}.json")
            self.assertEqual([n for n in layer(tree)["children"] if n["z"] == 99], [], "the start page is gone")
            window = container(tree, 50, 2587)
            self.assertIsNotNone(window, f"page {page}")
            self.assertIn(step, texts(window))
            self.assertEqual(len(showing(window, f"info_window_screen_{page}.png")), 1)
            self.assertEqual(len(showing(window, "info_window_btn_1.png")), 1 if page == 3 else 0)
        page3 = container(run.tree("page3.json"), 50, 2587)
        self.assertOn(page3, "info_window_btn_1.png", DONE)
        self.assertOn(page3, "info_window.png", PANEL_MIDDLE)
        self.assertOff(page3, "info_window.png", OUTSIDE)
        self.assertIsNone(container(run.tree("closed.json"), 50, 2587))
        self.assertEqual(run.lines(), ["= start true"])
        self.assertEqual(str(run.settings()["start"]), "1")

    def test_once_the_tutorial_is_done_the_enter_button_only_closes_the_start_page_but_info_opens_page_one(self):
        run = succeeded(self, run_script(self, "\n".join(
            ["setting set bool my_tar false", "setting set bool start true"] + ON_MENU + [
                "tree entered.json", "tap image info_button.png", "step 1", "tree info.json",
            ]) + "\n", files={"data/download.plist": MENU}))
        self.assertIsNone(container(run.tree("entered.json"), 50, 2587))
        self.assertIn(STEPS[0], texts(container(run.tree("info.json"), 50, 2587)))

    def rate_run(self, before, after_opening):
        """Opens the category and plays its sound from silence with monax 0, which offers the rate
        window; `before` runs first, `after_opening` once the window is open."""
        script = ["setting set int monax 0"] + before + ON_MENU + PLAY_ONE_SOUND + ["tree open.json"] + after_opening
        run = succeeded(self, run_script(self, "\n".join(script) + "\n", files={"data/download.plist": ONE_SOUND}))
        self.assertIsNotNone(container(run.tree("open.json"), 50, 1000), "playback offered the rate window")
        return run

    def test_rating_ends_the_offers_opens_the_store_page_and_closes_the_window(self):
        run = self.rate_run([], ["shot windows-rate.png", tap(OUTSIDE), tap(PANEL_MIDDLE), tap(INFO_BUTTON), "step 1",
                                 "tree still.json", "tap text Оценить", "step 1", "tree rated.json",
                                 "calls calls.jsonl", "setting get bool show", "setting get long coins"])
        keep_screenshot(run, "windows-rate.png")
        window = container(run.tree("open.json"), 50, 1000)
        self.assertEqual(len(showing(window, "mem_monax_2.png")), 1, "store is true at first run")
        self.assertOff(window, "window_estimate_app.png", OUTSIDE)
        self.assertOn(window, "window_estimate_app.png", PANEL_MIDDLE)
        self.assertOn(window, "window_button.png", RATE_BUTTON)
        still = run.tree("still.json")
        self.assertEqual(container(still, 50, 1000), window, "taps outside and on the panel do nothing")
        self.assertIsNone(container(still, 999, 555), "the info button below took nothing")
        self.assertIsNone(container(run.tree("rated.json"), 50, 1000))
        self.assertEqual([c["args"] for c in run.calls("calls.jsonl") if c["method"] == "openURLС"], [[STORE_PAGE]])
        self.assertEqual(run.lines(), ["= show false", "= coins 30"])
        self.assertEqual(str(run.settings()["show"]), "0")

    def test_rating_without_store_pays_five_coins_and_the_close_button_leaves_the_offers_on(self):
        rated = self.rate_run(["setting set bool store false"],
                              ["tap text Оценить", "step 1", "tree rated.json", "setting get long coins"])
        self.assertEqual(len(showing(container(rated.tree("open.json"), 50, 1000), "mem_monax_1.png")), 1)
        self.assertEqual(coin_counter(rated.tree("rated.json"))["text"], "35")
        self.assertEqual(rated.lines(), ["= coins 35"])
        closed = self.rate_run([], ["tap image close_button.png", "step 1", "tree closed.json", "calls calls.jsonl",
                                    "setting get bool show"])
        self.assertIsNone(container(closed.tree("closed.json"), 50, 1000))
        self.assertNotIn("openURLС", methods(closed.calls("calls.jsonl")))
        self.assertEqual(closed.lines(), ["= show true"])


if __name__ == "__main__":
    unittest.main()
