"""Every way out of the built program in a pseudo-terminal leaves the
terminal's modes as found: crash signals, every signal that ends a
process, interrupts while the output is blocked, stops and continues,
and a closed standard input. Keys typed and never read are dropped, not
left for the shell; a closed or full standard output is told and fails.
Usage: signals_test.py KESTREL [unittest arguments]"""

import fcntl
import os
import resource
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time
import unittest

from ptyrun import Session

KESTREL = None


def queued(fd):
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]


class Base(unittest.TestCase):
    def start(self, **options):
        s = Session(KESTREL, **options)
        self.addCleanup(s.close)
        return s

    def assertDiedBy(self, s, sig, timeout=5.0):
        status = s.wait_exit(timeout)
        self.assertIsNotNone(status, "still running %.1f s after the signal" % timeout)
        self.assertTrue(os.WIFSIGNALED(status), "status %r" % status)
        self.assertEqual(os.WTERMSIG(status), sig)
        self.assertEqual(s.modes(), s.found, "terminal modes not restored")

    def assertKeysMode(self, s):
        lflag = s.modes()[3]
        self.assertFalse(lflag & 0o000002, "ICANON still on")  # termios.ICANON


class DeadlySignals(Base):
    def test_each_deadly_signal_in_mid_drill_restores_and_kills(self):
        sigs = [signal.SIGSEGV, signal.SIGABRT, signal.SIGBUS, signal.SIGFPE,
                signal.SIGILL, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM,
                signal.SIGVTALRM, signal.SIGPROF, signal.SIGXCPU, signal.SIGHUP,
                signal.SIGRTMIN + 3]
        for sig in sigs:
            with self.subTest(signal=signal.Signals(sig).name
                              if sig in signal.Signals._value2member_map_ else sig):
                s = self.start()
                s.open_drill()
                self.assertKeysMode(s)
                s.kill(sig)
                self.assertDiedBy(s, sig)

    def test_a_signal_ignored_at_start_stays_ignored(self):
        s = self.start(ignore=(signal.SIGUSR1,))
        s.open_drill()
        s.kill(signal.SIGUSR1)
        time.sleep(0.3)
        self.assertIsNone(s.wait_exit(0), "ended by an ignored signal")
        s.kill(signal.SIGTERM)
        self.assertDiedBy(s, signal.SIGTERM)


class BlockedOutput(Base):
    def test_interrupt_ends_at_once_while_output_is_blocked(self):
        for sig in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=signal.Signals(sig).name):
                s = self.start()
                s.open_drill()
                s.block_output()
                s.kill(sig)
                self.assertDiedBy(s, sig, timeout=3.0)

    def test_no_signal_is_lost_when_the_wake_pipe_is_full(self):
        s = self.start()
        s.open_drill()
        s.block_output()
        # Resizes until the pipe that wakes the program is full (or, if
        # the program keeps emptying it, for a good while).
        fds = [int(fd) for fd in os.listdir("/proc/%d/fd" % s.pid)
               if os.readlink("/proc/%d/fd/%s" % (s.pid, fd)).startswith("pipe:")]
        wake = os.open("/proc/%d/fd/%d" % (s.pid, min(fds)), os.O_RDONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, wake)
        for i in range(600000):
            s.kill(signal.SIGWINCH)
            if i % 1000 == 0 and queued(wake) >= 65536:
                break
        s.kill(signal.SIGTERM)
        s.unblock_output()
        self.assertDiedBy(s, signal.SIGTERM, timeout=10.0)

    def test_a_continue_cancels_a_stop_not_yet_carried_out(self):
        s = self.start()
        s.open_drill()
        s.block_output()
        s.kill(signal.SIGTSTP)
        time.sleep(0.1)
        s.kill(signal.SIGCONT)
        s.unblock_output()
        time.sleep(2)
        self.assertNotEqual(s.state(), "T", "still stopped 2 s after SIGCONT")
        s.kill(signal.SIGTERM)
        self.assertDiedBy(s, signal.SIGTERM)

    def test_many_stops_and_continues_end_going(self):
        s = self.start()
        s.open_drill()
        s.block_output()
        for _ in range(300):
            s.kill(signal.SIGTSTP)
            s.kill(signal.SIGCONT)
        s.unblock_output()
        time.sleep(0.5)
        s.kill(signal.SIGCONT)
        time.sleep(1)
        self.assertNotEqual(s.state(), "T", "stopped after the last SIGCONT")
        s.kill(signal.SIGTERM)
        self.assertDiedBy(s, signal.SIGTERM)


class StopAndGoOn(Base):
    def test_modes_as_found_while_stopped_and_the_drill_modes_after(self):
        s = self.start()
        s.open_drill()
        s.kill(signal.SIGTSTP)
        self.assertTrue(s.wait_state("T"), "did not stop")
        self.assertEqual(s.modes(), s.found, "drill modes while stopped")
        m = s.mark()
        s.kill(signal.SIGCONT)
        self.assertTrue(s.wait_state("S"), "did not go on")
        s.wait_for(b"add the neighbour", since=m)  # drawn anew
        self.assertKeysMode(s)
        s.type(b"\x03")  # Ctrl-C
        self.assertDiedBy(s, signal.SIGINT)

    def test_told_as_lines_the_screen_is_told_again_after_a_stop(self):
        s = self.start(args=("--reader",))
        s.open_drill()
        m = s.mark()
        s.resize(40, 100)
        time.sleep(0.3)
        self.assertEqual(s.since(m), b"", "a resize tells something")
        s.kill(signal.SIGTSTP)
        self.assertTrue(s.wait_state("T"), "did not stop")
        self.assertEqual(s.modes(), s.found, "drill modes while stopped")
        s.kill(signal.SIGCONT)
        self.assertTrue(s.wait_state("S"), "did not go on")
        s.wait_for(b"add the neighbour", since=m)  # told anew
        self.assertIn(b"Number: 0 1 2 3 4 5 6 plus 0", s.since(m))
        self.assertNotIn(b"\x1b", s.since(m))
        s.type(b"\x03")
        self.assertDiedBy(s, signal.SIGINT)

    def test_after_sigstop_and_modes_set_meanwhile_keys_come_unechoed(self):
        # SIGSTOP cannot be caught, so nothing is put back before it; the
        # shell then sets its own modes (as stty sane does), and SIGCONT
        # must bring the drill's back before the next key.
        s = self.start()
        s.open_drill()
        s.kill(signal.SIGSTOP)
        self.assertTrue(s.wait_state("T"), "did not stop")
        sane = termios.tcgetattr(s.slave)
        sane[:4], sane[6] = s.found[:4], s.found[4]
        termios.tcsetattr(s.slave, termios.TCSANOW, sane)
        m = s.mark()
        s.kill(signal.SIGCONT)
        self.assertTrue(s.wait_state("S"), "did not go on")
        end = time.monotonic() + 3
        while s.modes()[3] & (termios.ICANON | termios.ECHO):
            self.assertLess(time.monotonic(), end, "the line mode and echo stay on")
            time.sleep(0.01)
        # The cursor key means nothing to the drill; echoed, it shows.
        s.type(b"\x1b[A6\r")
        s.wait_for(b"correct", since=m)
        self.assertNotIn(b"^[", s.since(m), "a key echoed by the terminal")
        s.type(b"\x03")
        self.assertDiedBy(s, signal.SIGINT)


class UnreadKeys(Base):
    def test_keys_typed_in_the_refusal_never_reach_the_shell(self):
        # The refusal of the number 1 pauses without reading; the program
        # then ends by itself, by a signal or by a crash.
        for sig in (None, signal.SIGTERM, signal.SIGSEGV):
            with self.subTest(end=signal.Signals(sig).name if sig else "exit"):
                s = self.start()
                s.open_drill(mult=b"9", number=b"1",
                             shows=b"for one times!!!!!")
                s.type(b"11\r")
                time.sleep(0.2)
                self.assertGreater(queued(s.slave), 0, "the keys were read")
                if sig is None:
                    status = s.wait_exit(5.0)
                    self.assertEqual(status, 0, "status %r" % status)
                    self.assertEqual(s.modes(), s.found)
                else:
                    s.kill(sig)
                    self.assertDiedBy(s, sig)
                self.assertEqual(queued(s.slave), 0, "keys left for the shell")


    def test_keys_typed_in_the_refusal_are_gone_when_stopped_by_a_signal(self):
        s = self.start()
        s.open_drill(mult=b"9", number=b"1", shows=b"for one times!!!!!")
        s.type(b"echo X\r")
        time.sleep(0.2)
        self.assertGreater(queued(s.slave), 0, "the keys were read")
        s.kill(signal.SIGTSTP)
        self.assertTrue(s.wait_state("T"), "did not stop")
        self.assertEqual(queued(s.slave), 0, "keys left for the shell")
        self.assertEqual(s.modes(), s.found, "drill modes while stopped")
        s.kill(signal.SIGCONT)
        status = s.wait_exit(5.0)
        self.assertEqual(status, 0, "status %r" % status)


class Hangups(Base):
    """The terminal closed under a session leader that outlives it: no
    SIGHUP comes, only reads and writes that fail. At every stage the
    program ends as by a hangup, and says nothing."""

    def stages(self):
        def introduction(s):
            s.wait_for(b"Now type one of the numbers")

        def any_key(s):
            s.wait_for(b"Now type one of the numbers")
            s.type(b"11\r")
            s.wait_for(b"Press any key")

        def entry(s):
            any_key(s)
            m = s.mark()
            s.type(b"x")
            s.wait_for(b"number?", since=m)

        def closing(s):
            s.open_drill()
            for answer in (b"6", b"11", b"10", b"8", b"5", b"3", b"1"):
                s.type(answer + b"\r")
            s.wait_for(b"do you wish to continue")

        return [("introduction", introduction), ("any key", any_key),
                ("number entry", entry), ("answer", lambda s: s.open_drill()),
                ("closing question", closing)]

    def test_a_closed_terminal_ends_as_a_hangup_at_every_stage(self):
        for name, reach in self.stages():
            with self.subTest(stage=name):
                err = os.path.join(self.scratch(), "err-" + name.replace(" ", "-"))
                s = self.start(stderr=err, leader_ignores_hangup=True)
                reach(s)
                time.sleep(0.1)
                s.hang_up()
                status = s.wait_exit(5.0)
                self.assertIsNotNone(status, "runs on after the hangup")
                self.assertTrue(os.WIFSIGNALED(status), "status %r" % status)
                self.assertEqual(os.WTERMSIG(status), signal.SIGHUP)
                with open(err, "rb") as f:
                    self.assertEqual(f.read(), b"", "told on standard error")

    def test_a_terminal_gone_by_the_end_is_a_hangup(self):
        # Keys from a pipe, the drill on a terminal that goes away while
        # the program waits for them: the end of the keys finds it gone
        # only when it writes its last words.
        import pty
        import subprocess
        master, slave = pty.openpty()
        keys_r, keys_w = os.pipe()
        env = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LANGUAGE="")
        p = subprocess.Popen([KESTREL], stdin=keys_r, stdout=slave,
                             stderr=subprocess.DEVNULL, env=env,
                             start_new_session=True)
        self.addCleanup(lambda: p.poll() is None and p.kill())
        os.close(keys_r)
        os.close(slave)
        os.write(keys_w, b"11\nx")
        shown, end = b"", time.monotonic() + 5
        while b"number?" not in shown and time.monotonic() < end:
            if select.select([master], [], [], 0.1)[0]:
                shown += os.read(master, 65536)
        self.assertIn(b"number?", shown)
        os.close(master)
        os.close(keys_w)
        self.assertEqual(p.wait(5), -signal.SIGHUP)

    def scratch(self):
        import tempfile
        d = tempfile.mkdtemp()
        self.addCleanup(lambda: __import__("shutil").rmtree(d, True))
        return d


class NoWakePipe(Base):
    """Started with no descriptor to spare for the wake pipe (the loader
    needs one at a time, the pipe two): an interrupt and a crash still
    put the terminal back as found."""

    def pipes(self, s, limit):
        """The program's pipes below `limit`: any it opened itself."""
        fds = "/proc/%d/fd" % s.pid
        return [fd for fd in os.listdir(fds) if int(fd) < limit and
                os.readlink(os.path.join(fds, fd)).startswith("pipe:")]

    def test_interrupt_and_crash_put_the_terminal_back(self):
        # The sanitizers' runtime opens descriptors of its own to report,
        # and cannot work under so low a limit.
        with open(KESTREL, "rb") as program:
            if b"__asan_init" in program.read():
                self.skipTest("built with the sanitizers")
        for end in ("ctrl-c", signal.SIGINT, signal.SIGSEGV):
            with self.subTest(end=end if isinstance(end, str)
                              else signal.Signals(end).name):
                s = self.start(max_files=4)
                s.open_drill()
                self.assertFalse(self.pipes(s, 4), "a wake pipe opened")
                self.assertKeysMode(s)
                if end == "ctrl-c":
                    s.type(b"\x03")
                else:
                    s.kill(end)
                self.assertDiedBy(s, signal.SIGSEGV if end == signal.SIGSEGV
                                  else signal.SIGINT)


class BrokenOutput(Base):
    def test_closed_or_full_standard_output_is_told_and_fails(self):
        cases = [("closed", b"Bad file descriptor"),
                 ("/dev/full", b"No space left on device")]
        for output, why in cases:
            if not os.access(output, os.W_OK) and output != "closed":
                continue
            with self.subTest(output=output):
                s = self.start(stdout=output)
                status = s.wait_exit(3.0)
                self.assertIsNotNone(status, "runs on without an output")
                self.assertTrue(os.WIFEXITED(status), "status %r" % status)
                self.assertEqual(os.WEXITSTATUS(status), 1)
                s.wait_for(b"kestrel: standard output: " + why)
                self.assertEqual(s.modes(), s.found, "terminal modes not restored")


    def test_output_lost_only_at_the_end_after_n(self):
        # A whole drill, its output read, then "n" with the output gone:
        # the last write is the first to fail. A pipe nobody reads any
        # more ends the practice as it would have ended; any other
        # failure is told and fails.
        for lost in ("pipe", "file"):
            with self.subTest(output=lost):
                folder = tempfile.mkdtemp()
                self.addCleanup(shutil.rmtree, folder)
                path = os.path.join(folder, "out")
                if lost == "pipe":
                    os.mkfifo(path)
                else:
                    open(path, "wb").close()
                s = self.start(stdout=path, ignore=(signal.SIGXFSZ,))
                # Opened once the program runs, so that only this reader
                # holds the pipe.
                reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
                shown = bytearray()

                def wait_for(text):
                    end = time.monotonic() + 5
                    while text not in shown:
                        self.assertLess(time.monotonic(), end,
                                        "no %r in the output" % text)
                        try:
                            shown.extend(os.read(reader, 65536))
                        except BlockingIOError:
                            pass
                        time.sleep(0.01)

                wait_for(b"Now type one of the numbers")
                for keys, then in ((b"11\r", b"Press any key"),
                                   (b"x", b"number?"),
                                   (b"123456\r", b"add the neighbour")):
                    s.type(keys)
                    wait_for(then)
                for answer in (b"6", b"11", b"10", b"8", b"5", b"3", b"1"):
                    s.type(answer + b"\r")
                wait_for(b"do you wish to continue")
                time.sleep(0.2)  # all of it written
                os.close(reader)
                if lost == "file":
                    size = os.path.getsize(path)
                    resource.prlimit(s.pid, resource.RLIMIT_FSIZE, (size, size))
                m = s.mark()
                s.type(b"n")
                status = s.wait_exit(3.0)
                self.assertIsNotNone(status, "runs on after n")
                self.assertTrue(os.WIFEXITED(status), "status %r" % status)
                if lost == "pipe":
                    self.assertEqual(os.WEXITSTATUS(status), 0)
                    time.sleep(0.1)
                    self.assertNotIn(b"kestrel:", s.since(m))
                else:
                    self.assertEqual(os.WEXITSTATUS(status), 1)
                    s.wait_for(b"kestrel: standard output: File too large\r\n",
                               since=m)
                self.assertEqual(s.modes(), s.found, "terminal modes not restored")


class ClosedInput(Base):
    def test_closed_standard_input_ends_as_end_of_input(self):
        s = self.start(close_stdin=True)
        status = s.wait_exit(3.0)
        self.assertIsNotNone(status, "hangs with standard input closed")
        self.assertTrue(os.WIFEXITED(status), "status %r" % status)
        self.assertEqual(os.WEXITSTATUS(status), 0)


if __name__ == "__main__":
    KESTREL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
