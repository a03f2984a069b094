#!/usr/bin/env python3
"""bench_environment <drive>: F9 and Ctrl+F9 in Quib running in a pseudo terminal of 80 x 25,
on a throwaway copy of the staged drive, with the fifty-line program of bench/compiler open.

- F9: from the key to the prompt bar, against the same compile and link by hand (the figure
  that bench/compiler/compile_bench.sh measures, taken from it in the same run).
- Ctrl+F9: from the key to the program's first output line, against the program started by
  hand in a pseudo terminal (its own start)."""
import fcntl, os, pty, select, shutil, signal, statistics, struct, subprocess, sys, tempfile, termios, time

RUNS = 10
F3, F9, CTRL_F9 = b'\x1bOR', b'\x1b[20~', b'\x1b[20;5~'
PROMPT = '按SPACE键继续'.encode()
FIRST_LINE = b' 0 *  0 =   0'
HERE = os.path.dirname(os.path.realpath(__file__))
SOURCE = os.environ.get('QUIB_SOURCE_DIR', '@QUIB_SOURCE_DIR@')


def spawn(argv, env, cwd=None):
    pid, fd = pty.fork()
    if pid == 0:
        if cwd:
            os.chdir(cwd)
        os.execve(argv[0], argv, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH', 25, 80, 0, 0))
    return pid, fd


def read_until(fd, mark, limit=20.0):
    """Reads until mark arrives; returns the seconds it took, or None."""
    start, data = time.time(), b''
    while time.time() - start < limit:
        r, _, _ = select.select([fd], [], [], 0.05)
        if r:
            try:
                data += os.read(fd, 65536)
            except OSError:
                return None
            if mark in data:
                return time.time() - start
    return None


def until_quiet(fd, quiet=0.15, limit=5.0):
    start, last, got = time.time(), time.time(), False
    while time.time() - start < limit:
        r, _, _ = select.select([fd], [], [], quiet)
        if not r:
            if got and time.time() - last >= quiet:
                return
            continue
        try:
            os.read(fd, 65536)
        except OSError:
            return
        got, last = True, time.time()


def by_hand_compile_ms(drive):
    out = subprocess.run(['sh', os.path.join(SOURCE, 'bench/compiler/compile_bench.sh'), drive, str(RUNS)],
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.startswith('compile_by_hand_ms='):
            return float(line.split('=', 1)[1])
    return None


def timed_key(fd, key, mark):
    t0 = time.time()
    os.write(fd, key)
    took = read_until(fd, mark)
    return None if took is None else (time.time() - t0) * 1000


def main():
    drive_src = os.path.abspath(sys.argv[1])
    tmp = tempfile.mkdtemp(prefix='quib-bench-env-')
    pid = None
    try:
        shutil.copytree(os.path.join(drive_src, 'Quib'), os.path.join(tmp, 'Quib'), symlinks=True)
        shutil.copy(os.path.join(SOURCE, 'bench/compiler/sample.c'), os.path.join(tmp, 'Quib/User/Sample.c'))
        env = dict(os.environ, TERM='xterm-256color', LANG='C.UTF-8', QUIB_DRIVE=tmp, QUIB_SOUND='none',
                   QUIB_VIDEO='none')
        pid, fd = spawn([os.path.join(tmp, 'Quib', 'Quib')], env)
        until_quiet(fd)
        os.write(fd, F3)
        until_quiet(fd)
        os.write(fd, b'Sample.c\r')
        until_quiet(fd)

        def f9():
            ms = timed_key(fd, F9, PROMPT)
            os.write(fd, b' ')
            until_quiet(fd)
            return ms

        def ctrl_f9():
            ms = timed_key(fd, CTRL_F9, FIRST_LINE)
            read_until(fd, PROMPT)
            os.write(fd, b' ')
            until_quiet(fd)
            return ms

        f9()  # warm the caches
        f9_ms = [f9() for _ in range(RUNS)]
        exe = os.path.join(tmp, 'Quib', 'Obj', 'Sample.exe')
        ctrl_f9()
        run_ms = [ctrl_f9() for _ in range(RUNS)]
        alone_ms = []
        for _ in range(RUNS + 1):
            t0 = time.time()
            cpid, cfd = spawn([exe], env, cwd=os.path.join(tmp, 'Quib', 'User'))
            read_until(cfd, FIRST_LINE)
            alone_ms.append((time.time() - t0) * 1000)
            os.waitpid(cpid, 0)
            os.close(cfd)
        alone_ms = alone_ms[1:]
        os.write(fd, b'\x1bx')  # Alt+X
        os.waitpid(pid, 0)
        pid = None
        hand = by_hand_compile_ms(drive_src)
        if None in f9_ms or None in run_ms:
            print('environment: a prompt bar or the program output did not arrive (failed)')
            return 1
        f9_med, run_med, alone_med = statistics.median(f9_ms), statistics.median(run_ms), statistics.median(alone_ms)
        print('environment.f9_ms %.1f ms  F9 to the prompt bar, 50-line program, median of %d' % (f9_med, RUNS))
        if not hand:
            print('environment: the compile and link by hand could not be timed (failed)')
            return 1
        print('environment.f9_by_hand_ms %.1f ms  the same compile and link by hand' % hand)
        print('environment.f9_added_ms %.1f ms  added by the stand-ins (ratio %.2f)' % (f9_med - hand, f9_med / hand))
        print('environment.ctrl_f9_ms %.1f ms  Ctrl+F9 to the first output, median of %d' % (run_med, RUNS))
        print('environment.program_alone_ms %.1f ms  the program started by hand' % alone_med)
        print('environment.ctrl_f9_added_ms %.1f ms  added by Quib' % (run_med - alone_med))
        return 0
    finally:
        if pid:
            os.kill(pid, signal.SIGTERM)
            os.waitpid(pid, 0)
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
