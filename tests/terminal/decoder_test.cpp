// The input decoder, byte sequence by byte sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/input_decoder.h"

using term::InputDecoder;
using term::InputEvent;
using term::InputKind;

namespace {

// These are the expected shiftState bits, joined with | when several modifiers are held.
constexpr std::uint8_t S = term::kLeftShift, C = term::kCtrlShift, A = term::kAltShift;

// Leaving out shift means that the event must report no modifier at all.
struct K {
  std::uint16_t code;
  std::uint8_t shift = 0;
};

// Each call starts with a fresh decoder, so no case can depend on the one before. The timeout
// comes before the events are collected because a trailing lone ESC is only settled by it.
std::vector<InputEvent> decode(const std::string& bytes, bool thenTimeout = true) {
  InputDecoder d;
  d.feed(bytes.data(), bytes.size(), 1000);
  if (thenTimeout) d.timeout();
  std::vector<InputEvent> out;
  InputEvent ev;
  while (d.next(ev)) out.push_back(ev);
  return out;
}

// Only kind, code and shift state are printed; a mouse mismatch in position or buttons does not
// show here. The longest possible entry fits well within the 64 bytes.
std::string describe(const std::vector<InputEvent>& evs) {
  std::string s;
  char buf[64];
  for (const auto& e : evs) {
    std::snprintf(buf, sizeof buf, "[kind %d code %04X shift %02X] ", static_cast<int>(e.kind), e.keyCode,
                  e.shiftState);
    s += buf;
  }
  return s;
}

// An empty keys list is a real expectation: the bytes must produce no event.
struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<K> keys;
};

void checkKeys(const std::vector<KeyCase>& cases) {
  for (const auto& c : cases) {
    auto evs = decode(c.bytes);
    bool ok = evs.size() == c.keys.size();
    // The size comparison goes into ok first, so keys[i] is never read past its end, and the loop
    // stops at the first mismatch. Each failing case is reported once and the remaining cases
    // still run.
    for (std::size_t i = 0; ok && i < evs.size(); ++i)
      ok = evs[i].kind == InputKind::Key && evs[i].keyCode == c.keys[i].code &&
           evs[i].shiftState == c.keys[i].shift;
    EXPECT_TRUE(ok) << c.name << ": got " << describe(evs);
  }
}

}  // namespace

// Terminals spell the same key differently, and all spellings must meet in one BIOS code. The
// parameter after the semicolon is 1 plus Shift 1, Alt 2, Ctrl 4. In "\x1b[20;6~", 20 is F9 and 6
// - 1 = 5 is Ctrl and Shift: Ctrl decides the code, 0x5E + 8 = 0x66, while shiftState keeps both
// bits.
TEST(Decoder, FunctionKeys) {
  checkKeys({
      {"F1 SS3", "\x1bOP", {{0x3B00}}},
      {"F2 SS3", "\x1bOQ", {{0x3C00}}},
      {"F3 SS3", "\x1bOR", {{0x3D00}}},
      {"F4 SS3", "\x1bOS", {{0x3E00}}},
      {"F1 rxvt", "\x1b[11~", {{0x3B00}}},
      {"F1 linux", "\x1b[[A", {{0x3B00}}},
      {"F5 linux", "\x1b[[E", {{0x3F00}}},
      {"F5", "\x1b[15~", {{0x3F00}}},
      {"F6", "\x1b[17~", {{0x4000}}},
      {"F8", "\x1b[19~", {{0x4200}}},
      {"F9", "\x1b[20~", {{0x4300}}},
      {"F10", "\x1b[21~", {{0x4400}}},
      {"F11", "\x1b[23~", {{0x8500}}},
      {"F12", "\x1b[24~", {{0x8600}}},
      {"Shift+F1 xterm", "\x1b[1;2P", {{0x5400, S}}},
      {"Shift+F1 old xterm", "\x1bO2P", {{0x5400, S}}},
      {"Shift+F6 xterm", "\x1b[17;2~", {{0x5900, S}}},
      {"Shift+F6 linux/rxvt", "\x1b[29~", {{0x5900, S}}},
      {"Shift+F10 linux/rxvt", "\x1b[34~", {{0x5D00, S}}},
      {"Shift+F5 rxvt $", "\x1b[15$", {{0x5800, S}}},
      {"Ctrl+F1", "\x1b[1;5P", {{0x5E00, C}}},
      {"Ctrl+F5", "\x1b[15;5~", {{0x6200, C}}},
      {"Ctrl+F5 rxvt", "\x1b[15^", {{0x6200, C}}},
      {"Ctrl+F9", "\x1b[20;5~", {{0x6600, C}}},
      {"Ctrl+F10", "\x1b[21;5~", {{0x6700, C}}},
      {"Alt+F3", "\x1b[1;3R", {{0x6A00, A}}},
      {"Alt+F10", "\x1b[21;3~", {{0x7100, A}}},
      {"Ctrl+Shift+F9 counts as Ctrl+F9", "\x1b[20;6~", {{0x6600, S | C}}},
  });
}

// Shift with an arrow, End or PgDn leaves the code as it is and shows only in the shift state,
// whereas Shift+Ins and Shift+Del have codes of their own, as the Ctrl combinations do. In the
// rxvt forms a lower-case final letter carries the modifier: Shift after "[" and Ctrl after "O".
TEST(Decoder, CursorKeys) {
  checkKeys({
      {"Up", "\x1b[A", {{0x4800}}},
      {"Down SS3", "\x1bOB", {{0x5000}}},
      {"Right", "\x1b[C", {{0x4D00}}},
      {"Left", "\x1b[D", {{0x4B00}}},
      {"Home CSI H", "\x1b[H", {{0x4700}}},
      {"Home SS3", "\x1bOH", {{0x4700}}},
      {"Home screen/tmux", "\x1b[1~", {{0x4700}}},
      {"Home rxvt", "\x1b[7~", {{0x4700}}},
      {"End CSI F", "\x1b[F", {{0x4F00}}},
      {"End screen/tmux", "\x1b[4~", {{0x4F00}}},
      {"End rxvt", "\x1b[8~", {{0x4F00}}},
      {"PgUp", "\x1b[5~", {{0x4900}}},
      {"PgDn", "\x1b[6~", {{0x5100}}},
      {"Ins", "\x1b[2~", {{0x5200}}},
      {"Del", "\x1b[3~", {{0x5300}}},
      {"Shift+Ins", "\x1b[2;2~", {{0x0500, S}}},
      {"Ctrl+Ins", "\x1b[2;5~", {{0x0400, C}}},
      {"Shift+Del", "\x1b[3;2~", {{0x0700, S}}},
      {"Ctrl+Del", "\x1b[3;5~", {{0x0600, C}}},
      {"Shift+Del rxvt", "\x1b[3$", {{0x0700, S}}},
      {"Shift+Up", "\x1b[1;2A", {{0x4800, S}}},
      {"Shift+Left rxvt", "\x1b[d", {{0x4B00, S}}},
      {"Shift+End", "\x1b[1;2F", {{0x4F00, S}}},
      {"Shift+PgDn", "\x1b[6;2~", {{0x5100, S}}},
      {"Ctrl+Left", "\x1b[1;5D", {{0x7300, C}}},
      {"Ctrl+Right", "\x1b[1;5C", {{0x7400, C}}},
      {"Ctrl+Right rxvt", "\x1bOc", {{0x7400, C}}},
      {"Ctrl+Home", "\x1b[1;5H", {{0x7700, C}}},
      {"Ctrl+End", "\x1b[1;5F", {{0x7500, C}}},
      {"Ctrl+PgUp", "\x1b[5;5~", {{0x8400, C}}},
      {"Ctrl+PgDn", "\x1b[6;5~", {{0x7600, C}}},
      {"Ctrl+Shift+Left keeps Shift", "\x1b[1;6D", {{0x7300, S | C}}},
      {"Alt+Up", "\x1b[1;3A", {{0x9800, A}}},
      {"Shift+Tab", "\x1b[Z", {{0x0F00, S}}},
  });
}

// Bytes 0x08, 0x09 and 0x0D are Backspace, Tab and Enter and carry no Ctrl flag, unlike the other
// control letters here. A capital letter changes only the low byte and reports no Shift. Two ESC
// bytes are two Esc keys, not one Alt combination.
TEST(Decoder, ControlAndTypedKeys) {
  checkKeys({
      {"Enter", "\r", {{0x1C0D}}},
      {"Tab", "\t", {{0x0F09}}},
      {"Backspace DEL", "\x7f", {{0x0E08}}},
      {"Backspace BS", "\x08", {{0x0E08}}},
      {"Ctrl+A", "\x01", {{0x1E01, C}}},
      {"Ctrl+C", "\x03", {{0x2E03, C}}},
      {"Ctrl+K", "\x0b", {{0x250B, C}}},
      {"Ctrl+L", "\x0c", {{0x260C, C}}},
      {"Ctrl+Q", "\x11", {{0x1011, C}}},
      {"Ctrl+S", "\x13", {{0x1F13, C}}},
      {"Ctrl+Y", "\x19", {{0x1519, C}}},
      {"Ctrl+Z", "\x1a", {{0x2C1A, C}}},
      {"a", "a", {{0x1E61}}},
      {"A", "A", {{0x1E41}}},
      {"space", " ", {{0x3920}}},
      {"digits", "10", {{0x0231}, {0x0B30}}},
      {"punctuation", "{;/", {{0x1A7B}, {0x273B}, {0x352F}}},
      {"Esc after the timeout", "\x1b", {{0x011B}}},
      {"Esc Esc", "\x1b\x1b", {{0x011B}, {0x011B}}},
  });
}

// ESC before a character means Alt, and the code's low byte is then 0. "[" and "O" also open
// longer sequences, so alone they become Alt keys only at the timeout. The split literals are
// needed because a hex escape would take a following digit or a to f into itself. In the last
// three cases the character is a decimal number: 120 is x, 115 is s and 113 is q.
TEST(Decoder, AltKeys) {
  checkKeys({
      {"Alt+X", "\x1bx", {{0x2D00, A}}},
      {"Alt+F", "\x1b" "f", {{0x2100, A}}},
      {"Alt+Shift+F", "\x1b" "F", {{0x2100, A | S}}},
      {"Alt+C", "\x1b" "c", {{0x2E00, A}}},
      {"Alt+A", "\x1b" "a", {{0x1E00, A}}},
      {"Alt+P", "\x1bp", {{0x1900, A}}},
      {"Alt+V", "\x1bv", {{0x2F00, A}}},
      {"Alt+E", "\x1b" "e", {{0x1200, A}}},
      {"Alt+S", "\x1bs", {{0x1F00, A}}},
      {"Alt+W", "\x1bw", {{0x1100, A}}},
      {"Alt+H", "\x1bh", {{0x2300, A}}},
      {"Alt+1", "\x1b" "1", {{0x7800, A}}},
      {"Alt+5", "\x1b" "5", {{0x7C00, A}}},
      {"Alt+9", "\x1b" "9", {{0x8000, A}}},
      {"Alt+0", "\x1b" "0", {{0x8100, A}}},
      {"Alt+-", "\x1b-", {{0x8200, A}}},
      {"Alt+Backspace", "\x1b\x7f", {{0x0E00, A}}},
      {"Alt+Enter", "\x1b\r", {{0x1C00, A}}},
      {"Alt+[ alone", "\x1b[", {{0x1A00, A}}},
      {"Alt+Shift+O alone", "\x1bO", {{0x1800, A | S}}},
      {"CSI u Alt+x", "\x1b[120;3u", {{0x2D00, A}}},
      {"CSI u Ctrl+s", "\x1b[115;5u", {{0x1F13, C}}},
      {"modifyOtherKeys Ctrl+q", "\x1b[27;5;113~", {{0x1011, C}}},
  });
}

// One decoder is used throughout, so this also checks that a settled key leaves nothing behind.
// The same two bytes give 0x2D00 (Alt+X) or, with a timeout between them, 0x011B and then 0x2D78.
TEST(Decoder, EscWaitsForTheTimeout) {
  InputDecoder d;
  InputEvent ev;
  d.feed("\x1b", 1);
  EXPECT_TRUE(d.pending());
  EXPECT_FALSE(d.next(ev));
  d.feed("x", 1);  // within the window: Alt+X
  ASSERT_TRUE(d.next(ev));
  EXPECT_EQ(ev.keyCode, 0x2D00);
  EXPECT_FALSE(d.pending());

  d.feed("\x1b", 1);
  d.timeout();
  ASSERT_TRUE(d.next(ev));
  EXPECT_EQ(ev.keyCode, 0x011B);
  d.feed("x", 1);  // after the window: a typed x
  ASSERT_TRUE(d.next(ev));
  EXPECT_EQ(ev.keyCode, 0x2D78);
}

TEST(Decoder, SequenceSplitAcrossReads) {
  InputDecoder d;
  InputEvent ev;
  // The cut falls inside the number 20, so the digits read so far must survive until the next
  // feed. 2 and 0 join to 20 (F9), and 5 is Ctrl, which gives 0x6600.
  d.feed("\x1b[2", 3);
  EXPECT_TRUE(d.pending());
  EXPECT_FALSE(d.next(ev));
  d.feed("0;5~", 4);
  ASSERT_TRUE(d.next(ev));
  EXPECT_EQ(ev.keyCode, 0x6600);
}

// The q after a sequence is a probe: a second key would mean that part of the sequence leaked out
// as typing, and no key that too much was swallowed. A control character or ESC that cuts a
// sequence short is not lost but is decoded itself, while the timeout drops the unfinished rest.
TEST(Decoder, UnknownSequencesAreSwallowedWhole) {
  checkKeys({
      {"unknown CSI", "\x1b[99;99zq", {{0x1071}}},
      {"unknown tilde", "\x1b[99~q", {{0x1071}}},
      {"device attributes reply", "\x1b[?62;22cq", {{0x1071}}},
      {"focus in", "\x1b[Iq", {{0x1071}}},
      {"OSC with BEL", "\x1b]11;rgb:0000/0000/0000\x07q", {{0x1071}}},
      {"OSC with ST", "\x1b]11;x\x1b\\q", {{0x1071}}},
      {"intermediate bytes", "\x1b[1 qq", {{0x1071}}},
      {"overlong sequence", "\x1b[" + std::string(300, '1') + "~q", {{0x1071}}},
      {"cut off by a control character", "\x1b[1;\r", {{0x1C0D}}},
      {"cut off by ESC", "\x1b[1;\x1b[A", {{0x4800}}},
      {"cut off at the timeout", "\x1b[1;5", {}},
      {"unknown SS3", "\x1bOzq", {{0x1071}}},
  });
}

TEST(Decoder, ChineseTextBecomesGb2312) {
  // "中文" is D6D0 CEC4 in GB2312; Thai U+0E01 and an emoji are not in GB2312 and are dropped.
  auto evs = decode("\xe4\xb8\xad\xe6\x96\x87\xe0\xb8\x81\xf0\x9f\x98\x80x");
  std::vector<std::uint16_t> codes;
  for (auto& e : evs) codes.push_back(e.keyCode);
  // A character becomes two events, lead byte first, and the dropped ones leave no placeholder, so
  // x follows C4 directly.
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x00D6, 0x00D0, 0x00CE, 0x00C4, 0x2D78}));
  // Full-width punctuation "，" is A3AC.
  checkKeys({{"full-width comma", "\xef\xbc\x8c", {{0xA3}, {0xAC}}},
             {"broken UTF-8 is dropped", "\xe4\xb8q", {{0x1071}}},
             {"stray continuation bytes are dropped", "\x80\xbfq", {{0x1071}}},
             {"overlong form is dropped", "\xc0\xafq", {{0x1071}}},
             {"character split across reads", "\xe4\xb8\xad", {{0xD6}, {0xD0}}}});
}

// Inside the paste markers an ESC is dropped and what follows it is kept as typing: "\x1b[21~"
// gives the four keys [, 2, 1 and ~. CR, LF and the pair CR LF each count as one Enter, so
// "a\r\nb\nc\rd" makes seven keys.
TEST(Decoder, PasteIsTextOnly) {
  // ESC, control sequences and control characters inside a paste never become commands.
  checkKeys({
      {"plain paste", "\x1b[200~ab\x1b[201~", {{0x1E61}, {0x3062}}},
      {"line ends", "\x1b[200~a\r\nb\nc\rd\x1b[201~",
       {{0x1E61}, {0x1C0D}, {0x3062}, {0x1C0D}, {0x2E63}, {0x1C0D}, {0x2064}}},
      {"tab stays", "\x1b[200~\t\x1b[201~", {{0x0F09}}},
      {"pasted F10 is text", "\x1b[200~\x1b[21~\x1b[201~", {{0x1A5B}, {0x0332}, {0x0231}, {0x297E}}},
      {"pasted Alt+X is text", "\x1b[200~\x1bx\x1b[201~", {{0x2D78}}},
      {"pasted Ctrl+Q dropped", "\x1b[200~\x11q\x1b[201~", {{0x1071}}},
      {"pasted Chinese", "\x1b[200~\xe4\xb8\xad\x1b[201~", {{0xD6}, {0xD0}}},
      {"keys work after the paste", "\x1b[200~a\x1b[201~\x1b[21~", {{0x1E61}, {0x4400}}},
      {"a lone ESC in a paste is not Esc", "\x1b[200~\x1b\x1b[201~", {}},
  });
  // The timeout must not end the paste, or the "\x1b[21~" in the second read would come out as F10
  // (0x4400).
  InputDecoder d;
  d.feed("\x1b[200~abc", 9);
  d.timeout();  // a slow paste goes on after a pause
  d.feed("\x1b[21~\x1b[201~", 11);
  InputEvent ev;
  int n = 0;
  while (d.next(ev)) {
    EXPECT_NE(ev.keyCode, 0x4400);
    ++n;
  }
  // Three keys from abc and four from "[21~"; the ESC and the closing marker add none.
  EXPECT_EQ(n, 7);
}

namespace {

// x and y are the expected cells counted from 0, and buttons is what is still held after the
// event.
struct M {
  InputKind kind;
  int x, y;
  std::uint8_t buttons;
  bool dbl = false;
};

// All reports go through one decoder, because drags and double clicks depend on the buttons, cell
// and time of earlier reports. Each report carries its own time, so the tests need no real
// waiting.
std::vector<InputEvent> mouse(const std::vector<std::pair<std::string, std::uint64_t>>& reports) {
  InputDecoder d;
  std::vector<InputEvent> out;
  for (auto& [b, t] : reports) {
    d.feed(b.data(), b.size(), t);
    InputEvent ev;
    while (d.next(ev)) out.push_back(ev);
  }
  return out;
}

void expectMouse(const char* name, const std::vector<InputEvent>& got, const std::vector<M>& want) {
  // The assertion leaves only this function, before want[i] could be read past its end; the caller
  // goes on with its next case.
  ASSERT_EQ(got.size(), want.size()) << name << ": " << describe(got);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, want[i].kind) << name << " #" << i;
    EXPECT_EQ(got[i].x, want[i].x) << name << " #" << i;
    EXPECT_EQ(got[i].y, want[i].y) << name << " #" << i;
    EXPECT_EQ(got[i].buttons, want[i].buttons) << name << " #" << i;
    EXPECT_EQ(got[i].doubleClick, want[i].dbl) << name << " #" << i;
  }
}

}  // namespace

TEST(Decoder, Mouse) {
  using enum InputKind;
  const std::uint8_t L = term::kLeftButton, R = term::kRightButton;
  // A report holds button, column and row, counted from 1, and ends in M for a press or m for a
  // release. So 10;5 becomes cell 9, 4.
  expectMouse("left click", mouse({{"\x1b[<0;10;5M", 0}, {"\x1b[<0;10;5m", 50}}),
              {{MouseDown, 9, 4, L}, {MouseUp, 9, 4, 0}});
  expectMouse("right click", mouse({{"\x1b[<2;1;1M", 0}, {"\x1b[<2;1;1m", 50}}),
              {{MouseDown, 0, 0, R}, {MouseUp, 0, 0, 0}});
  // Adding 32 to the button marks movement. The second report for column 4 repeats the cell and
  // gives no event, so five reports make four events.
  expectMouse("drag", mouse({{"\x1b[<0;3;3M", 0}, {"\x1b[<32;4;3M", 10}, {"\x1b[<32;4;3M", 20},
                             {"\x1b[<32;5;4M", 30}, {"\x1b[<0;5;4m", 40}}),
              {{MouseDown, 2, 2, L}, {MouseMove, 3, 2, L}, {MouseMove, 4, 3, L}, {MouseUp, 4, 3, 0}});
  // Letting go of one button while the other is held arrives as MouseMove with the remaining
  // button; MouseUp comes only when none is left.
  expectMouse("both buttons", mouse({{"\x1b[<0;3;3M", 0}, {"\x1b[<2;3;3M", 10}, {"\x1b[<2;3;3m", 20},
                                     {"\x1b[<0;3;3m", 30}}),
              {{MouseDown, 2, 2, L}, {MouseDown, 2, 2, L | R}, {MouseMove, 2, 2, L}, {MouseUp, 2, 2, 0}});
  // The second press follows the first by 250 and is a double click. The third comes only 150
  // later but starts afresh, so a triple click does not count as two double clicks.
  expectMouse("double click", mouse({{"\x1b[<0;7;7M", 1000}, {"\x1b[<0;7;7m", 1050},
                                     {"\x1b[<0;7;7M", 1250}, {"\x1b[<0;7;7m", 1300},
                                     {"\x1b[<0;7;7M", 1400}}),
              {{MouseDown, 6, 6, L}, {MouseUp, 6, 6, 0}, {MouseDown, 6, 6, L, true}, {MouseUp, 6, 6, 0},
               {MouseDown, 6, 6, L}});
  // Here the presses are 400 apart, so the limit must lie between 250 and 400.
  expectMouse("too slow for a double click", mouse({{"\x1b[<0;7;7M", 1000}, {"\x1b[<0;7;7m", 1050},
                                                    {"\x1b[<0;7;7M", 1400}}),
              {{MouseDown, 6, 6, L}, {MouseUp, 6, 6, 0}, {MouseDown, 6, 6, L}});
  expectMouse("another cell is no double click", mouse({{"\x1b[<0;7;7M", 1000}, {"\x1b[<0;7;7m", 1050},
                                                        {"\x1b[<0;8;7M", 1100}}),
              {{MouseDown, 6, 6, L}, {MouseUp, 6, 6, 0}, {MouseDown, 7, 6, L}});
  expectMouse("wheel ignored", mouse({{"\x1b[<64;7;7M", 0}, {"\x1b[<65;7;7M", 0}}), {});
  expectMouse("outside the screen clamps", mouse({{"\x1b[<0;120;40M", 0}}), {{MouseDown, 79, 24, L}});
  // The old form sends three bytes, each raised by 32: space is button 0, * is 42 - 32 = 10 and %
  // is 37 - 32 = 5, the same cell as above. # gives 3, which is a release.
  expectMouse("old-style report", mouse({{"\x1b[M *%", 0}, {"\x1b[M#*%", 0}}),
              {{MouseDown, 9, 4, L}, {MouseUp, 9, 4, 0}});
  // Adding 4 to the button means Shift. expectMouse does not compare shiftState, so it is checked
  // directly.
  auto shifted = mouse({{"\x1b[<4;2;2M", 0}});
  ASSERT_EQ(shifted.size(), 1u);
  EXPECT_EQ(shifted[0].shiftState, term::kLeftShift);
}

// Declared by hand because the function has no header. With C linkage the linker does not compare
// parameter types, so this line must be kept in step with the definition.
extern "C" int quibDecoderFuzz(const std::uint8_t* data, std::size_t size);

TEST(Decoder, RandomBytesDoNotCrash) {
  // A fixed seed makes each run feed the same bytes, so a failure can be repeated. The unsigned
  // arithmetic wraps, which is well defined.
  std::uint32_t seed = 12345;
  auto rnd = [&] { return seed = seed * 1664525u + 1013904223u; };
  // Bytes drawn mostly from the ones sequences are made of, so that the states get visited.
  const char alphabet[] = "\x1b[O;0123456789~<Mm$^@P~ABCDHFZu\x07\\]\x80\xe4\xb8\xad\r\n";
  for (int round = 0; round < 2000; ++round) {
    // Lengths run from 0 to 199, so empty input is possible too.
    std::vector<std::uint8_t> buf(rnd() % 200);
    // The - 1 after sizeof keeps the literal's closing NUL out of the draw. 0xFF, which
    // quibDecoderFuzz takes as a pause, is not in the alphabet and can come only from the other
    // branch.
    for (auto& b : buf)
      b = (rnd() % 4 == 0) ? static_cast<std::uint8_t>(rnd() >> 8)
                           : static_cast<std::uint8_t>(alphabet[(rnd() >> 8) % (sizeof alphabet - 1)]);
    // A result of 1 would mean that the decoder handed out an event of kind None.
    EXPECT_EQ(quibDecoderFuzz(buf.data(), buf.size()), 0);
  }
}
