"""A small client of the W3C WebDriver protocol over HTTP, for chromium-driver and
headless Chromium: the few commands the page's tests use, and the processes they need
(the driver, and the site's server, scripts/serve-web)."""

import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

# A WebDriver element reference's key in the protocol's JSON.
ELEMENT_KEY = "element-6066-11e4-a52e-4f735466cecf"


class WebDriverError(Exception):
    pass


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for(condition, timeout, what, interval=0.05):
    """Polls condition() until it returns something true, which is returned; raises
    AssertionError naming `what` (a text, or a function that makes it then) after
    `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            text = what() if callable(what) else what
            raise AssertionError("timed out after %g s waiting for %s" % (timeout, text))
        time.sleep(interval)


def chromium_arguments(profile_dir):
    """Headless Chromium that stays off the network (it hangs on a closed one
    otherwise), with a fresh profile; the sandbox cannot run as root."""
    arguments = [
        "--headless",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--user-data-dir=" + profile_dir,
        "--window-size=1000,800",
    ]
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")
    return arguments


class Process:
    """A child process with its output in a file, ended by its own id."""

    def __init__(self, command, log_path):
        self.log_path = log_path
        self.log = open(log_path, "wb")
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)

    def output(self):
        self.log.flush()
        with open(self.log_path, "rb") as log:
            return log.read().decode("utf-8", "replace")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def start_site_server(serve_web, site_dir, work_dir):
    """scripts/serve-web on a free port of 127.0.0.1; returns (process, base URL)."""
    server = Process([serve_web, site_dir, "0"], os.path.join(work_dir, "server.log"))

    def address():
        if server.process.poll() is not None:
            raise AssertionError("serve-web ended: " + server.output())
        for line in server.output().splitlines():
            if line.startswith("mo5: serving "):
                return line.split()[2]
        return None

    return server, wait_for(address, 10, "the site's server to print its address")


class WebDriver:
    def __init__(self, work_dir):
        driver_path = shutil.which("chromedriver")
        chromium_path = shutil.which("chromium")
        if driver_path is None or chromium_path is None:
            raise WebDriverError("chromium or chromedriver is not on PATH")
        self.port = free_port()
        self.base = "http://127.0.0.1:%d" % self.port
        self.driver = Process([driver_path, "--port=%d" % self.port],
                              os.path.join(work_dir, "chromedriver.log"))
        wait_for(self._ready, 20, "chromedriver to answer")
        self.profile = tempfile.mkdtemp(prefix="profile-", dir=work_dir)
        capabilities = {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": chromium_path, "args": chromium_arguments(self.profile)},
            "goog:loggingPrefs": {"browser": "ALL"},
        }
        value = self._call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}}, timeout=60)
        self.session = value["sessionId"]

    def _ready(self):
        if self.driver.process.poll() is not None:
            raise WebDriverError("chromedriver ended: " + self.driver.output())
        try:
            with urllib.request.urlopen(self.base + "/status", timeout=2) as response:
                return json.load(response)["value"].get("ready", False)
        except (urllib.error.URLError, ConnectionError, OSError):
            return False

    def _call(self, method, path, body=None, timeout=30):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            try:
                value = json.load(error)["value"]
                message = "%s: %s" % (value.get("error"), value.get("message", "").splitlines()[0])
            except (ValueError, KeyError, IndexError, AttributeError):
                message = str(error)
            raise WebDriverError("%s %s: %s" % (method, path, message)) from None

    def _session_call(self, method, path, body=None, timeout=30):
        return self._call(method, "/session/%s%s" % (self.session, path), body, timeout)

    def get(self, url):
        self._session_call("POST", "/url", {"url": url}, timeout=60)

    def execute(self, script, *arguments):
        """Runs the body of a function in the page; returns what it returns."""
        return self._session_call("POST", "/execute/sync", {"script": script, "args": list(arguments)})

    def find(self, css):
        value = self._session_call("POST", "/element", {"using": "css selector", "value": css})
        return value[ELEMENT_KEY]

    def click(self, element):
        self._session_call("POST", "/element/%s/click" % element, {})

    def send_keys(self, element, text):
        self._session_call("POST", "/element/%s/value" % element, {"text": text})

    def actions(self, *sources):
        self._session_call("POST", "/actions", {"actions": list(sources)})

    def keys(self, *key_actions):
        self.actions({"type": "key", "id": "keyboard", "actions": list(key_actions)})

    def pointer(self, *pointer_actions):
        self.actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": list(pointer_actions)})

    def window(self):
        return self._session_call("GET", "/window")

    def new_tab(self):
        return self._session_call("POST", "/window/new", {"type": "tab"})["handle"]

    def switch_to(self, handle):
        self._session_call("POST", "/window", {"handle": handle})

    def screenshot_png(self):
        import base64
        return base64.b64decode(self._session_call("GET", "/screenshot"))

    def browser_log(self):
        try:
            entries = self._session_call("POST", "/se/log", {"type": "browser"})
        except WebDriverError:
            return ""
        return "\n".join(entry.get("message", "") for entry in entries)

    def quit(self):
        try:
            self._session_call("DELETE", "", timeout=20)
        except (WebDriverError, OSError):
            pass
        self.driver.stop()
        shutil.rmtree(self.profile, ignore_errors=True)
