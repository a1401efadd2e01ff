"""Runs the desktop host headless on a script in a fresh directory and reads back what it left.

The launcher's path comes from $SOUNDBOARD_HOST (CTest passes it). Scripts run with the fresh
directory as the current one, so their relative FILE paths land there; the app's writable
directory is its "data" folder.
"""
import fcntl
import http.client
import http.server
import io
import json
import os
import plistlib
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import warnings
import zipfile
from pathlib import Path

# a guard against a hung host, not a measurement
HANG_SECONDS = 600
# the file a running app locks in its writable directory
LOCK = ".lock"
# how long a script awaits what it means: reached only by a real fault, however busy the machine
PATIENCE = 60


class Run:
    def __init__(self, completed, directory):
        self.returncode = completed.returncode
        self.stdout = completed.stdout
        self.stderr = completed.stderr
        self.directory = directory
        self.data = directory / "data"

    def lines(self):
        return self.stdout.splitlines()

    def calls(self, name):
        with open(self.directory / name, encoding="utf-8") as file:
            return [json.loads(line) for line in file]

    def tree(self, name):
        with open(self.directory / name, encoding="utf-8") as file:
            return json.load(file)

    def settings(self):
        with open(self.data / "gameSettings.plist", "rb") as file:
            return plistlib.load(file)

    def data_names(self):
        """The names in the writable directory, sorted, but the lock every app holds there."""
        return sorted(p.name for p in self.data.iterdir() if p.name != LOCK)

    def data_files(self):
        """Every file of the writable directory, by its relative path, with its bytes, but the lock."""
        return {path.relative_to(self.data).as_posix(): path.read_bytes()
                for path in sorted(self.data.rglob("*")) if path.is_file() and path.name != LOCK}


def launcher(test):
    host = os.environ.get("SOUNDBOARD_HOST")
    if not host:
        test.skipTest("SOUNDBOARD_HOST names no launcher (run these through ctest)")
    return host


def run_script(test, text, files=None, host=None, env=None, directory=None, args=()):
    """Runs `text` as the script; `files` maps paths in the directory to contents written first.

    `host` is another launcher than the build's, `env` the environment it runs in. `directory` is
    an earlier run's, to start the app again on what it left (a player who comes back). `args`
    go on the host's command line after the script's.
    """
    host = host or launcher(test)
    if directory is None:
        temporary = tempfile.TemporaryDirectory(prefix="soundboard-e2e-")
        test.addCleanup(temporary.cleanup)
        directory = Path(temporary.name)
    for name, content in (files or {}).items():
        (directory / name).parent.mkdir(parents=True, exist_ok=True)
        (directory / name).write_text(content, encoding="utf-8")
    (directory / "test.script").write_text(text, encoding="utf-8")
    completed = subprocess.run(
        [host, "--headless", "--data", str(directory / "data"), "--script", "test.script", *args],
        cwd=directory, env=env, capture_output=True, text=True, encoding="utf-8", timeout=HANG_SECONDS)
    return Run(completed, directory)


def succeeded(test, run):
    test.assertEqual(run.returncode, 0, run.stderr)
    return run


def failing(times=1):
    """A script that lets the host answer until the one pack's download has failed `times` times,
    then only records what the app asks: the request after the last failure shows that the app asks
    again, and no transfer is left running when the script ends. It prints the download setting
    and writes calls.jsonl."""
    return (f"auto on\nawait callback downloadEr {times} {PATIENCE}\nauto off\n"
            f"await call start_download {times + 1} {PATIENCE}\nsetting get string download\ncalls calls.jsonl\n")


def methods(calls):
    return [call["method"] for call in calls]


def requests(run, name):
    """The arguments of every start_download call in the calls file `name`."""
    return [call["args"] for call in run.calls(name) if call["method"] == "start_download"]


def coin_counter(tree):
    """The coin counter: the Label at z 3 with font size 7 among the HelloWorld layer's children."""
    layer = next(node for node in tree["children"] if node["type"] == "Layer")
    labels = [node for node in layer["children"]
              if node["type"] == "Label" and node["z"] == 3 and node["fontSize"] == 7]
    assert len(labels) == 1, f"one coin counter expected, found {labels}"
    return labels[0]


def keep_screenshot(run, name):
    """Copies a shot the script took to the build's screenshots folder, for a person to look at."""
    folder = os.environ.get("SOUNDBOARD_SCREENSHOT_DIR")
    if folder:
        Path(folder).mkdir(parents=True, exist_ok=True)
        (Path(folder) / name).write_bytes((run.directory / name).read_bytes())


def nodes(tree, predicate):
    """Every node of the tree, the root included, for which the predicate holds, in draw order."""
    found = [tree] if predicate(tree) else []
    for child in tree["children"]:
        found += nodes(child, predicate)
    return found


def catalogue(categories):
    """A download.plist of (file_in_device, name) categories, each with an archive and no sounds."""
    entries = "".join(
        f"<key>{i}</key><dict><key>file_in_device</key><string>{ready}</string>"
        f"<key>name_in_menu</key><string>{name}</string><key>image</key><string>icon_memes.png</string>"
        f"<key>archive</key><string>pack_{i}.zip</string><key>name_sounds</key><dict/></dict>"
        for i, (ready, name) in enumerate(categories))
    return f'<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>{entries}</dict></plist>'


def pack(entries, link=None):
    """A zip of (name, bytes) entries, stored, with one more entry marked as a symbolic link when
    `link` is given. A ZipInfo in place of a name sets its own compression."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive, warnings.catch_warnings():
        warnings.simplefilter("ignore")  # hostile packs repeat names on purpose
        for name, content in entries:
            archive.writestr(name, content)
        if link:
            info = zipfile.ZipInfo(link)
            info.create_system = 3
            info.external_attr = 0o120777 << 16
            archive.writestr(info, "/etc/passwd")
    return out.getvalue()


class PackServer:
    """Python's own HTTP server on 127.0.0.1, for the length of a test. It serves a folder; under
    /stall, /cut and /trickle it sends the headers of a 100 kB body and 10 bytes, then sends
    nothing more, closes the connection, or sends a byte a second."""

    def __init__(self, test):
        self.folder = Path(test.enterContext(tempfile.TemporaryDirectory()))
        stopping = threading.Event()
        folder = str(self.folder)

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args):
                super().__init__(*args, directory=folder)

            def log_message(self, *args):
                pass

            def do_GET(self):
                if self.path not in ("/stall", "/cut", "/trickle"):
                    return super().do_GET()
                self.send_response(200)
                self.send_header("Content-Length", "100000")
                self.end_headers()
                self.wfile.write(b"0123456789")
                self.wfile.flush()
                try:
                    while self.path != "/cut" and not stopping.wait(1):
                        if self.path == "/trickle":
                            self.wfile.write(b"x")
                            self.wfile.flush()
                except OSError:
                    pass  # the host gave up

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        test.addCleanup(self.server.server_close)
        test.addCleanup(self.server.shutdown)
        test.addCleanup(stopping.set)
        self.base = f"http://127.0.0.1:{self.server.server_port}/"


class AnswerServer:
    """An HTTP server on 127.0.0.1 that answers its requests in turn with the bodies given (None:
    404), the last one for every request after; `served` records each status it sent."""

    def __init__(self, test, answers):
        self.served = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                body = answers[min(len(server.served), len(answers) - 1)]
                server.served.append(404 if body is None else 200)
                self.send_response(server.served[-1])
                self.send_header("Content-Length", str(len(body or b"")))
                self.end_headers()
                self.wfile.write(body or b"")

        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.http.serve_forever, daemon=True).start()
        test.addCleanup(self.http.server_close)
        test.addCleanup(self.http.shutdown)
        self.base = f"http://127.0.0.1:{self.http.server_port}/"


def demo_packs(test):
    """The folder of the zips this build made of the demo packs ($SOUNDBOARD_PACKS, which CTest passes)."""
    folder = os.environ.get("SOUNDBOARD_PACKS")
    if not folder or not list(Path(folder).glob("*.zip")):
        test.skipTest("SOUNDBOARD_PACKS names no folder of built packs (run these through ctest)")
    return Path(folder)


def demo_content(test):
    """The build's demo content folder ($SOUNDBOARD_CONTENT, which CTest passes): real clips and pictures."""
    folder = os.environ.get("SOUNDBOARD_CONTENT")
    if not folder or not (Path(folder) / "all.plist").is_file():
        test.skipTest("SOUNDBOARD_CONTENT names no content folder (run these through ctest)")
    return Path(folder)


def checker(test):
    """The checker's path ($SOUNDBOARD_CHECK, which CTest passes)."""
    path = os.environ.get("SOUNDBOARD_CHECK")
    if not path:
        test.skipTest("SOUNDBOARD_CHECK names no checker (run these through ctest)")
    return path


def free_port():
    """A port on 127.0.0.1 that nothing listened on a moment ago."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


NGINX_LOG_FORMAT = ('{"request":"$request","status":$status,"bytes":$body_bytes_sent,"range":"$http_range",'
                    '"if_range":"$http_if_range","if_none_match":"$http_if_none_match",'
                    '"if_modified_since":"$http_if_modified_since","etag":"$sent_http_etag",'
                    '"last_modified":"$sent_http_last_modified"}')


class Nginx:
    """A real nginx for the length of a test, run as the user the test runs as, in the foreground, on
    a free port of 127.0.0.1, with its configuration, pid, logs and temporary folders in a temporary
    folder of its own. It serves the folder `site`, which the test fills. `requests()` reads its
    access log: for each request its line, status and body bytes sent, the range and condition
    headers it came with, and the validators the answer carried."""

    def __init__(self, test):
        binary = shutil.which("nginx") or shutil.which("nginx", path="/usr/sbin:/usr/local/sbin")
        if not binary:
            test.skipTest("nginx is not installed (Debian's package nginx; scripts/setup installs it)")
        self.folder = Path(test.enterContext(tempfile.TemporaryDirectory(prefix="soundboard-nginx-")))
        self.site = self.folder / "site"
        self.site.mkdir()
        self.access_log = self.folder / "access.log"
        # a port taken between the probe and nginx's bind makes nginx exit: another is tried
        for _ in range(5):
            self.port = free_port()
            self.process = self._start(binary)
            if self._listening():
                break
        else:
            test.fail(f"nginx did not start: {(self.folder / 'error.log').read_text(errors='replace')}")
        test.addCleanup(self._stop)
        self.base = f"http://127.0.0.1:{self.port}/"

    def _start(self, binary):
        folder = self.folder
        # run as root, nginx would hand its workers to nobody, who may not read the site
        user = "user root root;\n" if os.geteuid() == 0 else ""
        temporary = "".join(f"    {kind}_temp_path {folder / kind};\n"
                            for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
        (folder / "nginx.conf").write_text(
            f"daemon off;\n{user}worker_processes 1;\npid {folder / 'nginx.pid'};\n"
            f"error_log {folder / 'error.log'} notice;\n"
            "events { worker_connections 512; }\n"
            "http {\n"
            "    types { application/zip zip; application/xml plist; }\n"
            "    default_type application/octet-stream;\n"
            f"    log_format requests escape=json '{NGINX_LOG_FORMAT}';\n"
            f"    access_log {self.access_log} requests;\n"
            f"{temporary}"
            f"    server {{ listen 127.0.0.1:{self.port}; root {self.site}; }}\n"
            "}\n", encoding="utf-8")
        output = open(folder / "nginx.out", "wb")
        try:
            return subprocess.Popen([binary, "-p", f"{folder}/", "-e", str(folder / "error.log"),
                                     "-c", str(folder / "nginx.conf")],
                                    stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
        finally:
            output.close()

    # until it accepts a connection (True) or has exited (False)
    def _listening(self):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and self.process.poll() is None:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return True
            except OSError:
                time.sleep(0.05)
        self._stop()
        return False

    def _stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(PATIENCE)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def requests(self, path=None):
        """The access log's records, of the requests for `path` alone when given ("/pack_1.zip")."""
        if not self.access_log.exists():
            return []
        records = [json.loads(line) for line in self.access_log.read_text(encoding="utf-8").splitlines() if line]
        return [r for r in records if path is None or r["request"].split(" ")[1] == path]


# the headers that belong to one connection, not to the request or the answer
HOP_BY_HOP = {"connection", "keep-alive", "proxy-connection", "transfer-encoding", "te", "trailer", "upgrade",
              "http2-settings"}


class CuttingProxy:
    """An HTTP proxy on 127.0.0.1 in front of the server at `origin` that passes each request on and
    each answer back, except the first 200 answer to a path ending in `suffix`: of that one it sends
    the head and the first half of the body, then closes the connection. `cut` is the number of body
    bytes it let through then (None before); `on_cut`, when given, runs just before it closes."""

    def __init__(self, test, origin, suffix=".zip", on_cut=None):
        self.cut = None
        proxy = self
        port = int(origin.rstrip("/").rsplit(":", 1)[1])

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_GET(self):
                upstream = http.client.HTTPConnection("127.0.0.1", port, timeout=PATIENCE)
                try:
                    upstream.request("GET", self.path, headers={
                        name: value for name, value in self.headers.items() if name.lower() not in HOP_BY_HOP})
                    answer = upstream.getresponse()
                    body = answer.read()
                finally:
                    upstream.close()
                cutting = proxy.cut is None and answer.status == 200 and self.path.endswith(suffix)
                self.send_response_only(answer.status, answer.reason)
                for name, value in answer.getheaders():
                    if name.lower() not in HOP_BY_HOP:
                        self.send_header(name, value)
                self.end_headers()
                if not cutting:
                    self.wfile.write(body)
                    return
                proxy.cut = len(body) // 2
                self.wfile.write(body[:proxy.cut])
                if on_cut:
                    on_cut()
                self.close_connection = True

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        test.addCleanup(self.server.server_close)
        test.addCleanup(self.server.shutdown)
        self.base = f"http://127.0.0.1:{self.server.server_port}/"


def trained_archive(cache):
    """The class archive an installed launcher trains in the cache folder `cache` when its copy has
    none, once the training that launcher started has ended (it holds the lock until then); None
    when it made none."""
    archive = Path(cache) / "soundboard" / "desktop_host.jsa"
    lock = Path(f"{archive}.lock")
    if not lock.exists():
        return None
    deadline = time.monotonic() + HANG_SECONDS
    with lock.open("a") as held:
        while True:
            try:
                fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() > deadline:
                    raise TimeoutError(f"the class archive's training still holds {lock}")
                time.sleep(0.1)
    return archive if archive.is_file() else None
