"""A soak of the built program in a pseudo-terminal: 20,000 random keys
through drill after drill of the rule for 11 (answers right and wrong,
numbers, odd keys and escape sequences, resizes to every size, too small
ones included). A practice that ends (two drills in a row without a
mistake) must end well, and the next one starts. Resident memory must
not grow once the first drill is done, no descriptor may leak, and every
end, Ctrl-C after the last key included, leaves the terminal's modes as
found.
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


SANITIZED = False


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def descriptors(pid):
    return sorted(os.listdir("/proc/%d/fd" % pid))


class Practice:
    """One run of the program, from its first drill on."""

    def __init__(self, binary):
        self.s = Session(binary)
        self.s.open_drill()
        self.fds = descriptors(self.s.pid)
        self.drills = 0
        self.rss_after_first = None
        self.rss = []

    def ended(self):
        return self.s.wait_exit(0) is not None

    def sample(self):
        if self.ended():
            return
        try:
            kb = resident_kb(self.s.pid)
        except OSError:
            return  # it has just ended
        if self.rss_after_first is None:
            if self.drills >= 1:
                self.rss_after_first = kb
        else:
            self.rss.append(kb)

    def check(self, failures):
        """Memory and descriptors while it runs."""
        if self.rss_after_first is not None and self.rss and \
                max(self.rss) > self.rss_after_first + 256 and \
                not SANITIZED:
            failures.append("resident memory grew from %d kB after the first "
                            "drill to %s kB" % (self.rss_after_first, self.rss))
        if not self.ended() and descriptors(self.s.pid) != self.fds:
            failures.append("descriptors %s at the start, %s later" %
                            (self.fds, descriptors(self.s.pid)))


def main():
    global SANITIZED
    binary = os.path.abspath(sys.argv[1])
    # The address sanitizer keeps freed memory aside for a while: its
    # resident memory grows by design.
    with open(binary, "rb") as f:
        SANITIZED = b"__asan_init" in f.read()
    total = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    rng = random.Random(20000)
    failures = []
    practices = []
    p = Practice(binary)
    practices.append(p)
    typed, burst = 0, []
    try:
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
                p.s.resize(*rng.choice(
                    [(25, 40), (30, 80), (24, 80), (40, 120), (10, 20),
                     (26, 41), (1, 1), (100, 300)]))
            burst.append(key)
            typed += 1
            if len(burst) < 40 and typed < total:
                continue
            m = p.s.mark()
            p.s.type(b"".join(burst))
            burst = []
            time.sleep(0.002)
            p.s.resize(30, 80)
            # Each closing question is a drill done.
            p.drills += p.s.since(m).count(b"(y/n)?")
            if typed % 1000 < 40:
                p.sample()
            if p.ended():
                # Two drills in a row without a mistake: the practice is
                # done. It must have ended well; the next one starts.
                status = p.s.wait_exit(0)
                if status != 0:
                    failures.append("a practice ended with status %r" % status)
                if p.s.modes() != p.s.found:
                    failures.append("modes not restored after a practice")
                p.check(failures)
                p.s.close()
                p = Practice(binary)
                practices.append(p)
        time.sleep(0.3)
        p.sample()
        p.check(failures)
        p.s.type(b"\x03")  # Ctrl-C
        status = p.s.wait_exit(5)
        if status is None or not os.WIFSIGNALED(status) or \
                os.WTERMSIG(status) != signal.SIGINT:
            failures.append("Ctrl-C at the end: status %r" % status)
        if p.s.modes() != p.s.found:
            failures.append("terminal modes not restored at the end")
        if not any(q.rss_after_first for q in practices):
            failures.append("no drill was done in %d keys" % total)
        print("%d keys, %d practices, %d drills done; resident memory of the "
              "first: %s kB after its first drill, at most %s kB later" %
              (total, len(practices), sum(q.drills for q in practices),
               practices[0].rss_after_first, max(practices[0].rss or [0])))
    finally:
        p.s.close()
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
