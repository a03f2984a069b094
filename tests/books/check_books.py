#!/usr/bin/env python3
"""Checks the staged course books (GB2312, CR LF) as the tutor will read them.

Usage: check_books.py BOOK_DIR [--include DIR]... [--cc gcc]

Every fault is printed as  QubBook.nnn:line: message  and the exit status is 1
when there was any.  Programs that include a DOS header (conio.h, graphics.h ...)
are compiled only when one of the --include folders holds that header.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

# The chapter titles as the two course menus show them, book 1 to book 16.
CHAPTER_TITLES = [
    "语言概论", "数据类型、运算符、表达式", "Ｃ程序设计初步", "数组", "函数",
    "指针", "结构和联合", "其它数据类型", "预处理",
    "数据类型及转换", "六种编译模式", "文件系统", "图形处理", "汉字显示",
    "常见错误分析", "语言库函数",
]

MAX_LINE = 127          # the player's line buffer holds 127 bytes
MAX_INDEX_LINE = 98     # the index rebuild reads at most 99 bytes, its CR included
MAX_CHAPTER_TITLE = 36
MAX_TOPIC_TITLE = 76
MAX_TEXT_COLUMNS = 70   # lesson text starts at column 10 of 80
PAGE_ROWS = 20
MAX_PAGES = 14
MAX_STEPS = 100
FLOW_ROWS = 12          # the flowchart window shows 12 lines inside its frame and never scrolls
FLOW_COLUMNS = 34       # and 34 columns (it spans columns 44 to 79 of the desktop)
SOURCE_ROWS = 12        # the source window (40 x 14 with its frame) shows 12 lines
SOURCE_COLUMNS = 38     # of 38 columns; a step does not scroll it
MAX_SOURCE = {"[Example]": 120, "[Program]": 120, "[Practice]": 120, "[Explore]": 120}
STEPPED = ("[Example]", "[Program]")    # the sections whose program is shown while stepping
HINT_COLUMNS = 76       # interior of the hint window
DOS_HEADERS = {"conio.h", "graphics.h", "dos.h", "bios.h", "alloc.h", "mem.h", "process.h"}

# Block keywords in the order the player tests them, with the bytes it compares.
KEYWORDS = [
    ("'so", "Source"), ("'fl", "FlowChart"), ("'va", "VarTable"), ("'ex", "Explain"),
    ("'ds", "DSourceStep"), ("'df", "DFlowChartStep"), ("'vta", "Vtable"),
    ("'vup", "Vupdate"), ("'end", "End"),
]

# The blocks that each block section reads; any other block ends the section early.
READS = {
    "[Example]": {"Source", "FlowChart", "Explain", "DSourceStep", "DFlowChartStep"},
    "[Program]": {"Source", "FlowChart", "Explain", "DSourceStep", "DFlowChartStep"},
    "[Practice]": {"Source", "Explain", "Vtable", "Vupdate"},
    "[Explore]": {"Source", "FlowChart", "Explain"},
}

SECTION_KINDS = ["[Lesson]", "[Example]", "[Practice]", "[Program]", "[Explore]", "[Question]"]


def lower_ascii(b):
    return bytes(c + 32 if 65 <= c <= 90 else c for c in b)


def starts(line, word):
    """Case-blind for a-z only, as the player compares."""
    return lower_ascii(line[:len(word)]) == word.encode("ascii")


def classify(line):
    for word, name in KEYWORDS:
        if starts(line, word):
            return name
    return None


def header_of(line):
    for h in ("[Lesson]", "[Example]", "[Practice]"):
        if starts(line, h.lower()):
            return h
    for h in ("[Program]", "[Explore]"):
        if lower_ascii(line) == h.lower().encode("ascii"):
            return h
    if starts(line, "[question]"):
        return "[Question]"
    return None


def width(b, tab=8):
    """Columns a GB2312 byte string takes on screen (one per byte; TAB as the pager and the
    hint window do, or as given: the program windows make it four blanks)."""
    return sum(tab if c == 9 else 1 for c in b)


# A character constant written with curly quotes, which a learner would copy as they stand.
CURLY_CONSTANT = re.compile("\u2018[\x20-\x7e]{1,4}\u2019".encode("gb2312"))
# A page may end after a sentence (Chinese or ASCII end marks, a closing bracket or quote
# after one) or after a line of a program; anything else is a break in mid-sentence or a
# heading left at the foot of the page.
SENTENCE_ENDS = tuple(c.encode("gb2312") for c in "。！？；…") + (b".", b"!", b"?", b";", b"}")
CLOSERS = tuple(c.encode("gb2312") for c in "）”」") + (b")", b'"')
CODE = re.compile(rb"'(?:C..)?(?:F..)?")


def shown(line):
    """The text of a lesson line as the pager shows it: codes and quotes removed."""
    return CODE.sub(b"", line).strip()


def ends_sentence(line):
    t = shown(line)
    while True:
        for c in CLOSERS:
            if t.endswith(c) and len(t) > len(c):
                t = t[:-len(c)].rstrip()
                break
        else:
            break
    return t.endswith(SENTENCE_ENDS)


def gb(b):
    return b.decode("gb2312", "replace")


class Book:
    def __init__(self, path, number, faults):
        self.name = os.path.basename(path)
        self.number = number
        self.faults = faults
        with open(path, "rb") as f:
            self.data = f.read()
        self.programs = []      # (line number, section, source lines, block names)
        self.sections = []      # section kinds in order
        self.code_count = {"C": 0, "F": 0, "N": 0}

    def fault(self, lineno, msg):
        self.faults.append("%s:%d: %s" % (self.name, lineno, msg))

    # -- the whole file --------------------------------------------------------------
    def check(self):
        data = self.data
        if b"\x1a" in data:
            self.fault(0, "Ctrl-Z byte ends the book early")
        raw = data.split(b"\n")
        if raw and raw[-1] == b"":
            raw.pop()
        else:
            self.fault(len(raw), "last line has no line end")
        self.lines = []
        for i, r in enumerate(raw, 1):
            if not r.endswith(b"\r"):
                self.fault(i, "line does not end in CR LF")
            else:
                r = r[:-1]
            if b"\r" in r:
                self.fault(i, "stray CR inside the line")
            if len(r) > MAX_LINE:
                self.fault(i, "line of %d bytes (at most %d)" % (len(r), MAX_LINE))
            elif len(r) + 1 > MAX_INDEX_LINE:
                self.fault(i, "line of %d bytes is too long for the index rebuild" % len(r))
            try:
                r.decode("gb2312")
            except UnicodeDecodeError:
                self.fault(i, "not GB2312 text")
            self.lines.append(r)
        # Offsets of every line start, to read lesson texts byte by byte (CR dropped).
        self.text = data.replace(b"\r", b"")
        self.starts = [0]
        for line in self.lines:
            self.starts.append(self.starts[-1] + len(line) + 1)
        self.walk()

    def walk(self):
        lines = self.lines
        first = next((i for i, l in enumerate(lines) if l.strip()), None)
        if first is None or not starts(lines[first], ".chapter"):
            self.fault(1, "book does not begin with a .Chapter line")
        else:
            title = lines[first][9:]
            if len(title) > MAX_CHAPTER_TITLE:
                self.fault(first + 1, "chapter title of %d bytes" % len(title))
            want = CHAPTER_TITLES[self.number - 1]
            if gb(title) != want:
                self.fault(first + 1, "chapter title %s, the menu says %s" % (gb(title), want))
        topics = []           # [line number, title, has lesson]
        i = 0 if first is None else first + 1
        while i < len(lines):
            line = lines[i]
            if starts(line, ".topic"):
                title = line[7:]
                if len(line) < 8 or not title.strip():
                    self.fault(i + 1, "topic without a title")
                if len(title) > MAX_TOPIC_TITLE:
                    self.fault(i + 1, "topic title of %d bytes" % len(title))
                # Graphics mode draws the title as 24 x 24 characters, pairing its bytes:
                # an ASCII byte would pair with half of a Chinese character.
                if any(b < 0xA1 for b in title.rstrip(b"\r")):
                    self.fault(i + 1, "topic title with a single-byte character")
                if line[6:7] != b" ":
                    self.fault(i + 1, "topic keyword not followed by one blank")
                topics.append([i + 1, title, False])
                i += 1
                continue
            if starts(line, ".chapter"):
                self.fault(i + 1, "second .Chapter line")
                i += 1
                continue
            kind = header_of(line)
            if kind is None:
                if line.startswith(b"[") or line.startswith(b"'"):
                    self.fault(i + 1, "line outside a section looks like a header or keyword: %s"
                               % gb(line))
                i += 1
                continue
            if not topics:
                self.fault(i + 1, "section before the first topic")
            self.sections.append(kind)
            if kind == "[Lesson]":
                if topics:
                    topics[-1][2] = True
                i = self.lesson(i)
            elif kind == "[Question]":
                i += 1
            else:
                i = self.blocks(i, kind)
        if len(topics) < 2:
            self.fault(1, "chapter with %d topic(s), at least two wanted" % len(topics))
        for lineno, title, has_lesson in topics:
            if not has_lesson:
                self.fault(lineno, "topic %s has no [Lesson]" % gb(title))

    # -- lesson text -------------------------------------------------------------------
    def lesson(self, i):
        """Reads the text after the header at line index i as the player does; returns the
        index of the first line after the end mark's line."""
        head = i + 1
        pos = self.starts[i + 1] if i + 1 < len(self.starts) else len(self.text)
        t = self.text
        out = bytearray()
        end = None
        while pos < len(t):
            c = t[pos]
            if c != 39:
                out.append(c)
                pos += 1
                continue
            d = t[pos + 1] if pos + 1 < len(t) else None
            if d == 69:
                e = t[pos + 2] if pos + 2 < len(t) else None
                if e == 110:
                    end = pos
                    break
                out += t[pos:pos + 3]
                pos += 3
            else:
                out += t[pos:pos + 2]
                pos += 2
        if end is None:
            self.fault(head, "lesson text without its 'End mark")
            return len(self.lines)
        endline = self.text.count(b"\n", 0, end)
        for k, ln in enumerate(bytes(out).split(b"\n")):
            if starts(ln, ".topic") or starts(ln, ".chapter") or header_of(ln):
                self.fault(head + 1 + k, "lesson text runs over this line (end mark missing?): %s"
                           % gb(ln))
        if self.lines[endline] != b"'End":
            self.fault(endline + 1, "end mark not on a line 'End of its own")
        self.page(bytes(out), head)
        return endline + 1

    def page(self, text, head):
        """Lays the text out as the pager does and checks codes, widths and pages. Every page
        is ended by an explicit 'N (the last by the end of the text), starts with its colour
        code (the pager keeps whatever colour the last output left) and ends at the end of a
        sentence or a paragraph."""
        row, col, pages, line = 0, 0, 1, head + 1
        overflowed = False  # this page has already been reported as too long
        p = 0
        if not text.strip():
            self.fault(head, "empty lesson text")
        self.page_start(text, 0, line)
        last = b""          # the last line with something shown on this page
        cur = bytearray()   # the line being read, codes included
        while p < len(text):
            c = text[p]
            if c == 10:
                if col > MAX_TEXT_COLUMNS:
                    self.fault(line, "lesson line %d columns wide (at most %d)"
                               % (col, MAX_TEXT_COLUMNS))
                if shown(bytes(cur)):
                    last = bytes(cur)
                cur = bytearray()
                row, col, line = row + 1, 0, line + 1
                if row >= PAGE_ROWS and p + 1 < len(text):
                    if not overflowed:
                        self.fault(line, "page overflows its %d rows: end it with 'N at a "
                                         "sentence or paragraph end" % PAGE_ROWS)
                        overflowed = True
                    row, pages = 0, pages + 1
                p += 1
                continue
            cur.append(c)
            if c != 39:
                col += 8 if c == 9 else 1
                p += 1
                continue
            p += 1
            took = False
            for letter in "CF":
                if text[p:p + 1] == letter.encode():
                    digits = text[p + 1:p + 3]
                    if not re.fullmatch(rb"[0-9]{2}", digits):
                        self.fault(line, "code '%s without two digits" % letter)
                    self.code_count[letter] += 1
                    cur += text[p:p + 3]
                    p += 3
                    took = True
            if text[p:p + 1] == b"N":
                self.code_count["N"] += 1
                if shown(bytes(cur)):
                    last = bytes(cur)
                if not last:
                    self.fault(line, "'N ends an empty page")
                elif not ends_sentence(last):
                    self.fault(line, "page ends in mid-sentence or on a heading: %s"
                               % gb(shown(last)))
                overflowed, last, cur = False, b"", bytearray()
                nl = text.find(b"\n", p)
                if nl < 0:
                    self.fault(line, "'N with no line end after it")
                    break
                if text[p + 1:nl].strip():
                    self.fault(line, "text after 'N is not shown")
                p = nl + 1
                line += 1
                row, col = 0, 0
                if not text[p:].strip():
                    self.fault(line - 1, "'N at the end of the text shows an empty page")
                elif p < len(text):
                    pages += 1
                    self.page_start(text, p, line)
                continue
            if not took:
                self.fault(line, "stray quote in lesson text (it vanishes): %s"
                           % gb(text[p - 1:p + 12]))
        if col > MAX_TEXT_COLUMNS:
            self.fault(line, "lesson line %d columns wide" % col)
        if pages > MAX_PAGES:
            self.fault(head, "lesson text of %d pages (at most %d)" % (pages, MAX_PAGES))
        for k, ln in enumerate(text.split(b"\n")):
            if CURLY_CONSTANT.search(ln):
                self.fault(head + 1 + k, "curly quote in lesson text: write a character "
                           "constant with the full-width apostrophe (A3A7), as the pager drops "
                           "the ASCII one")

    def page_start(self, text, p, line):
        """A page must set its colour before it shows anything: after a full page the prompt
        bar's yellow would stay, and after an 'N the previous page's last colour."""
        if not re.match(rb"'C[0-9]{2}", text[p:p + 4]):
            self.fault(line, "page does not start with its colour code 'Cnn")

    # -- block sections ----------------------------------------------------------------
    def blocks(self, i, kind):
        head = i + 1
        lines = self.lines
        got = {}
        order = []
        i += 1
        while True:
            if i >= len(lines):
                self.fault(head, "%s section without its closing 'End" % kind)
                return i
            line = lines[i]
            k = classify(line)
            if k == "End":
                i += 1
                break
            if k is None:
                self.fault(i + 1, "line between blocks is ignored: %s" % gb(line))
                i += 1
                continue
            if k not in READS[kind]:
                self.fault(i + 1, "%s does not read '%s blocks; the section ends early"
                           % (kind, k))
            if k in got:
                self.fault(i + 1, "second '%s block" % k)
            start = i + 1
            data = []
            i += 1
            while i < len(lines) and classify(lines[i]) != "End":
                data.append((i + 1, lines[i]))
                i += 1
            if i >= len(lines):
                self.fault(start, "'%s block without 'End" % k)
                return i
            i += 1
            got[k] = data
            order.append(k)
        self.check_section(head, kind, got, order)
        return i

    def check_section(self, head, kind, got, order):
        src = got.get("Source", [])
        exp = got.get("Explain", [])
        if not src:
            self.fault(head, "%s without 'Source lines" % kind)
        for n, l in src:
            if len(l) > MAX_SOURCE[kind]:
                self.fault(n, "source line of %d bytes in %s" % (len(l), kind))
            elif kind in STEPPED and width(l, 4) > SOURCE_COLUMNS:
                self.fault(n, "source line %d columns wide, the source window shows %d"
                           % (width(l, 4), SOURCE_COLUMNS))
        for n, l in exp:
            if width(l) > HINT_COLUMNS:
                self.fault(n, "explanation wider than the hint window")
        for n, l in got.get("FlowChart", []):
            if width(l, 4) > FLOW_COLUMNS:
                self.fault(n, "flowchart line %d columns wide, the window shows %d"
                           % (width(l, 4), FLOW_COLUMNS))
        if kind in ("[Example]", "[Program]"):
            if len(exp) != len(src):
                self.fault(head, "%d source lines but %d explanation lines"
                           % (len(src), len(exp)))
            self.check_steps(head, got)
        elif kind == "[Practice]":
            self.check_variables(head, got)
        elif kind == "[Explore]":
            if len(exp) > len(src):
                self.fault(head, "more explanation than source lines")
            for n, l in src:
                if width(b"\xc7\xeb\xca\xe4\xc8\xeb:" + l) > HINT_COLUMNS:
                    self.fault(n, "hint line wider than the hint window")
        self.programs.append((head, kind, [l for _, l in src], set(got)))

    def check_steps(self, head, got):
        fs = got.get("DFlowChartStep")
        ss = got.get("DSourceStep")
        if fs is None and ss is None:
            return
        if fs is None or ss is None:
            self.fault(head, "only one of the two step blocks")
            return
        if len(fs) != len(ss):
            self.fault(head, "step blocks of %d and %d lines" % (len(fs), len(ss)))
        if len(fs) > MAX_STEPS or len(ss) > MAX_STEPS:
            self.fault(head, "more than %d steps" % MAX_STEPS)
        for block, within, what in ((fs, got.get("FlowChart", []), "flowchart"),
                                    (ss, got.get("Source", []), "source")):
            for n, l in block:
                if not re.fullmatch(rb" *[0-9]+", l):
                    self.fault(n, "step line is not a number: %s" % gb(l))
                elif int(l) >= len(within):
                    self.fault(n, "step %d beyond the %d %s lines" % (int(l), len(within), what))
        for block, within, rows, what in ((fs, got.get("FlowChart", []), FLOW_ROWS, "flowchart"),
                                          (ss, got.get("Source", []), SOURCE_ROWS, "source")):
            if len(within) <= rows:
                continue
            for k, (n, l) in enumerate(block, 1):
                if re.fullmatch(rb" *[0-9]+", l) and rows <= int(l) < len(within):
                    self.fault(n, "%s step %d marks line %d, below the window's %d lines"
                               % (what, k, int(l), rows))
        self.check_order(ss, [l for _, l in got.get("Source", [])])

    def check_order(self, steps, src):
        """Steps follow the program as it runs: a step back in the source goes to the head of
        a loop, or from a call into the function called, or back to the call; any other step
        back (a declaration after the statement that needs it) shows a wrong order."""
        defined = set()
        for l in src:
            m = re.match(rb"[A-Za-z_][\w \t\*]*?\b([A-Za-z_]\w*)\s*\(", l)
            if m and not l.rstrip().endswith(b";"):
                defined.add(m.group(1))
        nums = [int(l) for _, l in steps if re.fullmatch(rb" *[0-9]+", l)]
        for k in range(1, len(nums)):
            prev, cur = nums[k - 1], nums[k]
            if cur >= prev or cur >= len(src):
                continue
            target = src[cur]
            if re.search(rb"\b(for|while|do)\b", target):
                continue
            calls = lambda l: any(re.search(rb"\b" + re.escape(f) + rb"\s*\(", l)
                                  for f in defined)
            if calls(target) or (prev < len(src) and calls(src[prev])):
                continue
            self.fault(steps[k][0], "step %d goes back from source line %d to line %d, which "
                       "neither heads a loop nor joins a call of the program's own function"
                       % (k + 1, prev, cur))

    def check_variables(self, head, got):
        rows = 0
        for n, l in got.get("Vtable", []):
            m = re.fullmatch(rb"([^ ,][^,]{0,8}),([1-4]),([^ ]{1,19})", l)
            if not m:
                self.fault(n, "variable line is not name,size,value: %s" % gb(l))
            rows += 1
        if rows == 0:
            self.fault(head, "[Practice] without variables")
        ups = got.get("Vupdate", [])
        if len(ups) != len(got.get("Source", [])):
            self.fault(head, "%d source lines but %d update lines"
                       % (len(got.get("Source", [])), len(ups)))
        for n, l in ups:
            if l.strip() in (b"", b"0"):
                continue
            for pair in l.rstrip(b";").split(b";"):
                m = re.fullmatch(rb"([0-9]+),([^ ;]{1,19})", pair)
                if not m:
                    self.fault(n, "update pair is not index,value: %s" % gb(pair))
                elif not 1 <= int(m.group(1)) <= rows:
                    self.fault(n, "update of variable %s, the table has %d"
                               % (m.group(1).decode(), rows))


def find_header(name, dirs):
    return any(os.path.isfile(os.path.join(d, name)) for d in dirs)


def compile_programs(books, includes, cc, faults):
    skipped = []
    compiled = 0
    with tempfile.TemporaryDirectory(prefix="quib-books-") as tmp:
        for book in books:
            for head, kind, src, _ in book.programs:
                if not src:
                    continue
                body = b"\n".join(src) + b"\n"
                wanted = set(m.decode() for m in
                             re.findall(rb"#\s*include\s*[<\"]([^>\"]+)[>\"]", body))
                missing = [h for h in wanted & DOS_HEADERS if not find_header(h, includes)]
                if missing:
                    skipped.append("%s:%d (%s)" % (book.name, head, ", ".join(sorted(missing))))
                    continue
                path = os.path.join(tmp, "%s_%d.c" % (book.name.replace(".", "_"), head))
                with open(path, "wb") as f:
                    f.write(body)
                cmd = [cc, "-std=gnu89", "-fsyntax-only", "-w", "-x", "c", path]
                for d in includes:
                    if os.path.isdir(d):
                        cmd[1:1] = ["-I", d]
                r = subprocess.run(cmd, capture_output=True, cwd=tmp)
                compiled += 1
                if r.returncode != 0:
                    faults.append("%s:%d: %s program does not compile:\n%s"
                                  % (book.name, head, kind,
                                     r.stderr.decode("utf-8", "replace")))
    return compiled, skipped


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("books")
    ap.add_argument("--include", action="append", default=[])
    ap.add_argument("--cc", default=os.environ.get("QUIB_CC", "gcc"))
    ap.add_argument("--no-compile", action="store_true")
    ap.add_argument("--no-coverage", action="store_true")
    args = ap.parse_args(argv)

    faults = []
    books = []
    for n in range(1, 17):
        path = os.path.join(args.books, "QubBook.%03d" % n)
        if not os.path.isfile(path):
            faults.append("QubBook.%03d: missing in %s" % (n, args.books))
            continue
        b = Book(path, n, faults)
        b.check()
        books.append(b)

    if not args.no_coverage and books:
        kinds = {k: 0 for k in SECTION_KINDS}
        codes = {"C": 0, "F": 0, "N": 0}
        for b in books:
            for s in b.sections:
                kinds[s] += 1
            for c in codes:
                codes[c] += b.code_count[c]
        for k, v in kinds.items():
            if v < 2:
                faults.append("course: %s appears %d time(s), wanted at least twice" % (k, v))
        for c, v in codes.items():
            if v < 2:
                faults.append("course: code '%s appears %d time(s), wanted at least twice"
                              % (c, v))
        full = {"[Example]": READS["[Example]"], "[Program]": {"Source", "Explain"},
                "[Practice]": READS["[Practice]"], "[Explore]": {"Source"}}
        for kind, need in full.items():
            n = sum(1 for b in books for _, k, _, got in b.programs
                    if k == kind and need <= got)
            if n < 2:
                faults.append("course: %d %s section(s) with all of %s, wanted two"
                              % (n, kind, ", ".join(sorted(need))))
        tabs = sum(1 for b in books for _, _, src, _ in b.programs for l in src if b"\t" in l)
        if tabs < 2:
            faults.append("course: fewer than two source lines with a TAB")

    if not args.no_compile:
        compiled, skipped = compile_programs(books, args.include, args.cc, faults)
        print("compiled %d programs" % compiled)
        for s in skipped:
            print("not compiled, header not staged: " + s)

    for f in faults:
        print(f)
    if faults:
        print("%d fault(s) in the course books" % len(faults))
        return 1
    print("course books are sound")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
