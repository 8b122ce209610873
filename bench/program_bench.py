#!/usr/bin/env python3
"""Whole-program benchmark: velquint5 against FeatherPad and Kate, all measured in the same run.

Each case starts each program as a new process on a private Xvfb display with fresh home,
configuration and runtime folders, so none reads settings or sessions left over from an
earlier run. No window manager runs; the rules below apply to every program in the same way.
A peer that is not installed is left out with a note.

Cases (the median of --reps runs each, three times as many for case 1; the ratios are
ours/peer):
  1 start      no file. "mapped" = from spawn until the main window is mapped.
               "ready" = from spawn until the process first goes idle after that mapping.
  2 open       one big HTML file on the command line (100 MB with --big, else 10 MB):
               from spawn until the process is idle after its main window was mapped.
  3 typing     10 MB file: Ctrl+End, then 300 characters typed with real X key events
               (XTEST through xdotool), then wait for idle. CPU of the process tree / 300.
               Checked afterwards: each saves with Ctrl+S, and the saved file must end with
               the typed text.
  4 idle       ten 1 MB files open: after the program is idle, the CPU it uses in 10 s
               (run times in ns; the stat figure is printed beside it) and how often its
               threads wake (voluntary context switches). Target: ours at most 50 ms.

Rules:
  main window  the first top-level window of the process tree, reported by a MapNotify on
               the root window, that is at least 400x300 pixels (our splash and start-up
               dialog are smaller).
  CPU          the process and all its descendants. Totals come from utime+stime in
               /proc/PID/stat (10 ms units, includes exited threads); idle detection uses
               the nanosecond run times in /proc/PID/task/*/schedstat.
  idle         less than 2% of one core over a 300 ms window. The moment reported is the
               start of the first such window that begins after the main window was mapped,
               so it includes painting the window (case 1's target is judged on "ready").

Options: --velquint PATH  --featherpad PATH  --kate PATH  --peers featherpad,kate  --data DIR
(generated files are kept there and reused)  --big  --reps N  --cases 1,2,3,4  --json FILE.
Unknown options are ignored, so ./dev bench can pass the editor benchmark's options through.
Needs Xvfb, xev and xwininfo (x11-utils) and xdotool.
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")
IDLE_WINDOW = 0.300
IDLE_SHARE = 0.02
SAMPLE_EVERY = 0.020
MIN_MAIN_W, MIN_MAIN_H = 400, 300
TYPED = 300


def log(*a):
    print(*a, file=sys.stderr, flush=True)


# ---------------------------------------------------------------- data

WORDS = ["alpha", "beta", "item", "style", "value", "text", "page", "menu", "link", "table", "cell", "row"]
TAGS = ["div", "span", "p", "td", "li", "a"]


def generate_html(path, size, seed):
    """HTML-like lines of about 53 bytes with CR LF breaks; the same bytes for the same seed."""
    if os.path.exists(path) and os.path.getsize(path) >= size and os.path.getsize(path) < size + 200:
        return path
    rng = random.Random(seed)
    r = rng.randrange
    out = []
    total = 0
    while total < size:
        tag, w1, w2 = TAGS[r(6)], WORDS[r(12)], WORDS[r(12)]
        k = r(4)
        if k == 0:
            s = '<%s title="%s">%s %d</%s>\r\n' % (tag, w1, w2, r(100000), tag)
        elif k == 1:
            s = '  <%s id="%s%d">"%s" class %s</%s>\r\n' % (tag, w1, r(1000), w2, w1, tag)
        elif k == 2:
            s = "<!-- %s %s comment line %d -->\r\n" % (w1, w2, r(100000))
        else:
            s = "\t<%s>%s, %s: %s; %d.</%s>\r\n" % (tag, w1, w2, w1, r(1000000), tag)
        out.append(s)
        total += len(s)
    tmp = path + ".part"
    with open(tmp, "w", encoding="ascii", newline="") as f:
        f.write("".join(out))
    os.replace(tmp, path)
    return path


# ---------------------------------------------------------------- /proc

def proc_tree(root):
    """root and all its descendants that are alive."""
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                rest = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(rest[1]), []).append(int(name))
    tree, todo = [], [root]
    while todo:
        p = todo.pop()
        tree.append(p)
        todo.extend(children.get(p, []))
    return tree


def stat_cpu_ms(pids):
    total = 0
    for p in pids:
        try:
            with open("/proc/%d/stat" % p) as f:
                rest = f.read().rsplit(")", 1)[1].split()
            total += int(rest[11]) + int(rest[12])
        except (OSError, IndexError):
            pass
    return total * 1000.0 / CLK_TCK


def thread_files(pids, name):
    """The /proc/PID/task/TID/<name> files of every thread of the processes."""
    for p in pids:
        try:
            tids = os.listdir("/proc/%d/task" % p)
        except OSError:
            continue
        for t in tids:
            yield "/proc/%d/task/%s/%s" % (p, t, name)


def sched_ns(pids):
    total = 0
    for path in thread_files(pids, "schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total


def wakeups(pids):
    """Voluntary context switches of all threads: each is one sleep, so one wakeup."""
    total = 0
    for path in thread_files(pids, "status"):
        try:
            with open(path) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def rss_mb(pids):
    total = 0
    for p in pids:
        try:
            with open("/proc/%d/statm" % p) as f:
                total += int(f.read().split()[1])
        except OSError:
            pass
    return total * os.sysconf("SC_PAGE_SIZE") / 1e6


# ---------------------------------------------------------------- X

class Display:
    """A private Xvfb plus one xev that reports every top-level window being mapped."""

    def __init__(self):
        self.num = next(n for n in range(91, 200) if not os.path.exists("/tmp/.X11-unix/X%d" % n)
                        and not os.path.exists("/tmp/.X%d-lock" % n))
        self.name = ":%d" % self.num
        self.xvfb = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not os.path.exists("/tmp/.X11-unix/X%d" % self.num):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                raise RuntimeError("Xvfb did not start on " + self.name)
            time.sleep(0.05)
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        cmd = ["xev", "-display", self.name, "-root", "-event", "substructure"]
        if shutil.which("stdbuf"):
            cmd = ["stdbuf", "-oL"] + cmd
        self.xev = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.maps = []  # (monotonic time, window id)
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.3)

    def _read(self):
        pending = False
        for line in self.xev.stdout:
            if line.startswith("MapNotify"):
                pending = True
            elif pending:
                pending = False
                m = re.search(r"window (0x[0-9a-f]+)", line)
                if m:
                    with self.lock:
                        self.maps.append((time.monotonic(), int(m.group(1), 16)))

    def maps_since(self, t):
        with self.lock:
            return [m for m in self.maps if m[0] >= t]

    def window_info(self, wid):
        """(pid or None, width, height, name)"""
        pid = None
        r = subprocess.run(["xdotool", "getwindowpid", str(wid)], env=self.env,
                           capture_output=True, text=True)
        if r.returncode == 0 and r.stdout.strip().isdigit():
            pid = int(r.stdout.strip())
        r = subprocess.run(["xwininfo", "-id", str(wid)], env=self.env, capture_output=True, text=True)
        w = int((re.search(r"Width: (\d+)", r.stdout) or [0, 0])[1])
        h = int((re.search(r"Height: (\d+)", r.stdout) or [0, 0])[1])
        name = (re.search(r'Window id: \S+ "(.*)"', r.stdout) or [None, ""])[1]
        return pid, w, h, name

    def xdo(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                              capture_output=True, text=True)

    def shot(self, path):
        if shutil.which("import"):
            subprocess.run(["import", "-display", self.name, "-window", "root", path],
                           capture_output=True)

    def close(self):
        for p in (self.xev, self.xvfb):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()


# ---------------------------------------------------------------- one program run

class Run:
    """One program started fresh, in its own session and with its own home folders."""

    def __init__(self, display, program, argv, workdir):
        self.display = display
        self.program = program
        self.home = tempfile.mkdtemp(prefix="home-", dir=workdir)
        env = dict(display.env)
        cfg = os.path.join(self.home, ".config")
        runtime = os.path.join(self.home, "runtime")
        for d in (cfg, runtime):
            os.makedirs(d, mode=0o700)
        env.update(HOME=self.home, XDG_CONFIG_HOME=cfg, XDG_RUNTIME_DIR=runtime,
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local/share"))
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if program == "ours":
            env.update(VELQUINT_HOME=os.path.join(self.home, "program"),
                       VELQUINT_CONFIG=os.path.join(self.home, "vqconfig"))
        self.log = open(os.path.join(self.home, "output.log"), "w")
        self.t0 = time.monotonic()
        self.proc = subprocess.Popen(argv, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        self.pid = self.proc.pid
        self.wid = None
        self.t_map = None
        self._seen = set()
        self._tree = [self.pid]
        self._tree_at = 0.0

    def tree(self):
        now = time.monotonic()
        if now - self._tree_at > 0.5:
            self._tree = proc_tree(self.pid)
            self._tree_at = now
        return self._tree

    def _look_for_main_window(self):
        for t, wid in self.display.maps_since(self.t0):
            if wid in self._seen:
                continue
            self._seen.add(wid)
            pid, w, h, name = self.display.window_info(wid)
            if pid is not None and pid in proc_tree(self.pid) and w >= MIN_MAIN_W and h >= MIN_MAIN_H:
                self.wid, self.t_map, self.title = wid, t, name
                return

    def wait_idle(self, timeout, not_before=0.0, need_window=True):
        """Seconds from spawn to the start of the first idle window; None on time-out."""
        samples = []  # (t, cpu ns)
        start = 0
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise RuntimeError("%s exited with %s" % (self.program, self.proc.returncode))
            if need_window and self.wid is None:
                self._look_for_main_window()
            samples.append((time.monotonic(), sched_ns(self.tree())))
            floor = max(self.t0 + not_before, self.t_map if need_window and self.t_map else 0)
            if need_window and self.t_map is None:
                start = len(samples)
            else:
                while start < len(samples) and samples[start][0] < floor:
                    start += 1
                # the first window start whose 300 ms are quiet
                while start < len(samples):
                    t_s, c_s = samples[start]
                    end = next((s for s in samples[start + 1:] if s[0] >= t_s + IDLE_WINDOW), None)
                    if end is None:
                        break
                    used = end[1] - c_s
                    if 0 <= used < IDLE_SHARE * (end[0] - t_s) * 1e9:
                        return t_s - self.t0
                    start += 1
            time.sleep(SAMPLE_EVERY)
        return None

    def cpu_ms(self):
        return stat_cpu_ms(proc_tree(self.pid))

    def key(self, *keys):
        self.display.xdo("windowfocus", "--sync", self.wid)
        self.display.xdo("key", "--clearmodifiers", *keys)

    def stop(self):
        if self.proc.poll() is None:
            try:
                os.killpg(self.pid, signal.SIGTERM)
                self.proc.wait(3)
            except (subprocess.TimeoutExpired, ProcessLookupError):
                pass
        if self.proc.poll() is None:
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait()
        else:
            # children left behind in the session (helper processes) go too
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)


# ---------------------------------------------------------------- cases

# The peers: name in tables, how each is started (Kate would hand the file to a running
# instance without -n).
PEERS = {
    "featherpad": ("FeatherPad", []),
    "kate": ("Kate", ["-n"]),
}


class Bench:
    def __init__(self, args, display, peers):
        self.args = args
        self.display = display
        self.work = tempfile.mkdtemp(prefix="program-bench-")
        self.argv = {"ours": [args.velquint]}
        for name, path in peers.items():
            self.argv[name] = [path] + PEERS[name][1]
        self.programs = ["ours"] + list(peers)
        self.raw = {}  # (case, program) -> list of samples
        self.notes = []

    def add(self, case, program, value):
        self.raw.setdefault((case, program), []).append(value)

    def failed(self, cases, program, error):
        for case in cases:
            self.add(case, program, None)
        self.notes.append("%s: %s" % (program, error))
        log("  %s failed: %s" % (program, error))

    def run(self, program, files, timeout):
        return Run(self.display, program, self.argv[program] + list(files), self.work)

    def case_start(self):
        # a start takes a fifth of a second and varies by a third: take more samples
        for rep in range(self.args.reps * 3):
            for program in self.programs:
                r = self.run(program, [], 30)
                try:
                    ready = r.wait_idle(30)
                    self.add("1a", program, r.t_map - r.t0 if r.t_map else None)
                    self.add("1b", program, ready)
                    log("  start %s rep %d: mapped %s, ready %s, window %r" % (
                        program, rep + 1, fmt(r.t_map and r.t_map - r.t0), fmt(ready), getattr(r, "title", "")))
                except RuntimeError as e:
                    self.failed(("1a", "1b"), program, "case 1: %s" % e)
                finally:
                    r.stop()

    def case_open(self, path, label):
        timeout = 240 if self.args.big else 90
        for rep in range(self.args.reps):
            for program in self.programs:
                copy = self.fresh_copy(path)
                r = self.run(program, [copy], timeout)
                try:
                    ready = r.wait_idle(timeout)
                    rss = rss_mb(proc_tree(r.pid))
                    self.add("2", program, ready)
                    self.add("2rss", program, rss)
                    log("  open %s %s rep %d: mapped %s, idle %s, RSS %.0f MB, title %r" % (
                        label, program, rep + 1, fmt(r.t_map and r.t_map - r.t0), fmt(ready), rss,
                        getattr(r, "title", "")))
                    if rep == 0:
                        self.display.shot(os.path.join(self.args.data, "shot-open-%s.png" % program))
                    if ready is None:
                        self.notes.append("case 2: %s not idle within %d s (CPU %.0f ms so far)" % (
                            program, timeout, r.cpu_ms()))
                except RuntimeError as e:
                    self.failed(("2", "2rss"), program, "case 2: %s" % e)
                finally:
                    r.stop()

    def case_typing(self, path):
        text = typed_text()
        with open(path, "rb") as f:
            original = f.read()
        for rep in range(self.args.reps):
            for program in self.programs:
                copy = self.fresh_copy(path)
                r = self.run(program, [copy], 90)
                try:
                    # past our start-up dialog (shown after 1 s), then settled
                    if r.wait_idle(90, not_before=1.5) is None:
                        raise RuntimeError("%s did not get idle after loading" % program)
                    r.key("ctrl+End")
                    r.wait_idle(30, need_window=False)
                    before = r.cpu_ms()
                    t = time.monotonic()
                    self.display.xdo("type", "--delay", "20", text)
                    typed_wall = time.monotonic() - t
                    if r.wait_idle(60, need_window=False) is None:
                        self.notes.append("case 3: %s still busy 60 s after typing" % program)
                    per_char = (r.cpu_ms() - before) / len(text)
                    arrived = self.save_and_check(r, program, copy, original, text)
                    self.add("3", program, per_char)
                    log("  typing %s rep %d: %.3f ms CPU/char (typing took %.1f s), saved text %s" % (
                        program, rep + 1, per_char, typed_wall, "has the typed characters" if arrived else "DIFFERS"))
                    if not arrived:
                        self.notes.append("case 3: %s did not save the %d typed characters at the end" % (
                            program, len(text)))
                except RuntimeError as e:
                    self.failed(("3",), program, "case 3: %s" % e)
                finally:
                    r.stop()

    def save_and_check(self, r, program, path, original, text):
        """Saves and checks that the file now ends with the typed text (the kind of line break may change)."""
        r.key("ctrl+s")
        r.wait_idle(30, need_window=False)
        with open(path, "rb") as f:
            saved = f.read()
        expected = original.replace(b"\r", b"") + text.encode()
        # FeatherPad and Kate end a saved file with a line break
        return saved.replace(b"\r", b"") in (expected, expected + b"\n")

    def case_idle(self, paths):
        for rep in range(self.args.reps):
            for program in self.programs:
                r = self.run(program, paths, 120)
                try:
                    ready = r.wait_idle(120, not_before=2.0)
                    if ready is None:
                        self.notes.append("case 4: %s not idle within 120 s with ten files" % program)
                    pids = proc_tree(r.pid)
                    c0, s0, w0 = stat_cpu_ms(pids), sched_ns(pids), wakeups(pids)
                    time.sleep(10)
                    pids = proc_tree(r.pid)
                    c1, s1, w1 = stat_cpu_ms(pids), sched_ns(pids), wakeups(pids)
                    self.add("4", program, (s1 - s0) / 1e6)
                    self.add("4stat", program, c1 - c0)
                    self.add("4wake", program, (w1 - w0) / 10.0)
                    log("  idle %s rep %d: ready %s, 10 s: %.1f ms CPU (stat %.0f ms), %.1f wakeups/s" % (
                        program, rep + 1, fmt(ready), (s1 - s0) / 1e6, c1 - c0, (w1 - w0) / 10.0))
                except RuntimeError as e:
                    self.failed(("4", "4stat", "4wake"), program, "case 4: %s" % e)
                finally:
                    r.stop()

    def fresh_copy(self, path):
        dst = os.path.join(self.work, os.path.basename(path))
        shutil.copyfile(path, dst)
        return dst


def typed_text():
    rng = random.Random(7)
    words = []
    while len(" ".join(words)) < TYPED:
        words.append(WORDS[rng.randrange(len(WORDS))])
    return " ".join(words)[:TYPED]


def fmt(v, unit="s"):
    if v is None:
        return "-"
    return "%.3f %s" % (v, unit) if unit == "s" else "%.2f %s" % (v, unit)


def median(values):
    vals = [v for v in values if v is not None]
    if not vals:
        return None
    if len(vals) < len(values):
        return None  # a time-out in any sample makes the median unknown
    return statistics.median(vals)


def main():
    ap = argparse.ArgumentParser(description="velquint5 against FeatherPad and Kate, whole program")
    ap.add_argument("--velquint", required=True)
    ap.add_argument("--featherpad", default=shutil.which("featherpad") or "/usr/bin/featherpad")
    ap.add_argument("--kate", default=shutil.which("kate") or "/usr/bin/kate")
    ap.add_argument("--peers", default=",".join(PEERS))
    ap.add_argument("--data", default=os.path.join(tempfile.gettempdir(), "velquint-program-bench"))
    ap.add_argument("--big", action="store_true")
    ap.add_argument("--reps", type=int, default=3)
    ap.add_argument("--cases", default="1,2,3,4")
    ap.add_argument("--json")
    args, _ = ap.parse_known_args()
    cases = set(args.cases.split(","))
    for tool in ("Xvfb", "xev", "xwininfo", "xdotool"):
        if not shutil.which(tool):
            sys.exit("program_bench: %s is missing (apt-get install xvfb x11-utils xdotool)" % tool)
    if not os.access(args.velquint, os.X_OK):
        sys.exit("program_bench: cannot run " + args.velquint)
    peers, skipped = {}, []
    for name in [n for n in args.peers.split(",") if n]:
        if name not in PEERS:
            sys.exit("program_bench: unknown peer %s (known: %s)" % (name, ", ".join(PEERS)))
        path = getattr(args, name)
        if os.access(path, os.X_OK):
            peers[name] = path
        else:
            skipped.append("%s left out: %s is not installed" % (PEERS[name][0], path))
            log("program_bench: " + skipped[-1])
    os.makedirs(args.data, exist_ok=True)

    big_mb = 100 if args.big else 10
    log("program_bench: generating data in %s" % args.data)
    big = generate_html(os.path.join(args.data, "program-%dmb.html" % big_mb), big_mb * 1000 * 1000, 100 + big_mb)
    ten = generate_html(os.path.join(args.data, "program-10mb.html"), 10 * 1000 * 1000, 110)
    small = [generate_html(os.path.join(args.data, "program-1mb-%d.html" % i), 1000 * 1000, 200 + i)
             for i in range(1, 11)]

    display = Display()
    bench = Bench(args, display, peers)
    bench.notes.extend(skipped)

    def on_signal(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, on_signal)
    try:
        if "1" in cases:
            log("case 1: start, no file")
            bench.case_start()
        if "2" in cases:
            log("case 2: open %d MB" % big_mb)
            bench.case_open(big, "%d MB" % big_mb)
        if "3" in cases:
            log("case 3: typing at the end of 10 MB")
            bench.case_typing(ten)
        if "4" in cases:
            log("case 4: idle with ten 1 MB documents")
            bench.case_idle(small)
    finally:
        display.close()
        shutil.rmtree(bench.work, ignore_errors=True)

    report(bench, big_mb, args)


def report(bench, big_mb, args):
    # (key, label, {peer: (target text, check of ours against that peer)}); no entry: info.
    ratio_at_most = lambda r: (lambda o, p: o <= r * p)
    rows = [
        ("1a", "start, no file: main window mapped (s)", {}),
        ("1b", "start, no file: mapped and idle (s)", {"featherpad": ("<= 1.0", ratio_at_most(1.0))}),
        ("2", "open %d MB: shown and idle (s)" % big_mb,
         {"featherpad": ("<= 0.1", ratio_at_most(0.1)), "kate": ("<= 0.5", ratio_at_most(0.5))}),
        ("2rss", "open %d MB: memory when idle (MB)" % big_mb, {}),
        ("3", "typing at end of 10 MB: CPU per char (ms)", {"featherpad": ("<= 1.0", ratio_at_most(1.0))}),
        ("4", "ten 1 MB files, idle: CPU in 10 s (ms)", {}),
        ("4wake", "ten 1 MB files, idle: wakeups per s", {}),
    ]
    peers = bench.programs[1:]
    names = [PEERS[p][0] for p in peers]
    print()
    print("Whole-program benchmark, velquint5 vs %s (median of %d, %d for start-up; Xvfb, "
          "no window manager)" % (" and ".join(names) or "no peer", args.reps, args.reps * 3))
    if not args.big:
        print("Case 2 uses a 10 MB file; run with --big for the 100 MB file the target is set for.")
    head = "%-44s %9s" % ("case", "ours") + "".join(" %11s" % n for n in names) + \
        "".join(" %13s" % ("ours/" + n) for n in names) + "  target"
    print(head)
    print("-" * len(head))
    summary = {}
    for key, label, targets in rows:
        if not any((key, p) in bench.raw for p in bench.programs):
            continue
        o = median(bench.raw.get((key, "ours"), []))
        values = {p: median(bench.raw.get((key, p), [])) for p in peers}
        ratios = {p: o / v if o is not None and v not in (None, 0) else None for p, v in values.items()}
        verdicts = []
        if key == "4":
            verdicts.append("ours <= 50 ms: " + ("met" if o is not None and o <= 50 else "missed"))
        for p, (text, ok) in targets.items():
            if p not in values:
                continue
            if o is None:
                verdict = "missed (no result)"
            elif values[p] is None:
                verdict = "met (peer timed out)"
            else:
                verdict = "met" if ok(o, values[p]) else "missed"
            verdicts.append("%s vs %s: %s" % (text, PEERS[p][0], verdict))
        print("%-44s %9s" % (label, num(o)) + "".join(" %11s" % num(values[p]) for p in peers) +
              "".join(" %13s" % ("-" if ratios[p] is None else "%.3f" % ratios[p]) for p in peers) +
              "  " + "; ".join(verdicts))
        summary[key] = {"ours": o, "peers": values, "ratios": ratios, "verdicts": verdicts}
    print()
    print("Raw samples (- = time-out or failure):")
    for (key, program), values in sorted(bench.raw.items()):
        print("  %-6s %-10s %s" % (key, program, ", ".join(num(v) for v in values)))
    if bench.notes:
        print()
        print("Notes:")
        for n in bench.notes:
            print("  " + n)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"summary": summary, "raw": {"%s/%s" % k: v for k, v in bench.raw.items()},
                       "notes": bench.notes}, f, indent=1)


def num(v):
    if v is None:
        return "-"
    return "%.3f" % v if abs(v) < 100 else "%.0f" % v


if __name__ == "__main__":
    main()
