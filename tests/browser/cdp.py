"""A small driver for headless Chromium over the DevTools protocol.

Chromium is started with --remote-debugging-pipe: it reads protocol
commands from file descriptor 3 and writes replies and events to file
descriptor 4, each message a JSON text ended by a NUL byte. That needs no
network port and nothing beyond the Python standard library.

    with Browser.start() as browser:
        page = browser.open_page()
        page.goto("file:///.../statistics.html")
        rows = page.evaluate("document.querySelectorAll('tr').length")
        errors = page.errors        # script exceptions and console errors
"""
import base64
import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

SKIP = 77  # CTest's skip code for these tests (SKIP_RETURN_CODE)


def find_chromium():
    """The Chromium on PATH (Debian installs it as `chromium`), or None."""
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


class ProtocolError(Exception):
    pass


class Browser:
    def __init__(self, process, profile, to_browser, from_browser):
        self.process = process
        self.profile = profile
        self.to_browser = to_browser
        self.from_browser = from_browser
        self.next_id = 0
        self.buffer = b""
        self.events = []

    @classmethod
    def start(cls, executable=None, width=1000, height=800, log=None):
        executable = executable or find_chromium()
        if not executable:
            raise FileNotFoundError("chromium not found on PATH")
        profile = tempfile.mkdtemp(prefix="snns-browser-profile-")
        args = [executable, "--headless", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--user-data-dir=" + profile,
                "--remote-debugging-pipe", "--hide-scrollbars",
                # Tests open hundreds of views by changing the address's
                # fragment; past 200 changes in 10 s Chromium drops them.
                "--disable-ipc-flooding-protection",
                "--window-size=%d,%d" % (width, height)]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            # Chromium refuses to run its sandbox as root.
            args.append("--no-sandbox")
        args.append("about:blank")
        # The child's fd 3 is where it reads commands, fd 4 where it writes.
        cmd_read, cmd_write = os.pipe()
        out_read, out_write = os.pipe()

        def wire():
            # Move both ends out of the way first: either may already sit
            # on 3 or 4.
            high_read = fcntl.fcntl(cmd_read, fcntl.F_DUPFD, 10)
            high_write = fcntl.fcntl(out_write, fcntl.F_DUPFD, 10)
            os.dup2(high_read, 3)
            os.dup2(high_write, 4)
            os.close(high_read)
            os.close(high_write)

        process = subprocess.Popen(args, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL,
                                   stderr=log or subprocess.DEVNULL,
                                   pass_fds=(3, 4, cmd_read, out_write),
                                   preexec_fn=wire)
        os.close(cmd_read)
        os.close(out_write)
        return cls(process, profile, cmd_write, out_read)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("Browser.close", timeout=10)
            except (ProtocolError, OSError):
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise ProtocolError("no answer from chromium in time")
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise ProtocolError("chromium closed the pipe (exit %s)"
                                    % self.process.poll())
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=30):
        """Sends one command and returns its result; events that arrive
        meanwhile are kept in self.events."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise ProtocolError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self.events.append(reply)

    def wait_event(self, method, session, timeout=30):
        """Waits for the event `method` of the given session and returns its
        parameters, keeping all other events."""
        deadline = time.monotonic() + timeout
        while True:
            for i, event in enumerate(self.events):
                if event.get("method") == method and event.get("sessionId") == session:
                    del self.events[i]
                    return event.get("params", {})
            self.events.append(self._read_message(deadline))

    def open_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget",
                            {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session)
        for domain in ("Page", "Runtime", "Log"):
            page.send(domain + ".enable")
        return page


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, params, self.session, timeout)

    def goto(self, url, timeout=30):
        """Loads `url` and waits for its load event (scripts have run and
        images have loaded or failed by then)."""
        self.browser.events = [e for e in self.browser.events
                               if e.get("sessionId") != self.session]
        result = self.send("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise ProtocolError("cannot load %s: %s" % (url, result["errorText"]))
        self.browser.wait_event("Page.loadEventFired", self.session, timeout)

    def evaluate(self, expression):
        """The value of a JavaScript expression (JSON-able values only)."""
        result = self.send("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True,
                            "awaitPromise": True})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError("script failed: %s" % text)
        return result["result"].get("value")

    @property
    def errors(self):
        """Script exceptions and console or network errors seen since the
        last goto, as texts."""
        found = []
        # Drain what is already waiting without blocking.
        while True:
            ready, _, _ = select.select([self.browser.from_browser], [], [], 0.2)
            if not ready and b"\0" not in self.browser.buffer:
                break
            self.browser.events.append(
                self.browser._read_message(time.monotonic() + 5))
        for event in self.browser.events:
            if event.get("sessionId") != self.session:
                continue
            params = event.get("params", {})
            if event.get("method") == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                found.append("exception: %s" % (
                    details.get("exception", {}).get("description") or details.get("text")))
            elif event.get("method") == "Log.entryAdded":
                entry = params.get("entry", {})
                if entry.get("level") == "error":
                    found.append("%s error: %s %s" % (entry.get("source"),
                                                      entry.get("text"), entry.get("url", "")))
            elif event.get("method") == "Runtime.consoleAPICalled":
                if params.get("type") == "error":
                    found.append("console.error: %s" % params.get("args"))
        return found

    def set_viewport(self, width, height):
        """Lays the page out as in a window of `width` x `height` CSS pixels."""
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1,
                   "mobile": False})

    def screenshot(self, path, width, height):
        """Saves a PNG of the page's top `width` x `height` CSS pixels."""
        self.set_viewport(width, height)
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
