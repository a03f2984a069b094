// Dialogs, buttons and static text.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "dialog.h"
#include "keys.h"
#include "textfit.h"

// ---- TDialog ----

TDialog::TDialog(const TRect& bounds, const char* aTitle)
    : TWindowInit(&TWindow::initFrame), TWindow(bounds, aTitle, wnNoNumber) {
  // These assignments replace whatever the TWindow constructor chose: the dialog does not grow
  // with its owner, and moving and closing are the only window flags left.
  growMode = 0;
  flags = wfMove | wfClose;
  palette = wpGrayWindow;
}

// Entry i of this palette is 31 + i, so colours 1 to 32 of a control inside the dialog map to
// entries 32 to 63 of the owner's palette.
TPalette& TDialog::getPalette() const {
  static TPalette p = [] {
    char d[32];
    for (int i = 0; i < 32; ++i) d[i] = char(32 + i);
    return TPalette(d, 32);
  }();
  return p;
}

// TWindow goes first, so a control that uses Esc or Enter clears the event before the dialog sees
// it. What is left is rewritten in place and queued with putEvent, to come back as cmCancel or as
// the cmDefault broadcast that TButton answers.
void TDialog::handleEvent(TEvent& event) {
  TWindow::handleEvent(event);
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbEsc) {
      event.what = evCommand;
      event.message.command = cmCancel;
      event.message.infoPtr = nullptr;
      putEvent(event);
      clearEvent(event);
    } else if (event.keyDown.keyCode == kbEnter) {
      event.what = evBroadcast;
      event.message.command = cmDefault;
      event.message.infoPtr = nullptr;
      putEvent(event);
      clearEvent(event);
    }
  } else if (event.what == evCommand) {
    switch (event.message.command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        // Only a modal dialog ends here. In a modeless one the command stays uncleared, for others
        // to handle.
        if (state & sfModal) {
          endModal(event.message.command);
          clearEvent(event);
        }
        break;
      default:
        break;
    }
  }
}

// Cancel is accepted without asking the controls, so bad input in a field cannot keep the user in
// the dialog.
Boolean TDialog::valid(ushort command) {
  if (command == cmCancel) return True;
  return TGroup::valid(command);
}

// ---- TButton ----

TButton::TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags)
    : TView(bounds),
      title(newStr(aTitle)),
      command(aCommand),
      flags(uchar(aFlags)),
      amDefault((aFlags & bfDefault) != 0) {
  // Pre- and post-processing let the button see keys while another control has the focus, which
  // its shortcut needs. Broadcasts must be in the mask for cmDefault, the default-grabbing pair
  // and cmCommandSetChanged to arrive.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  if (!commandEnabled(aCommand)) state |= sfDisabled;
}

TButton::~TButton() { delete[] title; }

TPalette& TButton::getPalette() const {
  // normal, default, selected, disabled, shortcut normal / default / selected, shadow
  static TPalette p("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F", 8);
  return p;
}

void TButton::draw() { drawState(False); }

// The face covers all rows but the last and all columns but one; the rest is shadow. Pressed, the
// face moves one column right and the shadow column goes to the left. With size.x 10 and a
// two-cell title, s is 9 and the title starts at column (9 - 2) / 2 = 3, or 4 when pressed.
void TButton::drawState(Boolean down) {
  ushort cButton;
  if (state & sfDisabled) {
    cButton = getColor(0x0404);
  } else {
    // The low byte picks the colour of the title and the high byte that of its shortcut letter,
    // both as entries of getPalette. Selection wins over being the default.
    cButton = getColor(0x0501);
    if (state & sfActive) {
      if (state & sfSelected)
        cButton = getColor(0x0703);
      else if (amDefault)
        cButton = getColor(0x0602);
    }
  }
  ushort cShadow = getColor(8);
  int s = size.x - 1;  // the shadow column
  int titleRow = size.y / 2 - 1;
  TDrawBuffer b;
  for (int y = 0; y <= size.y - 2; ++y) {
    b.moveChar(0, ' ', cButton, ushort(size.x));
    int off;
    if (down) {
      b.putAttribute(0, cShadow);
      off = 1;
    } else {
      b.putAttribute(ushort(s), cShadow);
      b.putChar(ushort(s), gfx(y == 0 ? 220 : 219));
      off = 0;
    }
    if (y == titleRow && title) {
      int l = cstrlen(title);
      int x = (flags & bfLeftJust) ? 1 : std::max(0, (s - l) / 2);
      b.moveCStr(ushort(x + off), title, cButton);
    }
    writeLine(0, short(y), size.x, 1, b);
  }
  if (size.y >= 1) {
    b.moveChar(0, ' ', cShadow, ushort(size.x));
    if (!down) b.moveChar(1, gfx(223), cShadow, ushort(std::max(s, 0)));
    writeLine(0, short(size.y - 1), size.x, 1, b);
  }
}

void TButton::handleEvent(TEvent& event) {
  TRect clickRect = getExtent();
  clickRect.b.x--;  // not the shadow column
  clickRect.b.y--;  // nor the shadow row
  // A click on the shadow is cleared before TView sees it, so it neither selects nor presses the
  // button.
  if (event.what == evMouseDown && !clickRect.contains(makeLocal(event.mouse.where)))
    clearEvent(event);
  TView::handleEvent(event);

  switch (event.what) {
    case evMouseDown:
      if (!(state & sfDisabled)) {
        Boolean down = False;
        // While the mouse is held, the button is redrawn only when the pointer crosses its edge.
        // Releasing outside leaves down False, and nothing is pressed.
        do {
          Boolean in = clickRect.contains(makeLocal(event.mouse.where));
          if (down != in) {
            down = in;
            drawState(down);
          }
        } while (mouseEvent(event, evMouseMove));
        if (down) {
          press();
          drawState(False);
        }
      }
      clearEvent(event);
      break;
    case evKeyDown: {
      char c = hotKeyOf(title);
      ushort key = event.keyDown.keyCode;
      bool hot = c && key == getAltCode(c);
      // The bare letter counts only in the post-process phase, after the focused view has had its
      // chance to take it as text. The Alt combination works in any phase.
      bool letter = c && owner && owner->phase == phPostProcess &&
                    std::toupper(event.keyDown.charScan.charCode) == c;
      bool space = (state & sfFocused) && event.keyDown.charScan.charCode == ' ';
      if ((hot || letter || space) && !(state & sfDisabled)) {
        press();
        clearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault && !(state & sfDisabled)) {
            press();
            clearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only the button created with bfDefault answers: it gives up the default role while
          // another button holds the focus and takes it back afterwards.
          if (flags & bfDefault) {
            amDefault = event.message.command == cmReleaseDefault;
            drawView();
          }
          break;
        case cmCommandSetChanged:
          // Equality means a mismatch here, since one side says disabled and the other enabled.
          // Buttons whose command did not change are not redrawn.
          if (Boolean(state & sfDisabled) == commandEnabled(command)) {
            setState(sfDisabled, !commandEnabled(command));
            drawView();
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// Called as the focus comes and goes. When a Cancel button gets the focus, the bfDefault button
// drops amDefault and Enter presses Cancel instead.
void TButton::makeDefault(Boolean enable) {
  if (flags & bfDefault) return;
  message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault = enable;
  drawView();
}

void TButton::press() {
  // This broadcast goes out before the command, so that listeners can record their input while the
  // dialog is still open.
  message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags & bfBroadcast) {
    message(owner, evBroadcast, command, this);
  } else {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = this;
    putEvent(e);
  }
}

void TButton::setState(ushort aState, Boolean enable) {
  TView::setState(aState, enable);
  if (aState & (sfSelected | sfActive)) drawView();
  if (aState & sfFocused) makeDefault(enable);
}

// ---- TStaticText ----

TStaticText::TStaticText(const TRect& bounds, const char* aText)
    : TView(bounds), text(newStr(aText)) {}

TStaticText::~TStaticText() { delete[] text; }

TPalette& TStaticText::getPalette() const {
  static TPalette p("\x06", 1);
  return p;
}

// At most 255 bytes are copied; strncpy adds no terminator when it fills them, hence the explicit
// one.
void TStaticText::getText(char* s) {
  if (!text) {
    s[0] = 0;
    return;
  }
  std::strncpy(s, text, 255);
  s[255] = 0;
}

// With a width of 10, "one two three" gives "one two" and then "three": the end moves to 3, then
// 7, and 13 is too far. The centring mark holds for the wrapped rows too, until a line feed.
void TStaticText::draw() {
  char s[256];
  getText(s);
  ushort color = getColor(1);
  int l = int(std::strlen(s)), p = 0;
  bool center = false;
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, ' ', color, ushort(size.x));
    if (p < l) {
      if (s[p] == 3) {
        center = true;
        ++p;
      }
      int i = p, end = p, q = p;
      // Whole words (with the blanks before them) while they fit.
      while (q < l && s[q] != '\n') {
        int w = q;
        while (w < l && s[w] == ' ') ++w;
        while (w < l && s[w] != ' ' && s[w] != '\n') ++w;
        if (w - i > size.x) break;
        q = end = w;
      }
      if (end == i && i < l && s[i] != '\n') {
        // One word longer than the line: cut it, never inside a character pair.
        end = i + std::max(1, fitBytes(s + i, l - i, size.x));
      }
      int len = end - i;
      int x = center ? std::max(0, (size.x - len) / 2) : 0;
      b.moveStr(ushort(x), s + i, color, ushort(len));
      p = end;
      while (p < l && s[p] == ' ') ++p;
      // One line feed is taken per row, so two in a row leave an empty row.
      if (p < l && s[p] == '\n') {
        center = false;
        ++p;
      }
    }
    writeLine(0, short(y), size.x, 1, b);
  }
}
