// A corpus of short programs written as beginners of the DOS years wrote them (corpus/), each
// compiled through Zumc and Vokl as F9 does and run as Ctrl+F9 runs it, with its text output or
// its graphics frame checked. One program for each kind of case.
#include <regex>

#include "support/png_frame.h"
#include "zumc_fixture.h"

namespace {

// The output with the terminal's escape sequences (conio's cursor moves and colours) left out.
std::string plainText(const std::string& s) {
  static const std::regex escape("\x1b\\[[0-9;?]*[A-Za-z]");
  return std::regex_replace(s, escape, "");
}

class Corpus : public ZumcDrive {
 protected:
  // Copies corpus/<name> into \Quib\User and compiles it as F9 does.
  void build(const std::string& name) {
    fs::copy_file(fs::path(QUIB_CORPUS_DIR) / name, quib / "User" / name, fs::copy_options::overwrite_existing);
    ASSERT_EQ(compile((quib / "User" / name).string()), 0) << output;
    EXPECT_EQ(output.find("Warning"), std::string::npos) << output;  // a beginner's program builds cleanly
  }
  // Runs it from \Quib\User as Ctrl+F9 does.
  int start(const std::string& name, const std::string& input = "") {
    char part[4 * MAXFILE];
    dos_program_name(name.c_str(), part, sizeof part);
    return run(std::string("\\Quib\\Obj\\") + part, input);
  }
};

struct TextCase {
  const char* file;
  const char* input;
  const char* expected;  // the whole output, escape sequences left out
};

const TextCase kTextCases[] = {
    {"kr_style.c", "", "0 1 1\n1 2 -3\n2 4 9\n3 8 -27\n4 16 81\n"},
    {"void_main.c", "", "average = 82.4\n"},
    {"no_headers.c", "", "Li 2\nWang 4\nZhang 5\n1.414 5.0 140000\na\n"},
    {"ctrl_z.c", "", "ends at the mark\n"},
    {"own_y1.c", "", "5.0\n40\n"},
    {"strings.c", "", "HELLO, TURBO C\nhello, turbo c\nc obrut ,olleh\nff -42 101\n-1234567\n1 1\n***ret ------ ######\n1 1\n"},
    {"interrupts.c", "x\x1bOP", "year ok 1\ntime ok 1\nkey 2D78\nwaiting 1 3B00\nkey 3B00\n\ncursor 4 9\nclock ok 1\n"},
    {"bioskey.c", "a\x1b[A\r\x1b", "peek 1E61\nascii a scan 1E\nextended 48\nascii \r scan 1C\nbye\n"},
    {"driver_paths.c", "",
     "c:\\tc\\bgi: 0\nc://TurboC3//bgi: 0\nC:\\TURBOC3\\BGI: 0\n: 0\nd:\\borlandc\\bgi\\: 0\n"},
    {"ex3.5.c", "", "exercise 3.5\n"},
    {"own_getch.c", "z", "typed z\n"},
    {"bios_memory.c", "",
     "mode 3 columns 80\npeek mode 3 columns 80 rows 25\nequipment 0023\nno shift\nticks ok 1\n"
     "tick count ok 1\nB800:0010 Q 1E\nB800:0012\nz\nprinter not ready 09\nCOM1 timed out\nheap is OK\nwalked 1\n"
     "fill 1\n"},
    {"dirs.c", "",
     "now in C:\\QUIB\\USER\nfound C:\\QUIB\\USER\\NOTES.TXT\nfound C:\\QUIB\\USER\\NOTES.TXT\nfound nothing\n"
     "drive A: -1\n"},
    {"spawning.c", "",
     "[hello world][x;echo hacked]\nchild returned 3\n[$HOME]\nchild returned 2\ngreeting ni hao\nmissing -1 1\nnot here -1\n"
     "nowait -1\n[via exec]\n"},
};

TEST_F(Corpus, TextProgramsPrintWhatTheyPrintedUnderDos) {
  setenv("QUIB_VIDEO", "none", 1);
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.file);
    ASSERT_NO_FATAL_FAILURE(build(c.file));
    start(c.file, c.input);
    EXPECT_EQ(plainText(output), c.expected);
  }
  unsetenv("QUIB_VIDEO");
}

// conio's text blocks, lines, pushed-back key and line input.
TEST_F(Corpus, ConioTextBlocksLinesAndKeys) {
  ASSERT_NO_FATAL_FAILURE(build("conio_text.c"));
  start("conio_text.c", "hi\bey\r");
  const std::string text = plainText(output);
  EXPECT_NE(text.find("ABCDE attr 0e"), std::string::npos) << text;
  EXPECT_NE(text.find("key q"), std::string::npos) << text;
  EXPECT_NE(text.find("line [hey] 3"), std::string::npos) << text;
}

// poke into the colour text screen shows on the console; peek reads the console's cells.
TEST_F(Corpus, PokeIntoTheTextScreenShows) {
  ASSERT_NO_FATAL_FAILURE(build("video_poke.c"));
  start("video_poke.c");
  // Each cell goes to its place: row 6, columns 11 to 13, in its colours.
  EXPECT_NE(output.find("\x1b[6;11H"), std::string::npos) << output;
  const std::string text = plainText(output);
  EXPECT_NE(text.find("HI!"), std::string::npos) << text;
  EXPECT_NE(text.find("read 1E48 !"), std::string::npos) << text;
  EXPECT_NE(text.find("\xe4\xb8\xad"), std::string::npos) << text;  // 中, poked byte by byte
}

// DOS paths in the file calls go through the drive, in any case and with either separator.
TEST_F(Corpus, FileCallsTakeDosPaths) {
  ASSERT_NO_FATAL_FAILURE(build("dos_paths.c"));
  start("dos_paths.c");
  EXPECT_EQ(output, "read score\naccess 0 -1\nfound data.txt 9\nleft -1\n");
  EXPECT_FALSE(fs::exists(quib / "User/c:\\quib\\user\\data.txt"));
  EXPECT_FALSE(fs::exists(quib / "User/SUB"));
}

// The mouse through int 0x33, its reports coming from the terminal (SGR form).
TEST_F(Corpus, MouseThroughInterrupt33) {
  ASSERT_NO_FATAL_FAILURE(build("mouse.c"));
  // Left button down at column 51, row 6, then up; then a key.
  start("mouse.c", "\x1b[<0;51;6M\x1b[<0;51;6mk");
  EXPECT_EQ(plainText(output),
            "reset FFFF buttons 2\nat 400 40 buttons 0\nleft pressed 1 times, last at 400 40\nat 100 50\nat 80 50\n");
}

// system() goes to the command interpreter stand-in: cls and pause are built in, an unknown
// program gets DOS's message.
TEST_F(Corpus, SystemClsAndPause) {
  ASSERT_NO_FATAL_FAILURE(build("system_cls.c"));
  start("system_cls.c", "k");
  EXPECT_EQ(output, "before\n\x1b[H\x1b[2J" "after\nPress any key to continue . . .\nBad command or file name\ndone -1\n");
}

// A crash says what ended it.
TEST_F(Corpus, ACrashSaysWhatEndedIt) {
  ASSERT_NO_FATAL_FAILURE(build("crash.c"));
  struct Case {
    const char* input;
    const char* message;
  } cases[] = {{"1\n", "case 1\n\nDivide error\n"},
               {"2\n", "case 2\n\nNull pointer assignment\n"},
               {"3\n", "case 3\n\nSegmentation fault\n"}};
  for (const Case& c : cases) {
    EXPECT_GT(start("crash.c", c.input), 128) << c.input;
    EXPECT_EQ(output, c.message);
  }
}

// Graphics: the frame that closegraph leaves, read back from the picture presenter.
TEST_F(Corpus, DrawingWithSectorsPolygonsAndImages) {
  ASSERT_NO_FATAL_FAILURE(build("drawing.c"));
  const std::string png = (root / "frame.png").string();
  setenv("QUIB_VIDEO", ("png:" + png).c_str(), 1);
  start("drawing.c");
  unsetenv("QUIB_VIDEO");
  EXPECT_EQ(output, "");
  PngFrame f = readPngFrame(png);
  ASSERT_TRUE(f.ok) << png;
  const unsigned long red = 0xAA0000ul, green = 0x00AA00ul, blue = 0x0000AAul, yellow = 0xFFFF55ul, black = 0;
  struct Pixel {
    int x, y;
    unsigned long color;
  } pixels[] = {
      {120, 85, red},     // inside the sector's quarter (0-90 degrees)
      {80, 85, black},    // the quarter it leaves out
      {80, 310, green},   // pieslice 180-270: lower left
      {120, 290, black},
      {400, 180, blue},   // inside the triangle
      {320, 120, black},
      {25, 415, yellow},  // the bar
      {115, 415, black},  // the image put twice with XOR_PUT: gone again
      {215, 415, yellow}, // the image put once
  };
  for (const Pixel& p : pixels) EXPECT_EQ(f.color(p.x, p.y), p.color) << p.x << "," << p.y;
  bool text = false;  // SCRIPT_FONT draws (with the 8 x 8 shapes) in white
  for (int y = 300; y < 316 && !text; y++)
    for (int x = 300; x < 380 && !text; x++) text = f.color(x, y) == 0xFFFFFFul;
  EXPECT_TRUE(text);
}

}  // namespace
