#!/usr/bin/env python3
"""pelu-lsp's diagnostics for a 1 MB document against `aspell list` reading
the same text: the time from didOpen to publishDiagnostics (the server
already running, as in an editor; the message encoded beforehand), an
incremental edit's re-check, and aspell's whole run.  Prints figures; asserts nothing.

    usage: lsp_bench.py BUILD_DIR [RUNS]
"""
import glob
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "lsp"))
from lsp_client import Client  # noqa: E402

SIZE = 1 << 20


def document(seeded):
    """The licence texts Debian installs, repeated to 1 MB; seeded: every
    40th longer word with two neighbouring letters swapped."""
    texts = []
    for path in sorted(glob.glob("/usr/share/common-licenses/*")):
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                texts.append(f.read())
    base = "\n".join(texts)
    text = (base * (SIZE // len(base) + 1))[:SIZE]
    if not seeded:
        return text
    words = text.split(" ")
    for i in range(0, len(words), 40):
        w = words[i]
        if len(w) >= 5 and w.isalpha():
            words[i] = w[0] + w[2] + w[1] + w[3:]
    return " ".join(words)


def framed(message):
    body = json.dumps(message).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def median_seconds(action, runs):
    times = []
    for _ in range(runs):
        started = time.perf_counter()
        result = action()
        times.append(time.perf_counter() - started)
    median_seconds.first = times[0]
    return statistics.median(times), result


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    server = os.path.join(build, "tools", "pelu-lsp")
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home)
        for seeded in (False, True):
            text = document(seeded)
            name = "licences with misspellings" if seeded else "licences"
            path = os.path.join(home, "doc.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

            def aspell():
                with open(path, "rb") as f:
                    out = subprocess.run(["aspell", "--lang=en", "list"], stdin=f,
                                         capture_output=True, check=True).stdout
                return len(out.splitlines())
            aspell_time, aspell_count = median_seconds(aspell, runs)

            started = time.perf_counter()
            client = Client([server], env=env, timeout=120)
            client.request("initialize", {"capabilities": {}})
            start_time = time.perf_counter() - started
            version = [0]

            # The messages are encoded before the clock starts: the time is
            # the server's, from the first byte of didOpen to the last of
            # its diagnostics.
            opens = [framed({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {
                "textDocument": {"uri": "file:///bench/%d.txt" % (i + 1),
                                 "languageId": "plaintext", "version": 1, "text": text}}})
                     for i in range(runs)]

            def open_document():
                version[0] += 1
                client.send_raw(opens[version[0] - 1])
                return len(client.diagnostics("file:///bench/%d.txt" % version[0]))
            open_time, found = median_seconds(open_document, runs)
            cold_time = median_seconds.first

            uri = "file:///bench/%d.txt" % version[0]
            edit = [1]

            def change_document():
                edit[0] += 1
                client.notify("textDocument/didChange", {
                    "textDocument": {"uri": uri, "version": edit[0]},
                    "contentChanges": [{"range": {"start": {"line": 3, "character": 0},
                                                  "end": {"line": 3, "character": 0}},
                                        "text": "x" if edit[0] % 2 else ""}]})
                return len(client.diagnostics(uri))
            change_time, _ = median_seconds(change_document, runs)
            client.request("shutdown")
            client.notify("exit")
            client.close()

            print("%s: %d bytes, %d lines" % (name, len(text.encode()), text.count("\n")))
            print("  aspell list (whole run)           %7.1f ms, %d words listed" %
                  (aspell_time * 1000, aspell_count))
            print("  pelu-lsp start and initialize     %7.1f ms" % (start_time * 1000))
            print("  pelu-lsp didOpen to diagnostics   %7.1f ms, %d diagnostics" %
                  (open_time * 1000, found))
            print("    the first, no word seen before  %7.1f ms" % (cold_time * 1000))
            print("  pelu-lsp one-character edit       %7.1f ms" % (change_time * 1000))
            print("  diagnostics / aspell list          %6.2f" % (open_time / aspell_time))


if __name__ == "__main__":
    main()
