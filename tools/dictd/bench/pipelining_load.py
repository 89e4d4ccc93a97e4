#!/usr/bin/env python3
"""Newcomer latency of pelu-dictd under clients that pipeline and never read.

    tools/dictd/bench/pipelining_load.py [BUILD_DIR] [CLIENTS] [COMMANDS]

Starts BUILD_DIR/tools/pelu-dictd (default build) on a free port of
127.0.0.1 with its own PELU.dat, opens CLIENTS connections (default 200) that
each send COMMANDS (default 50) lines "MATCH * substring e" and read nothing,
then times a newcomer's banner and a DEFINE, and how long SIGTERM takes to
be seen and to end the server.  Every wait is bounded (60 s); the server is
stopped at the end whatever happens.  Prints figures; asserts nothing.
"""
import os
import signal
import socket
import subprocess
import sys
import time

LIMIT = 60.0


def read_until(sock, marker, deadline):
    data = b""
    while marker not in data:
        sock.settimeout(max(0.01, deadline - time.monotonic()))
        try:
            chunk = sock.recv(65536)
        except socket.timeout:
            return None
        if not chunk:
            return None
        data += chunk
    return data


def shown(value, ok):
    return "%.3f s" % value if ok else "no answer within %.0f s" % LIMIT


def newcomer(port):
    start = time.monotonic()
    c = socket.create_connection(("127.0.0.1", port), timeout=LIMIT)
    banner = read_until(c, b"\r\n", start + LIMIT)
    banner_s = time.monotonic() - start
    c.sendall(b"DEFINE pelu cat\r\n")
    start = time.monotonic()
    answer = read_until(c, b"\r\n250 ", start + LIMIT)
    define_s = time.monotonic() - start
    c.close()
    refused = "" if not banner or banner.startswith(b"220 ") else \
        " (" + banner.decode().strip() + ")"
    print("newcomer banner: %s%s" % (shown(banner_s, banner is not None), refused))
    print("newcomer DEFINE: %s" % shown(define_s, answer is not None))


def stop(server):
    start = time.monotonic()
    server.send_signal(signal.SIGTERM)
    seen_s = None
    while time.monotonic() - start < LIMIT:
        text = server.stderr.readline().decode()
        if not text:
            break
        if "stopping" in text:
            seen_s = time.monotonic() - start
            break
    server.wait(timeout=LIMIT)
    print("SIGTERM seen:    %s" % shown(seen_s or 0, seen_s is not None))
    print("SIGTERM ended:   %.3f s" % (time.monotonic() - start))


def run(build, clients, commands, measure):
    server = subprocess.Popen(
        [os.path.join(build, "tools/pelu-dictd"), "--listen", "127.0.0.1:0",
         "--data", "pelu=" + os.path.join(build, "data/PELU.dat"),
         "--max-clients", str(clients + 16)],
        stderr=subprocess.PIPE)
    held = []
    try:
        line = server.stderr.readline().decode()
        port = int(line.split("listening on 127.0.0.1:")[1].split(";")[0])
        load = b"MATCH * substring e\r\n" * commands
        for _ in range(clients):
            s = socket.create_connection(("127.0.0.1", port), timeout=LIMIT)
            s.setblocking(False)
            try:
                s.send(load)
            except BlockingIOError:
                pass
            held.append(s)
        time.sleep(0.2)
        measure(server, port)
    finally:
        for s in held:
            s.close()
        if server.poll() is None:
            server.kill()
            server.wait()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    clients = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    commands = int(sys.argv[3]) if len(sys.argv) > 3 else 50
    print("%d clients each pipelining %d x MATCH * substring e, reading nothing" %
          (clients, commands))
    run(build, clients, commands, lambda server, port: newcomer(port))
    print("the same load again, SIGTERM at once:")
    run(build, clients, commands, lambda server, port: stop(server))


if __name__ == "__main__":
    main()
