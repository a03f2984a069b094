// Turns the bytes a terminal sends into the framework's input events. A pure object: it is fed
// bytes (with the time they came, for double clicks) and told when the Esc window ran out, so
// that every case can be tested without a terminal or a clock.
//
//   InputDecoder d;
//   d.feed(bytes, n, nowMs);      // as they arrive from the terminal
//   if (d.pending()) ...          // after ~kEscTimeoutMs with no more bytes: d.timeout();
//   while (d.next(ev)) ...        // one event at a time
//
// Keys become 16-bit BIOS codes (scan << 8 | character). A lone ESC is the Esc key only after
// timeout(); ESC and a key within the window is Alt with that key. UTF-8 text becomes GB2312:
// two key events with scan code 0 per character; characters GB2312 lacks are dropped. Pasted
// text (bracketed paste) arrives only as typed characters and Enter. Mouse: SGR reports with
// button-event tracking (the wheel is ignored). Unknown sequences are swallowed whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "input_event.h"

namespace term {

class InputDecoder {
 public:
  static constexpr int kEscTimeoutMs = 25;
  static constexpr int kDoubleClickMs = 300;

  void feed(const void* data, std::size_t n, std::uint64_t nowMs = 0);
  void feed(std::uint8_t b, std::uint64_t nowMs = 0);
  // No byte came within the Esc window: a lone ESC is the Esc key, a cut-off sequence or
  // character is dropped.
  void timeout();
  // Bytes are waiting for more: the caller should call timeout() if nothing follows soon.
  bool pending() const;
  bool next(InputEvent& ev);
  bool inPaste() const { return paste_; }

 private:
  enum class State : std::uint8_t { Ground, Esc, Csi, LinuxFn, Ss3, Str, StrEsc, X10 };
  enum class Nav : std::uint8_t { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del };

  void ground(std::uint8_t b);
  void escByte(std::uint8_t b);
  void csiByte(std::uint8_t b);
  void ss3Byte(std::uint8_t b);
  bool cursorOrFunctionKey(std::uint8_t final, int mods);  // emits and answers true for A-D, H, F, P-S
  void pasteByte(std::uint8_t b);
  void utf8Byte(std::uint8_t b);
  void dispatchCsi(char final);
  void dispatchTilde(int n, int mods, char final);
  void mouse(int b, int x, int y, bool release);

  void emitKey(std::uint16_t code, std::uint8_t shift);
  void emitNav(Nav k, int mods);
  void emitFn(int n, int mods);
  void emitChar(std::uint32_t cp, int mods);
  void emitText(std::uint8_t ch);  // typed ASCII, no modifiers
  static std::uint8_t shiftBits(int mods);

  std::deque<InputEvent> out_;
  State state_ = State::Ground;
  std::string seq_;  // parameter and intermediate bytes of the sequence being read
  bool seqOverflow_ = false;
  std::uint64_t now_ = 0;

  // UTF-8 character being assembled.
  int utf8Need_ = 0;
  std::uint32_t utf8Cp_ = 0;
  std::uint32_t utf8Min_ = 0;

  // Bracketed paste.
  bool paste_ = false;
  std::size_t pasteMatch_ = 0;
  bool pasteCr_ = false;

  // Mouse.
  std::uint8_t held_ = 0;
  std::int16_t mx_ = -1, my_ = -1;
  std::uint64_t lastDownTime_ = 0;
  std::uint8_t lastDownButton_ = 0;
  std::int16_t lastDownX_ = -1, lastDownY_ = -1;
  bool lastWasDouble_ = false;
  bool haveLastDown_ = false;
};

}  // namespace term
