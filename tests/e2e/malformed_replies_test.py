"""Replies no client should have to read (a redirect to no address, a length past any number): the
host ends the transfer as failed, the app hears of it and goes on."""
import socket
import threading
import unittest

from host_driver import PATIENCE, PackServer, catalogue, failing, pack, requests, run_script, succeeded

NO_PACKS = catalogue([("1", "Мемы")])
ONE_PACK = catalogue([("1", "Мемы"), ("0", "Пакет")])

# what is wrong, the head of the reply
REPLIES = {
    "a redirect to an address with spaces": b"HTTP/1.1 302 Found\r\nLocation: http://a b/c d\r\nContent-Length: 0\r\n\r\n",
    "a redirect to an address left open": b"HTTP/1.1 302 Found\r\nLocation: http://[::1\r\nContent-Length: 0\r\n\r\n",
    "a length past any number": b"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nbody",
}


class RawServer:
    """A server on 127.0.0.1 that answers every request with the same bytes, then closes."""

    def __init__(self, test, reply):
        self.socket = socket.create_server(("127.0.0.1", 0))
        test.addCleanup(self.socket.close)
        threading.Thread(target=self._serve, args=(reply,), daemon=True).start()
        self.base = f"http://127.0.0.1:{self.socket.getsockname()[1]}/"

    def _serve(self, reply):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return  # closed at the end of the test
            with connection:
                connection.recv(65536)
                connection.sendall(reply)


class MalformedReplyTest(unittest.TestCase):
    def test_a_pack_whose_reply_cannot_be_read_fails_with_its_cause_and_is_asked_for_again(self):
        for case, reply in REPLIES.items():
            with self.subTest(case):
                server = RawServer(self, reply)
                run = succeeded(self, run_script(self, failing(), files={
                    "data/download.plist": ONE_PACK,
                    "data/host.properties": f"packs.base={server.base}\npacks.timeout.seconds=5\n",
                }))
                self.assertEqual(run.lines(), ["= download "])
                self.assertIn("host: pack pack_1.zip failed: the server's answer could not be read: ", run.stderr)
                self.assertEqual(len(requests(run, "calls.jsonl")), 2)
                self.assertFalse([p for p in run.data.iterdir() if p.name.startswith(".pack-")])

    def test_a_remote_catalogue_whose_reply_cannot_be_read_leaves_the_players_and_loading_ends(self):
        for case, reply in REPLIES.items():
            with self.subTest(case):
                server = RawServer(self, reply)
                # the end of loading asks for the connection
                run = succeeded(self, run_script(self, f"auto on\nawait call getInternetConnect 1 {PATIENCE}\n", files={
                    "data/download.plist": NO_PACKS,
                    "data/host.properties": f"catalogue.url={server.base}catalogue\ncatalogue.timeout.seconds=5\n",
                }))
                self.assertIn("not copied, going on with the one there is: the server's answer could not be read",
                              run.stderr)
                self.assertEqual((run.data / "download.plist").read_text(encoding="utf-8"), NO_PACKS)
                self.assertFalse([p for p in run.data.iterdir() if p.name.endswith(".part")])

    def test_a_remote_catalogue_that_is_none_leaves_the_players_whole(self):
        whole = catalogue([("1", "Мемы"), ("1", "Кино")]).encode()
        # the length the reply declares, its body
        replies = {
            "a portal's page": (None, b"<html><body>Sign in to use this network</body></html>"),
            "an empty body": (None, b""),
            "a catalogue cut short": (None, whole[: len(whole) // 2]),
            "a catalogue cut short of the length it declares": (len(whole), whole[: len(whole) // 2]),
            "a property list with no category 0": (None, b'<?xml version="1.0"?><plist version="1.0"><dict/></plist>'),
        }
        for case, (length, body) in replies.items():
            with self.subTest(case):
                head = b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % (len(body) if length is None else length)
                server = RawServer(self, head + body)
                run = succeeded(self, run_script(self, f"auto on\nawait call getInternetConnect 1 {PATIENCE}\n", files={
                    "data/download.plist": NO_PACKS,
                    "data/host.properties": f"catalogue.url={server.base}catalogue\ncatalogue.timeout.seconds=5\n",
                }))
                self.assertIn("not copied, going on with the one there is: ", run.stderr)
                self.assertEqual((run.data / "download.plist").read_text(encoding="utf-8"), NO_PACKS)
                self.assertFalse([p for p in run.data.iterdir() if p.name.endswith(".part")])

    def test_an_archive_name_with_a_colon_is_a_file_of_the_pack_server_and_arrives(self):
        server = PackServer(self)
        (server.folder / "x:pack_1.zip").write_bytes(pack([("p_01.mp3", b"sound")]))
        run = succeeded(self, run_script(self, f'auto on\nawait setting string download "#1" {PATIENCE}\n', files={
            "data/download.plist": ONE_PACK.replace("pack_1.zip", "x:pack_1.zip"),
            "data/host.properties": f"packs.base={server.base}\n",
        }))
        self.assertEqual((run.data / "p_01.mp3").read_bytes(), b"sound")


if __name__ == "__main__":
    unittest.main()
