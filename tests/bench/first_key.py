#!/usr/bin/env python3
# How soon the first key is taken: the program on a pseudo-terminal of
# 80 x 25 in a fresh working folder, a key sent as soon as the title is up,
# and the time from exec to the title, from that key to the MAIN MENU and
# from exec to the MAIN MENU (median of RUNS, default 10).
#   python3 tests/bench/first_key.py build/release/qtr5500 [RUNS]
import os, pty, sys, time, select, tempfile, statistics, signal
binary = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
results = []
for _ in range(runs):
    work = tempfile.mkdtemp()
    t0 = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        os.environ.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8", LINES="25", COLUMNS="80")
        os.execv(binary, [binary])
    import fcntl, termios, struct
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    buf = b""; title = None; menu = None
    while menu is None and time.monotonic() - t0 < 10:
        r, _, _ = select.select([fd], [], [], 0.5)
        if not r: continue
        try: data = os.read(fd, 65536)
        except OSError: break
        buf += data
        now = time.monotonic()
        if title is None and b"Press Any Key To Continue" in buf:
            title = now; os.write(fd, b"x"); buf = b""
        elif title is not None and b"MAIN MENU" in buf:
            menu = now
    os.kill(pid, signal.SIGTERM); os.waitpid(pid, 0); os.close(fd)
    results.append(((title - t0) * 1000, (menu - title) * 1000, (menu - t0) * 1000))
for name, i in (("exec to title", 0), ("title key to MAIN MENU", 1), ("exec to MAIN MENU", 2)):
    v = [r[i] for r in results]
    print(f"{name:24s} median {statistics.median(v):7.1f} ms  min {min(v):7.1f}  max {max(v):7.1f}")
