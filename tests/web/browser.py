"""Debian's headless Chromium driven through its DevTools protocol, for the browser tests.

Browser(...) starts a private Chromium configured as on a desktop without a usable GPU (WebGL
on SwiftShader, the page composited in software; its own profile folder, a fixed window size)
and talks to its one page over a websocket: evaluate JavaScript, click and press keys as a
person would (trusted input events, so the page may start its sound), take
screenshots, and collect every console line and uncaught exception.
"""
import base64
import io
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.request

import websocket  # python3-websocket

CHROMIUM = "/usr/bin/chromium"


class BrowserError(Exception):
    pass


def _group_alive(group):
    """Whether any process of process group GROUP still runs (zombies waiting to be reaped do
    not count: they write nothing)."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        # After the command's closing parenthesis: state, ppid, pgrp.
        if int(fields[2]) == group and fields[0] != "Z":
            return True
    return False


def end_process_group(process):
    """Ends the process group PROCESS leads (started in a session of its own): SIGTERM, then
    SIGKILL after 10 s, waiting until no member runs, then reaps the leader."""
    group = process.pid
    for sig, wait in ((signal.SIGTERM, 10), (signal.SIGKILL, 5)):
        try:
            os.killpg(group, sig)
        except ProcessLookupError:
            break
        deadline = time.time() + wait
        while _group_alive(group) and time.time() < deadline:
            time.sleep(0.05)
        if not _group_alive(group):
            break
    process.wait()


class Browser:
    def __init__(self, width=800, height=600, webgl=True, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="varnoteskil-chromium-")
        args = [CHROMIUM, "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                # Without a GPU a desktop Chrome composites its pages in software; only WebGL
                # runs on SwiftShader. Compositing on SwiftShader as well would spend about 6 ms
                # of these two cores on every frame.
                "--disable-gpu-compositing",
                "--force-device-scale-factor=1", "--hide-scrollbars",
                "--window-size=%d,%d" % (width, height),
                "--user-data-dir=" + self.profile, "--remote-debugging-port=0"]
        if not webgl:
            args += ["--disable-webgl", "--disable-3d-apis"]
        args += list(extra_args) + ["about:blank"]
        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        # Chromium puts its singleton socket's folder in TMPDIR: inside the profile, it goes
        # with the profile at close.
        env = dict(os.environ, TMPDIR=self.profile)
        # A session of its own: its helpers (renderer, GPU, utility processes) share its process
        # group, so that close() can wait for all of them, not only for the browser process.
        self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT, env=env,
                                        start_new_session=True)
        self.console = []     # (type, text) of every console line, in order
        self.exceptions = []  # texts of uncaught exceptions
        self.next_id = 0
        self.ws = None
        try:
            self._connect(width, height)
        except Exception:
            self.close()
            raise

    def _connect(self, width, height):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.process.poll() is not None or time.time() > deadline:
                raise BrowserError("chromium did not start: " + open(self.log.name, errors="replace").read()[-2000:])
            time.sleep(0.05)
        time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=10))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60, suppress_origin=True)
        for domain in ("Runtime", "Page", "Log"):
            self.call(domain + ".enable")
        # The page's size in CSS pixels at a device scale of 1, whatever the window's frame.
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)

    def close(self):
        if self.ws is not None:
            try:
                self.ws.close()
            except Exception:
                pass
            self.ws = None
        # The helpers can outlive the browser process by a moment and write into the profile
        # (its Default folder) after it was removed: the whole group ends first.
        end_process_group(self.process)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # The protocol.
    def _event(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            self.exceptions.append(d.get("exception", {}).get("description") or d.get("text", ""))
        elif method == "Log.entryAdded":
            e = params.get("entry", {})
            self.console.append((e.get("level"), e.get("text", "")))

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise BrowserError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._event(message)

    def pump(self, seconds):
        """Collects events for a while."""
        end = time.time() + seconds
        while time.time() < end:
            self.ws.settimeout(max(0.01, end - time.time()))
            try:
                self._event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(60)

    # The page.
    def open(self, url):
        """Loads the page afresh (a new address that differs only after '#' would not)."""
        self.call("Page.navigate", url="about:blank")
        self.call("Page.navigate", url=url)

    def eval(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError("%s: %s" % (expression, result["exceptionDetails"]))
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout, what=None):
        """Polls a JavaScript expression until it is truthy; returns its value."""
        end = time.time() + timeout
        while True:
            try:
                value = self.eval(expression)
            except BrowserError:
                value = None  # the page is still on its way
            if value:
                return value
            if time.time() > end:
                raise BrowserError("timed out after %gs waiting for %s" % (timeout, what or expression))
            self.pump(0.05)

    def click_element(self, selector):
        """A trusted mouse click in the middle of the element."""
        box = self.eval("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                        " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % json.dumps(selector))
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)

    def press_escape(self):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                      windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)

    def screenshot(self):
        """The page as presented, as a PIL image."""
        from PIL import Image
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def errors(self):
        """Console errors and uncaught exceptions so far."""
        return [t for (kind, t) in self.console if kind == "error"] + self.exceptions


# What a test found wrong so far; check() adds to it, and a test that ends with any fails.
failures = []


def check(condition, message):
    """Notes a failure unless the condition holds; returns the condition."""
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def page_url(path):
    return "file://" + os.path.abspath(path)
