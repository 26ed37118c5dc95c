"""Drives the built program on a real X display: finds controls through the accessibility tree
(AT-SPI, as a screen reader sees them) and works them with the real pointer and keyboard (xdotool),
so that every click goes through the window manager, the X server and Qt's own event delivery.

On a failure the journey's current step is named, and a screenshot of the whole screen and a dump
of the program's accessible tree are saved beside each other."""

import os
import re
import subprocess
import time

import pyatspi

# Roles as AT-SPI names them (pyatspi's getRoleName).
BUTTON = "push button"
LABEL = "label"
LIST = "list"
LIST_ITEM = "list item"
TEXT = "text"
PASSWORD_TEXT = "password text"
TEXT_ROLES = (TEXT, PASSWORD_TEXT)
MENU_ITEM = "menu item"
TOGGLE = "check box"  # a toolbar button that stays down

DEFAULT_TIMEOUT = 10.0


class JourneyFailure(AssertionError):
    pass


def run(*command, check=True):
    return subprocess.run(command, check=check, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def xdotool(*args):
    run("xdotool", *args)


def _safe(call, default=None):
    try:
        return call()
    except Exception:  # a control that went away while it was read
        return default


def role(node):
    return _safe(node.getRoleName, "")


def name(node):
    return _safe(lambda: node.name, "") or ""


def showing(node):
    states = _safe(node.getState)
    return bool(states) and states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def has_state(node, state):
    states = _safe(node.getState)
    return bool(states) and states.contains(state)


def children(node):
    count = _safe(lambda: node.childCount, 0) or 0
    found = []
    for i in range(count):
        child = _safe(lambda: node.getChildAtIndex(i))
        if child is not None:
            found.append(child)
    return found


def walk(node, depth=0, into_items=False, shown_only=False):
    """Every node under `node` (itself first). The rows of a list are left out unless asked for,
    and so is whatever a hidden control holds when only shown ones are wanted: every control read
    is a call over the bus, and those would make every search slow."""
    if shown_only and depth > 0 and not showing(node):
        return
    yield node, depth
    if not into_items and role(node) in ("list", "table", "tree", "tree table"):
        return
    for child in children(node):
        yield from walk(child, depth + 1, into_items, shown_only)


def matches_role(node, wanted):
    """`wanted` is a role or a tuple of roles; a text box matches either kind of text box."""
    roles = wanted if isinstance(wanted, tuple) else (TEXT_ROLES if wanted == TEXT else (wanted,))
    return role(node) in roles


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def text_of(node):
    """The text of an edit or text box, or the accessible name of anything else."""
    text = _safe(node.queryText)
    if text is not None:
        return _safe(lambda: text.getText(0, -1), "") or ""
    return name(node)


def key(*keys):
    xdotool("key", "--clearmodifiers", *keys)
    time.sleep(0.05)


def type_text(text):
    xdotool("type", "--delay", "40", "--clearmodifiers", text)
    time.sleep(0.1)


def wait_for(condition, what, timeout=DEFAULT_TIMEOUT, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise JourneyFailure("timed out waiting for " + what)
        time.sleep(interval)


class Program:
    """One run of the program on a folder of its own."""

    def __init__(self, executable, data_dir, artifacts, journey, cwd=None):
        self.data_dir = data_dir
        self.artifacts = artifacts
        self.journey = journey
        self.log_path = os.path.join(artifacts, journey + ".log")
        env = dict(os.environ)
        env["QT_QPA_PLATFORM"] = "xcb"
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        env.pop("QT_QPA_PLATFORMTHEME", None)
        self.log = open(self.log_path, "a")
        args = [executable, "--data-dir", data_dir]
        self.process = subprocess.Popen(args, env=env, cwd=cwd, stdout=self.log, stderr=subprocess.STDOUT)
        self.app = None

    # -- the accessible application ------------------------------------------------------------

    def application(self, timeout=DEFAULT_TIMEOUT):
        if self.app is not None:
            return self.app

        def find():
            if self.process.poll() is not None:
                raise JourneyFailure("the program ended (status %d) before it showed a window" % self.process.returncode)
            for app in children(pyatspi.Registry.getDesktop(0)):
                if _safe(app.get_process_id) == self.process.pid:
                    return app
            return None

        self.app = wait_for(find, "the program on the accessibility bus", timeout)
        return self.app

    def windows(self):
        """The program's windows that are shown, topmost last as AT-SPI lists them."""
        return [w for w in children(self.application()) if showing(w)]

    def window_names(self):
        return [name(w) for w in self.windows()]

    def window(self, title=None, contains=None, timeout=DEFAULT_TIMEOUT):
        """A shown window whose title is `title`, or which holds a control named `contains`."""
        def find():
            self.check_running()
            for w in reversed(self.windows()):
                if title is not None and name(w) != title:
                    continue
                if contains is not None and self.find_in(w, name=contains) is None:
                    continue
                return w
            return None
        return wait_for(find, "a window %s" % (repr(title) if title is not None else "holding " + repr(contains)), timeout)

    def no_window(self, title, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: title not in self.window_names(), "the window %r to close" % title, timeout)

    def active_window(self):
        for w in self.windows():
            if has_state(w, pyatspi.STATE_ACTIVE):
                return w
        return None

    def find_in(self, root, name=None, role=None, prefix=None, shown=True, into_items=False):
        for node, _ in walk(root, into_items=into_items, shown_only=shown):
            if node is root:
                continue
            if role is not None and not matches_role(node, role):
                continue
            node_name = globals()["name"](node)
            if name is not None and node_name != name:
                continue
            if prefix is not None and not node_name.startswith(prefix):
                continue
            return node
        return None

    def find_all(self, root, role=None, prefix=None, shown=True, into_items=False):
        found = []
        for node, _ in walk(root, into_items=into_items, shown_only=shown):
            if node is root:
                continue
            if role is not None and not matches_role(node, role):
                continue
            if prefix is not None and not globals()["name"](node).startswith(prefix):
                continue
            found.append(node)
        return found

    def control(self, window, name=None, role=None, prefix=None, timeout=DEFAULT_TIMEOUT, into_items=False):
        what = "%s %r" % (role or "control", name if name is not None else prefix)
        return wait_for(lambda: self.find_in(window, name=name, role=role, prefix=prefix, into_items=into_items),
                        what + " in the window " + repr(globals()["name"](window)), timeout)

    # -- the real pointer and keyboard ---------------------------------------------------------

    def click(self, node, button="1", double=False):
        x, y, w, h = wait_for(lambda: _safe(lambda: extents(node)), "the place of " + repr(name(node)))
        if w <= 0 or h <= 0:
            raise JourneyFailure("%r has no size on the screen" % name(node))
        repeat = ["--repeat", "2", "--delay", "80"] if double else []
        xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", *repeat, button)
        time.sleep(0.05)

    def x_windows(self, title):
        """The X windows of the program that are mapped and bear this title."""
        found = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid), "--name", ".",
                    check=False).stdout.split()
        return [w for w in found if run("xdotool", "getwindowname", w, check=False).stdout.rstrip("\n") == title]

    def stacking(self):
        """The titles of the program's windows as the window manager stacks them, bottom first."""
        listed = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check=False).stdout
        ours = set(run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid), "--name", ".",
                       check=False).stdout.split())
        order = []
        for hex_id in re.findall(r"0x[0-9a-fA-F]+", listed):
            window = str(int(hex_id, 16))
            if window in ours:
                order.append(run("xdotool", "getwindowname", window, check=False).stdout.rstrip("\n"))
        return order

    def expect_in_front(self, top, below):
        order = self.stacking()
        if top not in order or below not in order or order.index(top) < order.index(below):
            raise JourneyFailure("%r is not in front of %r; stacked bottom first: %r" % (top, below, order))

    def close_box(self, window):
        """Activates the window through the window manager and closes it with Alt+F4, as a user
        closes a window by its close box: the window manager asks the program to close it."""
        title = name(window)
        ids = wait_for(lambda: self.x_windows(title), "the X window titled %r" % title)
        run("xdotool", "windowactivate", "--sync", ids[-1], check=False)
        time.sleep(0.2)
        key("alt+F4")
        time.sleep(0.5)

    def press(self, window, button_name, role=BUTTON, timeout=DEFAULT_TIMEOUT):
        self.click(self.control(window, name=button_name, role=role, timeout=timeout))

    def choose(self, window, list_name, item, double=False):
        """Clicks the row `item` of the list named `list_name`. A row out of view is first brought
        into view with the keyboard (Home, then Down), as a user scrolls a list."""
        box = self.control(window, name=list_name, role=LIST)
        rows = [r for r in children(box) if role(r) == LIST_ITEM]
        index = next((i for i, r in enumerate(rows) if name(r).strip() == item), None)
        if index is None:
            raise JourneyFailure("no row %r in the list %r: %r" % (item, list_name, [name(r) for r in rows]))

        def in_view(row):
            bx, by, bw, bh = extents(box)
            x, y, w, h = _safe(lambda: extents(row), (0, 0, 0, 0))
            return w > 0 and bx <= x + w // 2 < bx + bw and by <= y + h // 2 < by + bh

        if not in_view(rows[index]):
            self.click(next(r for r in rows if in_view(r)))
            key("Home")
            for _ in range(index):
                key("Down")
            wait_for(lambda: in_view(rows[index]), "the row %r to come into view" % item)
        self.click(rows[index], double=double)

    def select(self, window, item):
        """Opens the combo box that offers `item` and clicks it there, as a user picks from a
        drop-down list. The first combo box of the window that offers it is taken."""
        def offering():
            for node, _ in walk(window, into_items=True):
                if role(node) == "combo box" and any(
                        role(row) == LIST_ITEM and name(row).strip() == item
                        for list_node in children(node) for row in children(list_node)):
                    return node
            return None
        combo = wait_for(offering, "a drop-down list offering %r" % item)
        if name(combo).strip() == item:
            return
        self.click(combo)
        def shown_row():
            for list_node in children(combo):
                for row in children(list_node):
                    if role(row) == LIST_ITEM and name(row).strip() == item and showing(row):
                        return row
            return None
        self.click(wait_for(shown_row, "the row %r of the drop-down list" % item))
        wait_for(lambda: name(combo).strip() == item or None, "%r chosen in the drop-down list" % item)

    # -- reading the screen --------------------------------------------------------------------

    def texts(self, window):
        return [text_of(n) for n, _ in walk(window, shown_only=True) if role(n) in (LABEL, TEXT, "static")]

    def message(self, timeout=DEFAULT_TIMEOUT, title=None):
        """The message box on top: (window, its title, its text)."""
        def find():
            self.check_running()
            for w in reversed(self.windows()):
                if role(w) in ("alert", "dialog") and (title is None or name(w) == title):
                    labels = [t for t in self.texts(w) if t]
                    if labels and self.find_in(w, role=BUTTON) is not None:
                        return w, name(w), "\n".join(labels)
            return None
        return wait_for(find, "a message box" + (" %r" % title if title else ""), timeout)

    def answer(self, expected_text, button="OK", title=None, timeout=DEFAULT_TIMEOUT):
        box, caption, text = self.message(timeout, title)
        if expected_text is not None and expected_text not in text:
            raise JourneyFailure("the message box says %r, not %r" % (text, expected_text))
        self.press(box, button)
        return caption, text

    # -- the process ---------------------------------------------------------------------------

    def check_running(self):
        if self.process.poll() is not None:
            raise JourneyFailure("the program ended (exit status %d)" % self.process.returncode)

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise JourneyFailure("the program did not end; windows: %r" % self.window_names())

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()

    # -- failures ------------------------------------------------------------------------------

    def save_evidence(self, tag):
        base = os.path.join(self.artifacts, "%s-%s" % (self.journey, tag))
        run("import", "-window", "root", base + ".png", check=False)
        with open(base + ".tree.txt", "w") as out:
            out.write("windows of the program (exit status %r):\n" % self.process.poll())
            try:
                app = self.app or self.application(timeout=1)
                for node, depth in walk(app, into_items=True):
                    marks = "" if showing(node) else " (hidden)"
                    out.write("%s%s %r%s\n" % ("  " * depth, role(node), name(node), marks))
            except Exception as error:  # the program is gone: the picture shows what is left
                out.write("no accessible tree: %s\n" % error)
        return base
