#!/usr/bin/env python3
"""The book check must find the faults that would spoil a lesson: a small sound course
is written to a temporary folder, one fault at a time is put into its first book, and
the check has to name it."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True    # leave no cache beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_books  # noqa: E402

BOOK = """.Chapter {title}
.Topic 一
[Lesson]
'C14F01文字'C15
'End
.Topic 二
[Lesson]
第一页'N
第二页
'End
[Example]
'Source
main()
{
}
'End
'Explain
a
b
c
'End
'FlowChart
开始
'End
'DFlowChartStep
0
'End
'DSourceStep
2
'End
'End
[Practice]
'Source
main(){int a;
	a=1;}
'End
'Vtable
a,2,?
'End
'Vupdate
0
1,1;
'End
'End
"""

# (what is wrong, change to book 1 as (old, new), words the report must hold)
CASES = [
    ("chapter title not the menu's", (".Chapter 语言概论", ".Chapter 语言"), "the menu says"),
    ("chapter title too long", (".Chapter 语言概论", ".Chapter " + "长" * 19),
     "chapter title of 38 bytes"),
    ("only one topic", (".Topic 二", "注释"), "at least two"),
    ("topic without lesson", ("[Lesson]\n'C14F01文字'C15\n'End", "[Question]"),
     "has no [Lesson]"),
    ("misspelt end mark swallows the next topic", ("'C15\n'End", "'C15\n'END"),
     "lesson text runs over"),
    ("lesson text never ends", ("1,1;\n'End\n'End\n", "1,1;\n'End\n'End\n[Lesson]\n最后\n"),
     "without its 'End mark"),
    ("line longer than the line buffer", ("\na\nb\nc\n", "\na\n" + "b" * 128 + "\nc\n"),
     "at most 127"),
    ("lesson line wider than the page", ("第二页", "第" * 36), "72 columns wide"),
    ("'N after a full page", ("[Lesson]\n第一页'N", "[Lesson]\n" + "行\n" * 20 + "'N"),
     "empty page"),
    ("page overflowing before its 'N", ("[Lesson]\n第一页'N", "[Lesson]\n" + "行\n" * 21 + "'N"),
     "'N after 21 rows"),
    ("page overflowing before 'N on a text line",
     ("[Lesson]\n第一页'N", "[Lesson]\n" + "行\n" * 20 + "第一页'N"),
     "'N after 21 rows"),
    ("'N ending the text", ("第二页\n'End", "第二页\n'N\n'End"), "empty page"),
    ("apostrophe in lesson text", ("第二页", "don't"), "stray quote"),
    ("bad colour code", ("'C15\n'End", "'C1x\n'End"), "without two digits"),
    ("section not closed", ("1,1;\n'End\n'End\n", "1,1;\n'End\n"),
     "without its closing 'End"),
    ("step blocks of different length", ("'DSourceStep\n2\n", "'DSourceStep\n2\n1\n"),
     "step blocks of 1 and 2"),
    ("step beyond the flowchart", ("'DFlowChartStep\n0", "'DFlowChartStep\n5"),
     "step 5 beyond the 1 flowchart lines"),
    ("step marking a flowchart line the window does not show",
     ("'FlowChart\n开始\n'End\n'DFlowChartStep\n0",
      "'FlowChart\n开始\n" + "|\n" * 11 + "结束\n'End\n'DFlowChartStep\n12"),
     "flowchart step 1 marks line 12, below the window's 12 lines"),
    ("update of a missing variable", ("1,1;", "2,1;"), "update of variable 2"),
    ("fewer updates than typed lines", ("'Vupdate\n0\n", "'Vupdate\n"), "update lines"),
    ("block the section does not read", ("'FlowChart\n开始", "'Vtable\nx,1,1\n'End\n'FlowChart\n开始"),
     "does not read 'Vtable"),
    ("explanations not matching the source", ("\na\nb\nc\n", "\na\nb\n"),
     "3 source lines but 2 explanation lines"),
    ("program that does not compile", ("a=1;}", "a=1;"), "does not compile"),
    ("[Program] header with a trailing blank", ("[Practice]", "[Program] "),
     "looks like a header"),
    ("topic title with an ASCII letter", (".Topic 一", ".Topic 一C"), "single-byte character"),
]


def write_course(folder, change=None, crlf=True):
    for n, title in enumerate(check_books.CHAPTER_TITLES, 1):
        text = BOOK.replace("{title}", title)
        if n == 1 and change:
            old, new = change
            assert old in text, old
            text = text.replace(old, new, 1)
        data = text.encode("gb2312")
        if crlf:
            data = data.replace(b"\n", b"\r\n")
        with open(os.path.join(folder, "QubBook.%03d" % n), "wb") as f:
            f.write(data)


def report(folder):
    faults = []
    for n in range(1, 17):
        b = check_books.Book(os.path.join(folder, "QubBook.%03d" % n), n, faults)
        b.check()
        if n == 1:
            first = b
    check_books.compile_programs([first], [], os.environ.get("QUIB_CC", "gcc"), faults)
    return faults


class BookCheck(unittest.TestCase):
    def test_sound_course_passes(self):
        with tempfile.TemporaryDirectory() as d:
            write_course(d)
            self.assertEqual(report(d), [])

    def test_faults_are_named(self):
        for what, change, words in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as d:
                write_course(d, change)
                faults = report(d)
                self.assertTrue(any(words in f and f.startswith("QubBook.001")
                                    for f in faults), "%s: %s" % (what, faults))

    def test_long_flowchart_marked_inside_the_window_passes(self):
        with tempfile.TemporaryDirectory() as d:
            write_course(d, ("'FlowChart\n开始\n'End\n'DFlowChartStep\n0",
                             "'FlowChart\n开始\n" + "|\n" * 11 + "结束\n'End\n'DFlowChartStep\n11"))
            self.assertEqual(report(d), [])

    def test_lf_line_ends_are_caught(self):
        with tempfile.TemporaryDirectory() as d:
            write_course(d, crlf=False)
            self.assertTrue(any("CR LF" in f for f in report(d)))


if __name__ == "__main__":
    unittest.main()
