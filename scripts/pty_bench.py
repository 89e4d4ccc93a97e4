#!/usr/bin/env python3
"""A terminal for scripts/bench.sh to time programs in.

The harness is the terminal: it runs a program in a pseudo-terminal of its
own (80x25 unless told), reads everything the program writes as fast as it
comes (a "drained" terminal that draws nothing), answers the device-attributes
query as a VT220 does (and the kitty keyboard query not at all, as tmux), and
types keys into it.  Times are taken with the monotonic clock, from the
moment the harness acts (starts the program, writes a key) to the moment the
bytes it waits for have arrived.

  pty_bench.py start [--rows R --columns C] MARK -- CMD...
      start to first frame: from fork to the first output holding MARK.
  pty_bench.py drain -- CMD...
      from fork until the program has ended and its output is read to the
      end; prints seconds.
  pty_bench.py scan TEXT -- CMD...
      the window's scan: waits for the main screen, Arrow Down, waits for the
      scan screen, then TEXT and Enter, timing Enter to "..END of FILE..";
      a key, and again.  Prints one time per line.
  pty_bench.py popup --open KEY --window MARK --restored MARK -- CMD...
      key to window and Esc to restored: waits for --restored MARK (the text
      the window is to cover) to show, then writes KEY and waits for the
      window's MARK, then Esc and waits for --restored MARK again.  Prints
      "open close" in milliseconds per line.

--runs N repeats what the command times (start and drain start the program
anew each time).  Output, one figure per line, goes to standard output.
"""

import argparse
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

DEVICE_ATTRIBUTES_QUERY = b"\x1b[c"
DEVICE_ATTRIBUTES_REPLY = b"\x1b[?62;22c"


class Session:
    """A program in a pseudo-terminal, with everything it writes read."""

    def __init__(self, argv, rows, columns, env=None):
        self.started = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                if env is not None:
                    os.execvpe(argv[0], argv, env)
                os.execvp(argv[0], argv)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.seen = b""  # output since the last mark, for matching
        self.ended = False
        self.tail = b""  # the last bytes read, for a query split across reads

    def read(self, timeout, keep=True):
        """Reads what has come within timeout seconds (keep: for matching);
        False at the end."""
        if self.ended:
            return False
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return True
        try:
            data = os.read(self.fd, 1 << 16)
        except OSError:
            data = b""
        if not data:
            self.ended = True
            return False
        window = self.tail + data
        if DEVICE_ATTRIBUTES_QUERY in window:
            os.write(self.fd, DEVICE_ATTRIBUTES_REPLY * window.count(DEVICE_ATTRIBUTES_QUERY))
            window = window.replace(DEVICE_ATTRIBUTES_QUERY, b"")
        self.tail = window[-8:]
        if keep:
            self.seen += data
        return True

    def wait_for(self, mark, limit=30.0):
        """Reads until mark has come since the last forget(); the time it came."""
        deadline = time.monotonic() + limit
        while mark not in self.seen:
            if time.monotonic() > deadline or not self.read(0.5):
                raise SystemExit(f"pty_bench: {mark!r} did not come")
        return time.monotonic()

    def forget(self):
        self.seen = b""

    def settle(self, quiet=0.05):
        """Reads until nothing has come for quiet seconds, and forgets it."""
        while True:
            self.forget()
            if not self.read(quiet) or not self.seen:
                return

    def type(self, data):
        os.write(self.fd, data)
        return time.monotonic()

    def drain(self, limit=None):
        deadline = None if limit is None else time.monotonic() + limit
        while self.read(5.0, keep=False):
            if deadline is not None and time.monotonic() > deadline:
                return

    def close(self):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            if self.ended:
                break
            try:
                os.kill(self.pid, sig)
            except ProcessLookupError:
                pass
            self.drain(2.0)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def milliseconds(seconds):
    return f"{seconds * 1000:.3f}"


def run_start(args):
    mark = args.mark.encode()
    for _ in range(args.runs):
        s = Session(args.command, args.rows, args.columns)
        came = s.wait_for(mark)
        print(milliseconds(came - s.started), flush=True)
        s.close()


def run_drain(args):
    for _ in range(args.runs):
        s = Session(args.command, args.rows, args.columns)
        s.drain()
        os.waitpid(s.pid, 0)
        print(f"{time.monotonic() - s.started:.4f}", flush=True)
        os.close(s.fd)


def run_scan(args):
    s = Session(args.command, args.rows, args.columns)
    s.wait_for(b"Find words")
    s.forget()
    s.type(b"\x1b[B")  # Arrow Down: the scan for whole words
    s.wait_for(b"EXPLICIT SCAN")
    for _ in range(args.runs):
        s.type(args.text.encode())
        s.wait_for(args.text.encode())
        s.forget()
        pressed = s.type(b"\r")
        came = s.wait_for(b"..END of FILE..")
        print(milliseconds(came - pressed), flush=True)
        s.type(b" ")  # leaves "Awaiting Input"
        s.settle()
    s.close()


def key_bytes(name):
    return {"F12": b"\x1b[24~", "Esc": b"\x1b"}[name]


def run_popup(args):
    env = dict(os.environ)
    s = Session(args.command, args.rows, args.columns, env)
    restored = args.restored.encode()
    window = args.window.encode()
    s.wait_for(restored)
    for _ in range(args.runs):
        s.settle(0.3)
        pressed = s.type(key_bytes(args.open))
        opened = s.wait_for(window)
        s.settle(0.3)
        escaped = s.type(b"\x1b")
        closed = s.wait_for(restored)
        print(milliseconds(opened - pressed), milliseconds(closed - escaped), flush=True)
    s.settle(0.3)
    s.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--rows", type=int, default=25)
    parser.add_argument("--columns", type=int, default=80)
    sub = parser.add_subparsers(dest="what", required=True)
    p = sub.add_parser("start")
    p.add_argument("mark")
    p.add_argument("command", nargs="+")
    p = sub.add_parser("drain")
    p.add_argument("command", nargs="+")
    p = sub.add_parser("scan")
    p.add_argument("text")
    p.add_argument("command", nargs="+")
    p = sub.add_parser("popup")
    p.add_argument("--open", default="F12")
    p.add_argument("--window", required=True)
    p.add_argument("--restored", required=True)
    p.add_argument("command", nargs="+")
    args = parser.parse_args()
    {"start": run_start, "drain": run_drain, "scan": run_scan, "popup": run_popup}[args.what](args)


if __name__ == "__main__":
    main()
