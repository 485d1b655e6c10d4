#!/usr/bin/env python3
"""A print spooler that stops: reads COUNT bytes from the named pipe FIFO,
then keeps the pipe open without reading another byte until it is killed.
The pipe is made to hold one page (4096 bytes), so that a writer meets the
full pipe after COUNT + 4096 bytes. FIFO.open is made once the reader
holds the pipe open, FIFO.got gets the count read once the reader has
stopped."""
import fcntl
import os
import select
import sys
import time

F_SETPIPE_SZ = getattr(fcntl, "F_SETPIPE_SZ", 1031)

fifo, count = sys.argv[1], int(sys.argv[2])
fd = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
fcntl.fcntl(fd, F_SETPIPE_SZ, 4096)
open(fifo + ".open", "w").close()
got = 0
while got < count:
    ready, _, _ = select.select([fd], [], [], 0.05)
    if not ready:
        continue
    try:
        data = os.read(fd, count - got)
    except BlockingIOError:
        continue
    if not data:  # no writer at the moment
        time.sleep(0.02)
    got += len(data)
with open(fifo + ".got", "w") as out:
    out.write(str(got))
while True:
    time.sleep(3600)
