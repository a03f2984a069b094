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
'C15第一页。'N
'C15第二页。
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

# (what is wrong, change to book 1 as (old, new) or a tuple of them, words the report must hold)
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
    ("lesson line wider than the page", ("第二页", "第" * 36), "74 columns wide"),
    ("page overflowing its rows, 'N on a line of its own",
     ("[Lesson]\n'C15第一页。'N", "[Lesson]\n'C15" + "行。\n" * 20 + "'N"),
     "page overflows its 20 rows"),
    ("page overflowing its rows, 'N after a sentence",
     ("[Lesson]\n'C15第一页。'N", "[Lesson]\n'C15" + "行。\n" * 20 + "第一页。'N"),
     "page overflows its 20 rows"),
    ("text relying on the pager's own page break",
     ("'C15第二页。", "'C15" + "行。\n" * 21), "page overflows its 20 rows"),
    ("'N ending the text", ("第二页。\n'End", "第二页。\n'N\n'End"), "empty page"),
    ("page without its colour code", ("'N\n'C15第二页", "'N\n第二页"),
     "does not start with its colour code"),
    ("page without its colour code after a blank line", ("'N\n'C15第二页", "'N\n\n'C15第二页"),
     "does not start with its colour code"),
    ("page ended in mid-sentence", ("'C15第一页。'N", "'C15第一页，接着'N"), "mid-sentence"),
    ("heading left at the foot of a page", ("'C15第一页。'N", "'C15第一页。\n'C14标题'C15'N"),
     "on a heading: 标题"),
    ("character constant in curly quotes", ("'C15第二页。", "'C15字符常量‘A’。"),
     "curly quote"),
    ("apostrophe in lesson text", ("第二页", "don't"), "stray quote"),
    ("source line wider than the source window",
     ("main()\n{\n}\n'End\n'Explain", "main()\n{\t/*" + "x" * 31 + "*/\n}\n'End\n'Explain"),
     "source line 40 columns wide, the source window shows 38"),
    ("step marking a source line the window does not show",
     (("main()\n{\n}\n'End\n'Explain\na\nb\nc\n'End",
       "main()\n{\n" + "\t;\n" * 10 + "}\n'End\n'Explain\n" + "a\n" * 13 + "'End"),
      ("'DSourceStep\n2\n", "'DSourceStep\n12\n")),
     "source step 1 marks line 12, below the window's 12 lines"),
    ("flowchart line wider than its window", ("开始\n'End\n'DFlowChartStep", "开始" + "-" * 31 + "\n'End\n'DFlowChartStep"),
     "flowchart line 35 columns wide, the window shows 34"),
    ("step going back to a line that is not a loop",
     ("'DFlowChartStep\n0\n'End\n'DSourceStep\n2\n", "'DFlowChartStep\n0\n0\n'End\n'DSourceStep\n2\n1\n"),
     "step 2 goes back from source line 2 to line 1"),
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


def write_course(folder, change=None, crlf=True, steps=None):
    """Writes the sound course, book 1 changed by (old, new) and, when steps are given, with
    the [Example]'s source steps replaced (the flowchart step 0 repeated as often)."""
    for n, title in enumerate(check_books.CHAPTER_TITLES, 1):
        text = BOOK.replace("{title}", title)
        if n == 1 and change:
            for old, new in (change if isinstance(change[0], tuple) else (change,)):
                assert old in text, old
                text = text.replace(old, new, 1)
        if n == 1 and steps:
            old = "'DFlowChartStep\n0\n'End\n'DSourceStep\n2\n"
            assert old in text, old
            text = text.replace(old, "'DFlowChartStep\n" + "0\n" * steps.count("\n")
                                + "'End\n'DSourceStep\n" + steps, 1)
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

    def test_steps_back_to_a_loop_head_or_into_a_call_pass(self):
        loop = ("main()\n{\n}\n'End\n'Explain\na\nb\nc\n'End",
                "main()\n{\n\tint i;\n\tfor (i = 0; i < 2; i++)\n\t\ti;\n}\n'End\n'Explain\n"
                + "a\n" * 6 + "'End")
        call = ("main()\n{\n}\n'End\n'Explain\na\nb\nc\n'End",
                "int f(int x)\n{\n\treturn x;\n}\nmain()\n{\n\tf(1);\n}\n'End\n'Explain\n"
                + "a\n" * 8 + "'End")
        back = ("main()\n{\n}\n'End\n'Explain\na\nb\nc\n'End",
                "main()\n{\n\tf(1);\n}\nint f(int x)\n{\n\treturn x;\n}\n'End\n'Explain\n"
                + "a\n" * 8 + "'End")
        for change, steps in ((loop, "3\n4\n3\n4\n3\n"), (call, "6\n2\n6\n7\n"),
                              (back, "2\n6\n2\n3\n")):
            with self.subTest(steps), tempfile.TemporaryDirectory() as d:
                write_course(d, change, steps=steps)
                self.assertEqual(report(d), [])

    def test_lf_line_ends_are_caught(self):
        with tempfile.TemporaryDirectory() as d:
            write_course(d, crlf=False)
            self.assertTrue(any("CR LF" in f for f in report(d)))


if __name__ == "__main__":
    unittest.main()
