"""A soak of the built program in a pseudo-terminal: 20,000 random keys
through drill after drill of the rule for 11 (answers right and wrong,
numbers, odd keys and escape sequences, resizes to every size, too small
ones included). Its resident memory must not grow once the first drill
is done, no descriptor may leak, and Ctrl-C at the end must leave the
terminal's modes as found.
Usage: soak_test.py KESTREL [KEYS]"""

import os
import random
import signal
import sys
import time

from ptyrun import Session

# Keys that mean nothing to a drill: cursor and function keys, Alt with
# a key, characters beyond ASCII, controls that are no signal.
ODD = [b"\x1b[A", b"\x1b[1;5C", b"\x1bOP", b"\x1b[15~", b"\x1b[[A", b"\x1bx",
       b"\x1b\x1b[B", b"\xc3\xa9", b"\xe2\x82\xac", b"\x7f", b"\b", b"\t",
       b"\x01", b"\x13", b"\x11", b"\x04", b" ", b"abc", b"-", b"+"]


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def descriptors(pid):
    return sorted(os.listdir("/proc/%d/fd" % pid))


def main():
    binary = os.path.abspath(sys.argv[1])
    total = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    rng = random.Random(20000)
    s = Session(binary)
    failures = []
    try:
        s.open_drill()
        fds = descriptors(s.pid)
        typed, drills, rss_after_first = 0, 0, None
        rss = []
        burst = []
        while typed < total:
            r = rng.random()
            if r < 0.6:
                # An answer, right now and then; it may also be taken as
                # a number or as the key of a closing question.
                key = b"%d\r" % rng.randint(0, 19)
            elif r < 0.7:
                key = rng.choice(b"0123456789y\r").to_bytes(1, "big")
            elif r < 0.98:
                key = rng.choice(ODD)
            else:
                key = b""
                rows, cols = rng.choice(
                    [(25, 40), (30, 80), (24, 80), (40, 120), (10, 20),
                     (26, 41), (1, 1), (100, 300)])
                s.resize(rows, cols)
            burst.append(key)
            typed += 1
            if len(burst) == 40 or typed == total:
                m = s.mark()
                s.type(b"".join(burst))
                burst = []
                time.sleep(0.002)
                s.resize(30, 80)
                # Each closing question is a drill done.
                drills += s.since(m).count(b"(y/n)?")
                if drills >= 1 and rss_after_first is None:
                    time.sleep(0.05)
                    rss_after_first = resident_kb(s.pid)
                if typed % 2000 == 0:
                    rss.append(resident_kb(s.pid))
        time.sleep(0.3)
        end_rss = resident_kb(s.pid)
        if rss_after_first is None:
            failures.append("no drill was done in %d keys" % total)
        elif end_rss > rss_after_first + 256:
            failures.append("resident memory grew from %d kB after the first "
                            "drill to %d kB (samples %s)" %
                            (rss_after_first, end_rss, rss))
        if descriptors(s.pid) != fds:
            failures.append("descriptors %s at the start, %s at the end" %
                            (fds, descriptors(s.pid)))
        s.type(b"\x03")  # Ctrl-C
        status = s.wait_exit(5)
        if status is None or not os.WIFSIGNALED(status) or \
                os.WTERMSIG(status) != signal.SIGINT:
            failures.append("Ctrl-C at the end: status %r" % status)
        if s.modes() != s.found:
            failures.append("terminal modes not restored")
        print("%d keys, %d drills done, resident %s kB after the first, %d kB "
              "at the end" % (total, drills, rss_after_first, end_rss))
    finally:
        s.close()
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
