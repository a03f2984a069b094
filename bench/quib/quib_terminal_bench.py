#!/usr/bin/env python3
"""Measures Quib in a pseudo terminal of 80 x 25 on a throwaway copy of the staged drive:
start to the first full screen, idle CPU with the clock running, resident memory, and the
bytes sent for a full redraw and for one clock tick."""
import os, pty, select, shutil, signal, statistics, sys, tempfile, time, fcntl, termios, struct

def spawn(quib, env):
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(quib, [quib], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH', 25, 80, 0, 0))
    return pid, fd

def read_for(fd, seconds):
    end, data = time.time() + seconds, b''
    while time.time() < end:
        r, _, _ = select.select([fd], [], [], max(0, end - time.time()))
        if r:
            try:
                data += os.read(fd, 65536)
            except OSError:
                break
    return data

def until_quiet(fd, quiet=0.15, limit=5.0):
    start, data, last = time.time(), b'', time.time()
    while time.time() - start < limit:
        r, _, _ = select.select([fd], [], [], quiet)
        if not r:
            if data and time.time() - last >= quiet:
                break
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        data += chunk
        last = time.time()
    return data, last - start

def until_text(fd, marker, limit=5.0):
    """Reads until the output holds marker; returns the bytes and the seconds it took."""
    start, data = time.time(), b''
    while time.time() - start < limit and marker not in data:
        r, _, _ = select.select([fd], [], [], 0.01)
        if r:
            try:
                data += os.read(fd, 65536)
            except OSError:
                break
    return data, time.time() - start

def cpu_ticks(pid):
    """The user and system time of the process so far, in clock ticks."""
    with open('/proc/%d/stat' % pid) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime

def drive_copy(drive_src, prefix):
    """A throwaway copy of the staged drive: its folder, Quib's program file in it, and the
    environment that starts Quib there in the pseudo terminal, without sound or window."""
    tmp = tempfile.mkdtemp(prefix=prefix)
    try:
        shutil.copytree(os.path.join(drive_src, 'Quib'), os.path.join(tmp, 'Quib'), symlinks=True)
    except BaseException:
        shutil.rmtree(tmp, ignore_errors=True)
        raise
    env = dict(os.environ, TERM='xterm-256color', LANG='C.UTF-8', QUIB_DRIVE=tmp,
               QUIB_SOUND='none', QUIB_VIDEO='none')
    return tmp, os.path.join(tmp, 'Quib', 'Quib'), env

def main():
    tmp, quib, env = drive_copy(sys.argv[1], 'quib-bench-')
    try:
        starts = []
        full = 0
        for _ in range(11):
            t0 = time.time()
            pid, fd = spawn(quib, env)
            # The first full screen: the moment the free-memory figure at the end of the
            # status line has arrived (it is drawn last).
            data, _ = until_text(fd, '菜单'.encode())
            starts.append(time.time() - t0)
            more, _ = until_quiet(fd)
            full = max(full, len(data) + len(more))
            os.kill(pid, signal.SIGTERM)
            os.waitpid(pid, 0)
            os.close(fd)
        pid, fd = spawn(quib, env)
        until_quiet(fd)
        t0 = cpu_ticks(pid)
        data = read_for(fd, 10.0)
        t1 = cpu_ticks(pid)
        cpu = (t1 - t0) / os.sysconf('SC_CLK_TCK') / 10.0 * 100.0
        with open('/proc/%d/status' % pid) as f:
            rss = [l for l in f if l.startswith('VmRSS')][0].split()[1]
        tick_bytes = len(data) / 10.0
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
        print('quib.start_ms %.1f ms  start to the first full screen, median of 11'
              % (statistics.median(starts) * 1000))
        print('quib.first_screen_bytes %d bytes  the first full screen' % full)
        print('quib.idle_cpu_pct %.2f %%  of one core, idle over 10 s with the clock' % cpu)
        print('quib.clock_tick_bytes %.0f bytes  per clock tick, mean over 10 s' % tick_bytes)
        print('quib.resident_mb %.1f MB  resident memory after start' % (int(rss) / 1024.0))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)

if __name__ == '__main__':
    main()
