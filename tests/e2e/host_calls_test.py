"""What the app asks of its host, and what the host's callbacks do, seen through the scripted driver."""
import unittest

from host_driver import coin_counter, methods, run_script, succeeded


class HostCallsTest(unittest.TestCase):
    def test_the_first_host_call_is_getSetting_and_unanswered_it_stays_alone(self):
        run = succeeded(self, run_script(self, "step 30\ncalls calls.jsonl\n"))
        self.assertEqual(run.calls("calls.jsonl"), [{"method": "getSetting", "args": []}])

    def test_isLoad_leads_to_a_getInternetConnect_call(self):
        run = succeeded(self, run_script(self, "step 1\ncalls before.jsonl\nsend isLoad\nstep 1\ncalls after.jsonl\n"))
        self.assertNotIn("getInternetConnect", methods(run.calls("before.jsonl")))
        self.assertIn({"method": "getInternetConnect", "args": []}, run.calls("after.jsonl"))

    def test_a_reward_adds_addCoin_to_coins_in_the_counter_the_store_and_the_file(self):
        run = succeeded(self, run_script(self, "\n".join([
            "setting set long coins 30",
            "setting set int addCoin 20",
            "send compliteRewarded",
            "step 1",
            "tree tree.json",
            "setting get long coins",
        ]) + "\n"))
        self.assertEqual(coin_counter(run.tree("tree.json"))["text"], "50")
        self.assertEqual(run.lines(), ["= coins 50"])
        self.assertEqual(str(run.settings()["coins"]), "50")


if __name__ == "__main__":
    unittest.main()
