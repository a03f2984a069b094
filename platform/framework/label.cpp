/*
 * Draws a caption, passes the focus to the linked view on a click or hot key, and follows that
 * view's focus broadcasts to switch its highlight.
 */
#include "label.h"

#include <cctype>

#include "ctlkeys.h"
#include "keys.h"

TLabel::TLabel(const TRect& bounds, const char* aText, TView* aLink)
    : TStaticText(bounds, aText), link(aLink) {
  // Pre-processing catches the Alt key before the focused view does; post-processing catches the
  // plain letter after that view has left it.
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

void TLabel::shutDown() {
  link = nullptr;
  TStaticText::shutDown();
}

TPalette& TLabel::getPalette() const {
  static TPalette palette("\x07\x08\x09\x09", 4);
  return palette;
}

void TLabel::draw() {
  // Text in colour 1 or 2, the hot key in 3 or 4; a blank column in front of the text.
  ushort colors = light ? getColor(0x0402) : getColor(0x0301);
  TDrawBuffer b;
  b.moveChar(0, ' ', uchar(colors), ushort(size.x));
  if (text) b.moveCStr(1, text, colors);
  writeLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink(TEvent& event) {
  // The event is used up even when there is no link or it is not selectable.
  if (link && (link->options & ofSelectable)) link->focus();
  clearEvent(event);
}

void TLabel::handleEvent(TEvent& event) {
  TStaticText::handleEvent(event);
  if (event.what == evMouseDown) {
    focusLink(event);
  } else if (event.what == evKeyDown) {
    char c = hotKeyOf(text);
    if (c == 0) return;
    if (getAltCode(c) == event.keyDown.keyCode ||
        (owner && owner->phase == TView::phPostProcess &&
         std::toupper(event.keyDown.charScan.charCode) == static_cast<unsigned char>(c)))
      focusLink(event);
  } else if (event.what == evBroadcast && link &&
             (event.message.command == cmReceivedFocus ||
              event.message.command == cmReleasedFocus)) {
    // Read from the link itself, so broadcasts about other views leave the highlight correct.
    light = (link->state & sfFocused) != 0;
    drawView();
  }
}
