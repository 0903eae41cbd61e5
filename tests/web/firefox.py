"""Debian's Firefox (firefox-esr) driven through its own WebDriver BiDi, for the browser tests.

Firefox(...) starts a private X server (Xvfb: Firefox draws WebGL through GLX, on llvmpipe here;
headless Firefox offers no WebGL) and a private Firefox on it: a fresh profile folder of its
own, no first-run pages, no network services, the window's page a fixed size in CSS pixels.
It then talks to the one tab over BiDi's websocket with the same calls as browser.Browser
(Chromium's driver): evaluate JavaScript, click and press keys as a person would (trusted
input, so the page may start its sound), take screenshots, collect every console line and
uncaught exception. A page that stops answering shows as a BrowserError after `answer`
seconds, never as a hang.
"""
import base64
import io
import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket  # python3-websocket

from browser import BrowserError, end_process_group

FIREFOX = "/usr/bin/firefox-esr"

# The profile's preferences: nothing but the page. (The remote agent adds its own recommended
# preferences for automation on top: no updates, no crash reporter, no safe browsing.)
PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.aboutwelcome.enabled": False,
    "startup.homepage_welcome_url": "",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.newtabpage.enabled": False,
    "browser.sessionstore.resume_from_crash": False,
    # Remote settings and experiments would fetch from the network and complain.
    "services.settings.server": "data:,",
    "app.normandy.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    # A page's sound may start after a click on it, as by default; nothing else plays by itself.
    "media.autoplay.default": 1,
    "media.autoplay.blocking_policy": 0,
    # The page is the display's: no scroll bars taking room, no fullscreen warning overlay.
    "full-screen-api.warning.timeout": 0,
    "full-screen-api.transition-duration.enter": "0 0",
    "full-screen-api.transition-duration.leave": "0 0",
}


def _pref_line(name, value):
    return "user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value))


class Firefox:
    def __init__(self, width=800, height=600, answer=30.0, folder=None):
        # The profile (and Firefox's HOME and temporary folder) lives in FOLDER, or in a
        # temporary folder removed at close.
        self.profile = tempfile.mkdtemp(prefix="varnoteskil-firefox-", dir=folder)
        self.answer = answer
        self.console = []     # (type, text) of every console line, in order
        self.exceptions = []  # texts of uncaught exceptions
        self.next_id = 0
        self.ws = None
        self.process = None
        self.xvfb = None
        self.log = open(os.path.join(self.profile, "firefox.log"), "wb")
        try:
            self._start_x()
            self._start(width, height)
        except Exception:
            self.close()
            raise

    def _start_x(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1200x24",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise BrowserError("Xvfb did not start")
        self.display = ":" + number

    def _start(self, width, height):
        home = os.path.join(self.profile, "home")
        profile = os.path.join(self.profile, "profile")
        os.makedirs(home)
        os.makedirs(profile)
        with open(os.path.join(profile, "user.js"), "w") as f:
            for name, value in PREFS.items():
                f.write(_pref_line(name, value))
        env = dict(os.environ, DISPLAY=self.display, HOME=home, TMPDIR=self.profile,
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   MOZ_CRASHREPORTER_DISABLE="1", MOZ_NO_REMOTE="1")
        env.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen(
            [FIREFOX, "--no-remote", "--new-instance", "--profile", profile, "--remote-debugging-port=0",
             "--width=%d" % (width + 40), "--height=%d" % (height + 200), "about:blank"],
            stdout=self.log, stderr=subprocess.STDOUT, env=env, start_new_session=True)
        address = self._address(profile)
        self.ws = websocket.create_connection(address + "/session", timeout=60, suppress_origin=True)
        self.call("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": True}})
        self.call("session.subscribe", events=["log.entryAdded"])
        tree = self.call("browsingContext.getTree")
        self.context = tree["contexts"][0]["context"]
        self.set_size(width, height)

    def _address(self, profile):
        """The BiDi server's address, from the file Firefox writes into its profile."""
        info = os.path.join(profile, "WebDriverBiDiServer.json")
        deadline = time.time() + 60
        while True:
            if os.path.exists(info):
                try:
                    data = json.load(open(info))
                    return "ws://%s:%d" % (data.get("ws_host", "127.0.0.1"), data["ws_port"])
                except (ValueError, KeyError):
                    pass
            if self.process.poll() is not None or time.time() > deadline:
                raise BrowserError("firefox did not start: " + open(self.log.name, errors="replace").read()[-2000:])
            time.sleep(0.05)

    def set_size(self, width, height, ratio=None):
        params = {"context": self.context, "viewport": {"width": width, "height": height}}
        if ratio is not None:
            params["devicePixelRatio"] = ratio
        self.call("browsingContext.setViewport", **params)

    def close(self):
        if self.ws is not None:
            try:
                self.ws.close()
            except Exception:
                pass
            self.ws = None
        # The content processes share Firefox's process group: all of them end before the
        # profile goes.
        for process in (self.process, self.xvfb):
            if process is not None:
                end_process_group(process)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # The protocol.
    def _event(self, message):
        if message.get("method") == "log.entryAdded":
            entry = message.get("params", {})
            text = entry.get("text") or ""
            if entry.get("type") == "javascript":
                self.exceptions.append(text)
            else:
                self.console.append(({"warn": "warning"}.get(entry.get("method"), entry.get("method") or entry.get("level")),
                                     text))

    def _receive(self, timeout):
        self.ws.settimeout(timeout)
        try:
            return json.loads(self.ws.recv())
        finally:
            self.ws.settimeout(60)

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        deadline = time.time() + self.answer
        while True:
            left = deadline - time.time()
            try:
                if left <= 0:
                    raise websocket.WebSocketTimeoutException()
                message = self._receive(left)
            except websocket.WebSocketTimeoutException:
                raise BrowserError("%s: no answer within %g s (the page froze?)" % (method, self.answer))
            if message.get("id") == my_id:
                if message.get("type") == "error":
                    raise BrowserError("%s: %s: %s" % (method, message.get("error"), message.get("message")))
                return message.get("result", {})
            self._event(message)

    def pump(self, seconds):
        """Collects events for a while."""
        end = time.time() + seconds
        while time.time() < end:
            try:
                self._event(self._receive(max(0.01, end - time.time())))
            except websocket.WebSocketTimeoutException:
                pass

    # The page.
    def open(self, url):
        """Loads the page afresh (a new address that differs only after '#' would not)."""
        self.call("browsingContext.navigate", context=self.context, url="about:blank", wait="complete")
        self.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def eval(self, expression):
        result = self.call("script.evaluate", expression=expression, target={"context": self.context},
                           awaitPromise=True, resultOwnership="none",
                           serializationOptions={"maxObjectDepth": 3})
        if result.get("type") == "exception":
            raise BrowserError("%s: %s" % (expression, result.get("exceptionDetails", {}).get("text")))
        return _value(result.get("result", {}))

    def wait_for(self, expression, timeout, what=None):
        """Polls a JavaScript expression until it is truthy; returns its value."""
        end = time.time() + timeout
        while True:
            try:
                value = self.eval(expression)
            except BrowserError as e:
                if "froze" in str(e):
                    raise
                value = None  # the page is still on its way
            if value:
                return value
            if time.time() > end:
                raise BrowserError("timed out after %gs waiting for %s" % (timeout, what or expression))
            self.pump(0.05)

    def _actions(self, source):
        self.call("input.performActions", context=self.context, actions=[source])

    def click_element(self, selector):
        """A trusted mouse click in the middle of the element."""
        box = self.eval("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                        " return [r.left + r.width / 2, r.top + r.height / 2]; })()" % json.dumps(selector))
        self.click_at(box[0], box[1])

    def click_at(self, x, y):
        self._actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y))},
                                   {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]})

    def press_escape(self):
        self._actions({"type": "key", "id": "keyboard",
                       "actions": [{"type": "keyDown", "value": "\uE00C"}, {"type": "keyUp", "value": "\uE00C"}]})

    def screenshot(self):
        """The page as presented, as a PIL image."""
        from PIL import Image
        data = self.call("browsingContext.captureScreenshot", context=self.context)["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def errors(self):
        """Console errors and uncaught exceptions so far."""
        return [t for (kind, t) in self.console if kind == "error"] + self.exceptions


def _value(remote):
    """A BiDi remote value as Python data."""
    kind = remote.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        v = remote.get("value")
        if isinstance(v, str):
            return {"NaN": float("nan"), "Infinity": float("inf"), "-Infinity": float("-inf"), "-0": -0.0}[v]
        return v
    if kind in ("string", "boolean"):
        return remote.get("value")
    if kind == "bigint":
        return int(remote.get("value"))
    if kind in ("array", "set"):
        return [_value(v) for v in remote.get("value", [])]
    if kind in ("object", "map"):
        return {(k if isinstance(k, str) else _value(k)): _value(v) for k, v in remote.get("value", [])}
    return remote.get("value")
