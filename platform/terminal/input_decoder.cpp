/*
 * Turns the bytes a terminal sends into key and mouse events, one byte at a time, so a sequence
 * may arrive split over several feeds. Outside a paste a state machine routes each byte: plain
 * ones become keys at once, while escape sequences collect in seq_ until a final byte dispatches
 * them. Inside a bracketed paste pasteByte takes over, and control bytes cannot act as commands.
 * Events wait in out_ until next() takes them. A lone ESC looks like the start of a sequence, so
 * the caller must use timeout() when pending() holds and no more bytes come.
 */
#include "input_decoder.h"

#include <algorithm>
#include <vector>

#include "bios_keys.h"
#include "gb2312.h"
#include "text_screen.h"

namespace term {

namespace {

constexpr char kPasteEnd[] = "\x1b[201~";
constexpr std::size_t kPasteEndLen = sizeof kPasteEnd - 1;
// Limits what an endless sequence can store; a CSI sequence that passes it is read to its final
// byte and dropped.
constexpr std::size_t kMaxSeq = 64;

// xterm modifier parameter m: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
constexpr int kModShift = 1, kModAlt = 2, kModCtrl = 4, kModMeta = 8;

// Parameter 6 gives 5, which is Shift plus Ctrl; 0 and 1 mean no modifier.
int modsFromParam(int m) { return m >= 2 ? (m - 1) : 0; }

// Empty fields count as 0: ";5" gives {0, 5} and "1;" gives {1, 0}, but an empty string gives no
// parameters at all.
std::vector<int> parseParams(const std::string& s, std::size_t from) {
  std::vector<int> p;
  int cur = -1;
  for (std::size_t i = from; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      cur = (cur < 0 ? 0 : cur) * 10 + (c - '0');
      // The cap keeps the next multiplication by ten inside an int.
      if (cur > 100000) cur = 100000;
    } else if (c == ';' || c == ':') {
      p.push_back(cur < 0 ? 0 : cur);
      cur = -1;
    } else {
      break;  // an intermediate byte ends the parameters
    }
  }
  if (cur >= 0 || !p.empty()) p.push_back(cur < 0 ? 0 : cur);
  return p;
}

}  // namespace

std::uint8_t InputDecoder::shiftBits(int mods) {
  std::uint8_t s = 0;
  if (mods & kModShift) s |= kLeftShift;
  if (mods & kModCtrl) s |= kCtrlShift;
  if (mods & (kModAlt | kModMeta)) s |= kAltShift;
  return s;
}

void InputDecoder::feed(const void* data, std::size_t n, std::uint64_t nowMs) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < n; ++i) feed(p[i], nowMs);
}

void InputDecoder::feed(std::uint8_t b, std::uint64_t nowMs) {
  now_ = nowMs;
  if (paste_) {
    pasteByte(b);
    return;
  }
  switch (state_) {
    case State::Ground: ground(b); break;
    case State::Esc: escByte(b); break;
    case State::Csi: csiByte(b); break;
    case State::LinuxFn:
      state_ = State::Ground;
      if (b >= 'A' && b <= 'E') emitFn(b - 'A' + 1, 0);
      else if (b < 0x20) ground(b);
      break;
    case State::Ss3: ss3Byte(b); break;
    // Control strings are swallowed up to BEL or ESC backslash, so their contents are not typed as
    // keys.
    case State::Str:
      if (b == 0x07) state_ = State::Ground;
      else if (b == 0x1B) state_ = State::StrEsc;
      break;
    case State::StrEsc:
      if (b == '\\') {
        state_ = State::Ground;
      } else {  // the string ended without its terminator; this ESC starts something new
        state_ = State::Esc;
        escByte(b);
      }
      break;
    case State::X10:
      seq_.push_back(static_cast<char>(b));
      if (seq_.size() == 3) {
        state_ = State::Ground;
        // Each of the three bytes carries its value plus 32: 0x20 0x21 0x21 is the left button
        // pressed at column 1, row 1.
        int cb = static_cast<std::uint8_t>(seq_[0]) - 32;
        int x = static_cast<std::uint8_t>(seq_[1]) - 32;
        int y = static_cast<std::uint8_t>(seq_[2]) - 32;
        mouse(cb, x, y, (cb & 3) == 3 && !(cb & 32));
      }
      break;
  }
}

void InputDecoder::ground(std::uint8_t b) {
  // A byte due inside an unfinished character goes to utf8Byte even if it is ASCII, because the
  // broken character must be given up first.
  if (utf8Need_ > 0 || b >= 0x80) {
    utf8Byte(b);
    return;
  }
  if (b == 0x1B) {
    state_ = State::Esc;
    return;
  }
  std::uint16_t code = asciiKeyCode(b);
  if (!code) return;
  bool ctrl = b < 0x20 && b != 0x08 && b != 0x09 && b != 0x0D;
  emitKey(code, ctrl ? kCtrlShift : 0);
}

void InputDecoder::utf8Byte(std::uint8_t b) {
  if (utf8Need_ > 0) {
    if ((b & 0xC0) == 0x80) {
      utf8Cp_ = utf8Cp_ << 6 | (b & 0x3F);
      // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800, and is dropped. E5
      // 95 8A gives U+554A and passes.
      if (--utf8Need_ == 0 && utf8Cp_ >= utf8Min_) emitChar(utf8Cp_, 0);
      return;
    }
    utf8Need_ = 0;  // a broken character is dropped; this byte starts afresh
    if (paste_) pasteByte(b);
    else ground(b);
    return;
  }
  if (b >= 0xC2 && b <= 0xDF) {
    utf8Need_ = 1, utf8Cp_ = b & 0x1F, utf8Min_ = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    utf8Need_ = 2, utf8Cp_ = b & 0x0F, utf8Min_ = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    utf8Need_ = 3, utf8Cp_ = b & 0x07, utf8Min_ = 0x10000;
  }
  // anything else is not the start of a character and is dropped
}

void InputDecoder::escByte(std::uint8_t b) {
  state_ = State::Ground;
  // Each new sequence starts with an empty seq_; csiByte, ss3Byte and timeout() rely on this to
  // know that nothing has followed the introducer.
  seq_.clear();
  seqOverflow_ = false;
  switch (b) {
    case '[': state_ = State::Csi; return;
    case 'O': state_ = State::Ss3; return;
    case ']': case 'P': case '_': case '^': case 'X': state_ = State::Str; return;
    case 0x1B:  // ESC ESC: the first is the Esc key, the second starts anew
      emitKey(key::Esc, 0);
      state_ = State::Esc;
      return;
    default: break;
  }
  if (b >= 0x80) {  // ESC before text: the Esc key, then the text
    emitKey(key::Esc, 0);
    ground(b);
    return;
  }
  // ESC followed by a key is how terminals send Alt: ESC x gives 0x2D00.
  std::uint16_t code = altKeyCode(b);
  if (!code) return;
  std::uint8_t s = kAltShift;
  if (b >= 'A' && b <= 'Z') s |= kLeftShift;
  if (b < 0x20 && b != 0x08 && b != 0x09 && b != 0x0D && b != 0x1B) s |= kCtrlShift;
  emitKey(code, s);
}

void InputDecoder::csiByte(std::uint8_t b) {
  if (seq_.empty() && !seqOverflow_ && b == '[') {  // linux console F1-F5: CSI [ A..E
    state_ = State::LinuxFn;
    return;
  }
  bool digitsOnly = std::all_of(seq_.begin(), seq_.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Must come before the range test below, which would store '$' as an ordinary intermediate byte.
  // CSI 3 $ is Shift+Del.
  if (b == '$' && digitsOnly && !seq_.empty()) {  // rxvt: CSI n $ is Shift with key n
    state_ = State::Ground;
    dispatchTilde(parseParams(seq_, 0).at(0), kModShift, '~');
    return;
  }
  if (b >= 0x20 && b <= 0x3F) {
    // Bytes past the limit are still consumed, or the tail of the sequence would appear as typed
    // text.
    if (seq_.size() < kMaxSeq) seq_.push_back(static_cast<char>(b));
    else seqOverflow_ = true;
    return;
  }
  if (b >= 0x40 && b <= 0x7E) {
    state_ = State::Ground;
    if (!seqOverflow_) dispatchCsi(static_cast<char>(b));
    return;
  }
  // A control character or a high byte breaks the sequence off: drop it, read the byte anew.
  state_ = State::Ground;
  // An ESC that arrives here starts a new sequence through ground().
  ground(b);
}

// The finals that SS3 and CSI forms share: the cursor keys, Home, End and F1 to F4.
bool InputDecoder::cursorOrFunctionKey(std::uint8_t final, int mods) {
  switch (final) {
    case 'A': emitNav(Nav::Up, mods); return true;
    case 'B': emitNav(Nav::Down, mods); return true;
    case 'C': emitNav(Nav::Right, mods); return true;
    case 'D': emitNav(Nav::Left, mods); return true;
    case 'H': emitNav(Nav::Home, mods); return true;
    case 'F': emitNav(Nav::End, mods); return true;
    case 'P': case 'Q': case 'R': case 'S': emitFn(final - 'P' + 1, mods); return true;
    default: return false;
  }
}

void InputDecoder::ss3Byte(std::uint8_t b) {
  // The limit of four digits also keeps std::stoi below within range.
  if (b >= '0' && b <= '9' && seq_.size() < 4) {  // old xterm: SS3 2 P is Shift+F1
    seq_.push_back(static_cast<char>(b));
    return;
  }
  state_ = State::Ground;
  int mods = seq_.empty() ? 0 : modsFromParam(std::stoi(seq_));
  if (cursorOrFunctionKey(b, mods)) return;
  switch (b) {
    case 'a': emitNav(Nav::Up, kModCtrl); return;  // rxvt Ctrl+arrows
    case 'b': emitNav(Nav::Down, kModCtrl); return;
    case 'c': emitNav(Nav::Right, kModCtrl); return;
    case 'd': emitNav(Nav::Left, kModCtrl); return;
    case 'M': emitKey(key::Enter, 0); return;  // keypad Enter in application mode
    case 'j': emitText('*'); return;
    case 'k': emitText('+'); return;
    case 'l': emitText(','); return;
    case 'm': emitText('-'); return;
    case 'n': emitText('.'); return;
    case 'o': emitText('/'); return;
    default: break;
  }
  if (b >= 'p' && b <= 'y') {
    emitText(static_cast<std::uint8_t>('0' + b - 'p'));
    return;
  }
  if (b < 0x20) ground(b);  // broken off: read the byte anew
  // other finals: unknown, swallowed
}

void InputDecoder::dispatchCsi(char final) {
  char prefix = 0;
  std::size_t from = 0;
  if (!seq_.empty() && (seq_[0] == '<' || seq_[0] == '>' || seq_[0] == '?' || seq_[0] == '=')) {
    prefix = seq_[0];
    from = 1;
  }
  // Anything but digits and separators (intermediate bytes, a second prefix) makes it a
  // sequence we do not know: swallowed.
  for (std::size_t i = from; i < seq_.size(); ++i) {
    char c = seq_[i];
    if (!(c >= '0' && c <= '9') && c != ';' && c != ':') return;
  }
  std::vector<int> p = parseParams(seq_, from);
  // A missing or zero parameter takes the default, so CSI A and CSI 1;1 A both mean a plain Up.
  auto param = [&](std::size_t i, int def) { return i < p.size() && p[i] > 0 ? p[i] : def; };

  if (prefix == '<') {
    // Here the final letter tells press from release: CSI < 0;10;5 M presses the left button at
    // column 10, row 5, and a small m releases it.
    if ((final == 'M' || final == 'm') && p.size() >= 3) mouse(p[0], p[1], p[2], final == 'm');
    return;
  }
  if (prefix) return;  // replies to queries and private forms: swallowed

  int mods = modsFromParam(param(1, 1));
  if (cursorOrFunctionKey(final, mods)) return;
  switch (final) {
    case 'Z': emitKey(key::ShiftTab, kLeftShift); return;
    case 'a': emitNav(Nav::Up, kModShift); return;  // rxvt Shift+arrows
    case 'b': emitNav(Nav::Down, kModShift); return;
    case 'c': emitNav(Nav::Right, kModShift); return;
    case 'd': emitNav(Nav::Left, kModShift); return;
    case 'M':
      if (seq_.empty()) {  // old-style mouse report: three bytes follow
        // csiByte set Ground before this call, so the state chosen here stays for the three bytes
        // that follow.
        state_ = State::X10;
        seq_.clear();
      }
      return;
    case 'u':
      // CSI 97;5 u is Ctrl+a and comes out as 0x1E01.
      if (!p.empty()) emitChar(static_cast<std::uint32_t>(p[0]), mods);
      return;
    case '~':
    case '^':
    case '@':
      if (p.empty()) return;
      if (p[0] == 27 && final == '~') {  // modifyOtherKeys: CSI 27 ; m ; code ~
        if (p.size() >= 3) emitChar(static_cast<std::uint32_t>(p[2]), modsFromParam(p[1]));
        return;
      }
      if (final == '^') mods = kModCtrl;  // rxvt
      if (final == '@') mods = kModCtrl | kModShift;
      dispatchTilde(p[0], mods, final);
      return;
    default: return;  // focus reports and everything else: swallowed
  }
}

void InputDecoder::dispatchTilde(int n, int mods, char /*final*/) {
  switch (n) {
    case 1: case 7: emitNav(Nav::Home, mods); return;
    case 2: emitNav(Nav::Ins, mods); return;
    case 3: emitNav(Nav::Del, mods); return;
    case 4: case 8: emitNav(Nav::End, mods); return;
    case 5: emitNav(Nav::PgUp, mods); return;
    case 6: emitNav(Nav::PgDn, mods); return;
    // The numbering has gaps, so the offset changes: 15 is F5, 17 is F6, 21 is F10 and 23 is F11.
    case 11: case 12: case 13: case 14: case 15: emitFn(n - 10, mods); return;
    case 17: case 18: case 19: case 20: case 21: emitFn(n - 11, mods); return;
    case 23: case 24: emitFn(n - 12, mods); return;
    // linux console and rxvt send Shift+F3..F10 as F13..F20
    case 25: case 26: emitFn(n - 22, mods | kModShift); return;
    case 28: case 29: emitFn(n - 23, mods | kModShift); return;
    case 31: case 32: case 33: case 34: emitFn(n - 24, mods | kModShift); return;
    case 200:
      paste_ = true;
      pasteMatch_ = 0;
      pasteCr_ = false;
      // Pasted text starts with clean matching, line-end and character state.
      utf8Need_ = 0;
      return;
    default: return;
  }
}

void InputDecoder::pasteByte(std::uint8_t b) {
  // Continuation bytes finish their character before any test for the end marker.
  if (utf8Need_ > 0 && (b & 0xC0) == 0x80) {
    utf8Byte(b);
    return;
  }
  // Matching bytes are held back, since only the sixth proves that they were the marker and not
  // text.
  if (static_cast<char>(b) == kPasteEnd[pasteMatch_]) {
    if (++pasteMatch_ == kPasteEndLen) {
      paste_ = false;
      pasteMatch_ = 0;
      utf8Need_ = 0;
    }
    return;
  }
  if (pasteMatch_ > 0) {  // not the end after all: the ESC is dropped, the rest is text
    std::size_t matched = pasteMatch_;
    pasteMatch_ = 0;
    // After ESC [ 2 x the held "[2" is emitted as text, then x is read anew; it may itself be an
    // ESC that starts another match.
    for (std::size_t i = 1; i < matched; ++i) emitText(static_cast<std::uint8_t>(kPasteEnd[i]));
    pasteByte(b);
    return;
  }
  // Remembers a CR for one byte, so CR LF gives one Enter while LF alone still gives one.
  bool wasCr = pasteCr_;
  pasteCr_ = false;
  if (b >= 0x80 || utf8Need_ > 0) {
    utf8Byte(b);
    return;
  }
  if (b == 0x0D) {
    emitKey(key::Enter, 0);
    pasteCr_ = true;
  } else if (b == 0x0A) {
    if (!wasCr) emitKey(key::Enter, 0);
  } else if (b == 0x09) {
    emitKey(key::Tab, 0);
  } else if (b >= 0x20 && b < 0x7F) {
    emitText(b);
  }
  // other control characters (ESC among them) never become commands: dropped
}

void InputDecoder::mouse(int b, int x, int y, bool release) {
  if (b & 64) return;  // wheel
  // Reports count from 1 and cells from 0; positions outside the screen land on its nearest edge.
  std::int16_t cx = static_cast<std::int16_t>(std::clamp(x - 1, 0, kScreenCols - 1));
  std::int16_t cy = static_cast<std::int16_t>(std::clamp(y - 1, 0, kScreenRows - 1));
  int mods = 0;
  if (b & 4) mods |= kModShift;
  if (b & 8) mods |= kModAlt;
  if (b & 16) mods |= kModCtrl;
  int which = b & 3;
  // The middle button and the "no button" value 3 get no bit, which the tests below use to ignore
  // them.
  std::uint8_t bit = which == 0 ? kLeftButton : which == 2 ? kRightButton : 0;

  InputEvent ev;
  ev.x = cx;
  ev.y = cy;
  ev.shiftState = shiftBits(mods);

  if (b & 32) {  // motion
    // Motion within one cell gives no event.
    if (cx == mx_ && cy == my_) return;
    mx_ = cx, my_ = cy;
    ev.kind = InputKind::MouseMove;
    ev.buttons = held_;
    out_.push_back(ev);
    return;
  }
  mx_ = cx, my_ = cy;
  if (release) {
    std::uint8_t before = held_;
    if (which == 3) held_ = 0;  // a report that does not say which: all are up
    else held_ &= static_cast<std::uint8_t>(~bit);
    // Releasing a button that was not held, the middle one included, changes nothing and is
    // dropped.
    if (before == held_ && which != 3) return;
    ev.buttons = held_;
    // With another button still down this is reported as a move carrying the remaining buttons;
    // MouseUp comes only when the last is up.
    ev.kind = held_ ? InputKind::MouseMove : InputKind::MouseUp;
    if (!before && which == 3) return;
    out_.push_back(ev);
    return;
  }
  if (!bit) return;  // the middle button is not one the framework knows
  bool alone = held_ == 0;
  held_ |= bit;
  ev.kind = InputKind::MouseDown;
  ev.buttons = held_;
  if (alone) {
    // A double click needs the same button and cell within kDoubleClickMs, and the press before
    // must not be a double itself: three quick clicks give single, double, single. The time order
    // is tested first because the unsigned difference would wrap.
    if (haveLastDown_ && !lastWasDouble_ && lastDownButton_ == bit && lastDownX_ == cx &&
        lastDownY_ == cy && now_ >= lastDownTime_ && now_ - lastDownTime_ <= kDoubleClickMs) {
      ev.doubleClick = true;
    }
    lastWasDouble_ = ev.doubleClick;
    haveLastDown_ = true;
    lastDownTime_ = now_;
    lastDownButton_ = bit;
    lastDownX_ = cx, lastDownY_ = cy;
  } else {
    // A press while another button is held breaks the chain, so the next press cannot count as a
    // double click.
    haveLastDown_ = false;
  }
  out_.push_back(ev);
}

void InputDecoder::emitKey(std::uint16_t code, std::uint8_t shift) {
  InputEvent ev;
  ev.kind = InputKind::Key;
  ev.keyCode = code;
  ev.shiftState = shift;
  out_.push_back(ev);
}

void InputDecoder::emitText(std::uint8_t ch) { emitKey(asciiKeyCode(ch), 0); }

void InputDecoder::emitNav(Nav k, int mods) {
  // The three tables are indexed by the value of Nav, so their order must follow that enum.
  static constexpr std::uint16_t plain[] = {key::Up, key::Down, key::Left, key::Right, key::Home,
                                            key::End, key::PgUp, key::PgDn, key::Ins, key::Del};
  static constexpr std::uint16_t ctrl[] = {key::CtrlUp, key::CtrlDown, key::CtrlLeft,
                                           key::CtrlRight, key::CtrlHome, key::CtrlEnd,
                                           key::CtrlPgUp, key::CtrlPgDn, key::CtrlIns, key::CtrlDel};
  static constexpr std::uint16_t alt[] = {0x9800, 0xA000, 0x9B00, 0x9D00, 0x9700,
                                          0x9F00, 0x9900, 0xA100, 0xA200, 0xA300};
  auto i = static_cast<std::size_t>(k);
  std::uint16_t code = plain[i];
  // Ctrl wins over Alt, and Alt over Shift. Shift with an arrow keeps the plain code and shows
  // only in the Shift flags.
  if (mods & kModCtrl) code = ctrl[i];
  else if (mods & (kModAlt | kModMeta)) code = alt[i];
  else if (mods & kModShift) {
    if (k == Nav::Ins) code = key::ShiftIns;
    if (k == Nav::Del) code = key::ShiftDel;
  }
  emitKey(code, shiftBits(mods));
}

void InputDecoder::emitFn(int n, int mods) {
  // Same precedence as in emitNav: Ctrl+Shift+F1 takes the Ctrl group, while its flags still show
  // both modifiers.
  int group = (mods & kModCtrl) ? 2 : (mods & (kModAlt | kModMeta)) ? 3 : (mods & kModShift) ? 1 : 0;
  if (std::uint16_t code = functionKeyCode(n, group)) emitKey(code, shiftBits(mods));
}

void InputDecoder::emitChar(std::uint32_t cp, int mods) {
  if (cp >= 0x80) {
    std::uint8_t lead, trail;
    if (mods & (kModCtrl | kModAlt | kModMeta)) return;
    if (cp > 0x10FFFF || !unicodeToGb(static_cast<char32_t>(cp), lead, trail)) return;
    // One Chinese character becomes two key events, lead byte first, each with scan code 0.
    emitKey(lead, 0);
    emitKey(trail, 0);
    return;
  }
  auto ch = static_cast<std::uint8_t>(cp);
  std::uint8_t shift = shiftBits(mods);
  // Tested before Alt and Ctrl, so Shift+Tab stays ShiftTab whatever else is held.
  if (ch == 0x09 && (mods & kModShift)) {
    emitKey(key::ShiftTab, shift);
    return;
  }
  if (mods & (kModAlt | kModMeta)) {
    if (std::uint16_t code = altKeyCode(ch)) emitKey(code, shift);
    return;
  }
  if ((mods & kModCtrl) && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) {
    // The mask maps c and C alike to 3, which gives 0x2E03.
    emitKey(asciiKeyCode(static_cast<std::uint8_t>(ch & 0x1F)), shift);
    return;
  }
  if ((mods & kModCtrl) && ch == 0x0D) {
    emitKey(key::CtrlEnter, shift);
    return;
  }
  // Ctrl with a digit or sign has no code of its own here: the plain code goes out with the Ctrl
  // flag set.
  if (std::uint16_t code = asciiKeyCode(ch)) emitKey(code, shift);
}

void InputDecoder::timeout() {
  // No byte followed the ESC, so it was the Esc key itself.
  if (state_ == State::Esc) emitKey(key::Esc, 0);
  // ESC [ and ESC O with nothing after them were Alt+[ and Alt+Shift+O.
  if (state_ == State::Csi && seq_.empty() && !seqOverflow_) emitKey(altKeyCode('['), kAltShift);
  if (state_ == State::Ss3 && seq_.empty()) emitKey(altKeyCode('O'), kAltShift | kLeftShift);
  // A pause does not end a paste; only its end marker does.
  if (!paste_) {
    state_ = State::Ground;
    seq_.clear();
  }
  utf8Need_ = 0;
}

bool InputDecoder::pending() const {
  // During a paste only an unfinished UTF-8 character counts as pending, so waiting for the end
  // marker does not call for a timeout.
  return (!paste_ && state_ != State::Ground) || utf8Need_ > 0;
}

bool InputDecoder::next(InputEvent& ev) {
  if (out_.empty()) return false;
  ev = out_.front();
  out_.pop_front();
  return true;
}

}  // namespace term
