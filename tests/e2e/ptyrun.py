"""The built program in a pseudo-terminal of its own, run as a shell
with job control runs a job: a session leader owns the terminal, and the
program is the foreground process group, so that the terminal's signals
and stops reach it as they would from a shell. The test holds the
terminal's other side: it types, reads what the program writes (or
stops reading, to block the program's output), resizes, and reads the
terminal's modes at any time."""

import errno
import fcntl
import os
import pty
import resource
import select
import signal
import struct
import termios
import threading
import time


def set_size(fd, rows, cols):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))


def modes_of(fd):
    """The terminal's modes, without the speeds."""
    attrs = termios.tcgetattr(fd)
    return attrs[:4] + [attrs[6]]


class Session:
    def __init__(self, binary, rows=30, cols=80, ignore=(), close_stdin=False,
                 stdout=None, stderr=None, leader_ignores_hangup=False,
                 max_files=None, args=()):
        """`args`: the program's arguments. `stdout`: None for the
        terminal, "closed", or a file's path;
        `stderr`: None for the terminal or a file's path. With
        `leader_ignores_hangup` the session leader outlives a closed
        terminal, so the program gets no SIGHUP from it; `max_files`
        limits the program's descriptors (RLIMIT_NOFILE)."""
        self.master, self.slave = pty.openpty()
        set_size(self.master, rows, cols)
        self.found = modes_of(self.slave)
        self.output = bytearray()
        self.lock = threading.Lock()
        self.reading = threading.Event()
        self.reading.set()
        self.done = False
        self.status = None
        report_r, report_w = os.pipe()
        go_r, go_w = os.pipe()
        leader = os.fork()
        if leader == 0:
            self._lead([binary, *args], report_w, go_r, go_w, ignore,
                       close_stdin, stdout, stderr, leader_ignores_hangup,
                       max_files)
        self.leader = leader
        os.close(report_w)
        os.close(go_r)
        os.close(go_w)
        self.report = os.fdopen(report_r, "r")
        self.pid = int(self.report.readline())
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _lead(self, argv, report_w, go_r, go_w, ignore, close_stdin,
              stdout, stderr, leader_ignores_hangup, max_files):
        try:
            os.close(self.master)
            os.setsid()
            fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
            child = os.fork()
            if child == 0:
                os.setpgid(0, 0)
                os.read(go_r, 1)  # the terminal is ours
                for fd in (0, 1, 2):
                    os.dup2(self.slave, fd)
                if close_stdin:
                    os.close(0)
                if stdout == "closed":
                    os.close(1)
                elif stdout is not None:
                    os.dup2(os.open(stdout, os.O_WRONLY), 1)
                if stderr is not None:
                    os.dup2(os.open(stderr, os.O_WRONLY | os.O_CREAT), 2)
                for sig in (signal.SIGPIPE, signal.SIGXFSZ, signal.SIGINT):
                    signal.signal(sig, signal.SIG_DFL)
                for sig in ignore:
                    signal.signal(sig, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
                if max_files is not None:
                    # Only the standard ones, whatever the test runner
                    # left open.
                    os.closerange(3, resource.getrlimit(
                        resource.RLIMIT_NOFILE)[0])
                    resource.setrlimit(resource.RLIMIT_NOFILE,
                                       (max_files, max_files))
                os.execv(argv[0], argv)
            if leader_ignores_hangup:
                signal.signal(signal.SIGHUP, signal.SIG_IGN)
            os.setpgid(child, child)
            signal.signal(signal.SIGTTOU, signal.SIG_IGN)
            os.tcsetpgrp(self.slave, child)
            os.write(go_w, b"g")
            os.write(report_w, b"%d\n" % child)
            _, status = os.waitpid(child, 0)
            os.write(report_w, b"%d\n" % status)
        finally:
            os._exit(0)

    def _read(self):
        while not self.done:
            if not self.reading.wait(0.05):
                continue
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if not ready:
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.output += data

    def mark(self):
        with self.lock:
            return len(self.output)

    def since(self, mark):
        with self.lock:
            return bytes(self.output[mark:])

    def wait_for(self, text, since=0, timeout=5.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if text in self.since(since):
                return True
            time.sleep(0.01)
        raise AssertionError("%r did not appear; last output: %r" %
                             (text, self.since(since)[-300:]))

    def hang_up(self):
        """Closes the terminal's other side, as closing its window does."""
        self.done = True
        self.reader.join(1)
        os.close(self.master)

    def type(self, data):
        os.write(self.master, data)

    def resize(self, rows, cols):
        set_size(self.master, rows, cols)  # the terminal sends SIGWINCH

    def kill(self, sig):
        os.kill(self.pid, sig)

    def modes(self):
        return modes_of(self.slave)

    def state(self):
        """The process state letter ('T' when stopped), None once gone."""
        try:
            with open("/proc/%d/stat" % self.pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            return None

    def wait_state(self, want, timeout=3.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if (self.state() == want) == (want is not None):
                return True
            time.sleep(0.01)
        return False

    def wait_exit(self, timeout=5.0):
        """The wait status, or None when the program still runs."""
        if self.status is None:
            ready, _, _ = select.select([self.report], [], [], timeout)
            if not ready:
                return None
            self.status = int(self.report.readline())
        return self.status

    def block_output(self):
        """Stops reading, and resizes until the program's output no
        longer drains: it then waits on a full terminal."""
        self.reading.clear()
        time.sleep(0.1)
        sizes = [(30, 80), (35, 90)]
        last, still = -1, 0
        for i in range(2000):
            self.resize(*sizes[i % 2])
            time.sleep(0.005)
            if i % 10 == 9:
                queued = struct.unpack(
                    "i", fcntl.ioctl(self.master, termios.FIONREAD, b"\0" * 4))[0]
                still = still + 1 if queued == last else 0
                last = queued
                if still >= 5:
                    return
        raise AssertionError("the output never filled up")

    def unblock_output(self):
        self.reading.set()

    def open_drill(self, mult=b"11", number=b"123456",
                   shows=b"add the neighbour"):
        """From the first screen to the first answer of a drill, or to
        what else `shows` after the number."""
        self.wait_for(b"Now type one of the numbers")
        self.type(mult + b"\r")
        self.wait_for(b"Press any key")
        m = self.mark()
        self.type(b"x")
        self.wait_for(b"number?", since=m)
        m = self.mark()
        self.type(number + b"\r")
        self.wait_for(shows, since=m)

    def close(self):
        self.reading.set()
        if self.wait_exit(0) is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except OSError:
                pass
            self.wait_exit(5)
        self.done = True
        self.reader.join(1)
        try:
            os.waitpid(self.leader, 0)
        except ChildProcessError:
            pass
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError as e:
                if e.errno != errno.EBADF:
                    raise
        self.report.close()
