#!/usr/bin/env python3
"""Quib idle on its desktop in a pseudo terminal of 80 x 25, on a throwaway copy of the staged
drive: the system calls it makes in 5 s (strace -c -f) and its CPU time over 30 s."""
import os, shutil, signal, subprocess, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quib_terminal_bench import spawn, until_text, until_quiet, read_for, cpu_ticks, drive_copy

def main():
    tmp, quib, env = drive_copy(sys.argv[1], 'quib-bench-idle-')
    try:
        pid, fd = spawn(quib, env)
        until_text(fd, '菜单'.encode())
        until_quiet(fd)
        if shutil.which('strace'):
            out = os.path.join(tmp, 'strace.txt')
            tracer = subprocess.Popen(['strace', '-c', '-f', '-p', str(pid), '-o', out],
                                      stderr=subprocess.DEVNULL)
            read_for(fd, 0.5)  # strace attaches
            read_for(fd, 5.0)
            tracer.send_signal(signal.SIGINT)
            tracer.wait()
            total = None
            with open(out) as f:
                for line in f:
                    # % time, seconds, usecs/call, calls, [errors,] "total"
                    words = line.split()
                    if words and words[-1] == 'total' and len(words) >= 5:
                        total = int(words[3])
            if total is None:
                print('quib.idle_syscalls_5s none  strace gave no summary')
            else:
                # The interval strace was attached is about 5.5 s: scaled to 5 s.
                print('quib.idle_syscalls_5s %d calls  idle on the desktop, strace -c -f' % round(total * 5.0 / 5.5))
        else:
            print('quib.idle_syscalls_5s none  strace is not installed')
        t0 = cpu_ticks(pid)
        read_for(fd, 30.0)
        t1 = cpu_ticks(pid)
        cpu = (t1 - t0) / os.sysconf('SC_CLK_TCK') / 30.0 * 100.0
        print('quib.idle_cpu_30s_pct %.3f %%  of one core, idle over 30 s with the clock' % cpu)
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)

if __name__ == '__main__':
    main()
