// Numbers the framework and its users agree on: commands, event classes, key codes, view flags.
#pragma once
#include "tvtypes.h"

// Standard commands. Commands 0-255 can be disabled; 256 and up are always enabled.
enum : ushort {
  cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5, cmResize = 6,
  cmNext = 7, cmPrev = 8, cmHelp = 9, cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13,
  cmDefault = 14,
  cmCut = 20, cmCopy = 21, cmPaste = 22, cmUndo = 23, cmClear = 24, cmTile = 25, cmCascade = 26,
  // Editor commands.
  cmSave = 80, cmSaveAs = 81, cmFind = 82, cmReplace = 83, cmSearchAgain = 84,
  // Broadcasts.
  cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
  cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55, cmListItemSelected = 56,
  cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62,
  // File and directory dialog commands (the tutor's own cmChangeDir is 102, so the directory
  // dialog's button is cmDirChange here).
  cmFileOpen = 1001, cmFileReplace = 1002, cmFileClear = 1003, cmFileInit = 1004,
  cmDirChange = 1005, cmRevert = 1006,
  // The file and directory dialogs' broadcasts.
  cmFileFocused = 1100, cmFileDoubleClicked = 1101, cmDirSelection = 1102,
};

// Event classes.
enum : ushort {
  evNothing = 0x0000, evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004,
  evMouseAuto = 0x0008, evKeyDown = 0x0010, evCommand = 0x0100, evBroadcast = 0x0200,
  evMouse = 0x000F, evKeyboard = 0x0010, evMessage = 0xFF00,
};

// Mouse buttons and flags.
enum : uchar { mbLeftButton = 0x01, mbRightButton = 0x02 };
enum : uchar { meMouseMoved = 0x01, meDoubleClick = 0x02 };

// Keyboard shift state (BIOS flags).
enum : ushort {
  kbRightShift = 0x0001, kbLeftShift = 0x0002, kbCtrlShift = 0x0004, kbAltShift = 0x0008,
  kbShift = kbLeftShift | kbRightShift,
};

// Key codes: scan code in the high byte, character in the low byte.
enum : ushort {
  kbNoKey = 0x0000,
  kbEsc = 0x011B, kbBack = 0x0E08, kbTab = 0x0F09, kbShiftTab = 0x0F00, kbEnter = 0x1C0D,
  kbCtrlEnter = 0x1C0A, kbCtrlBack = 0x0E7F,
  kbUp = 0x4800, kbDown = 0x5000, kbLeft = 0x4B00, kbRight = 0x4D00,
  kbHome = 0x4700, kbEnd = 0x4F00, kbPgUp = 0x4900, kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300,
  kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlHome = 0x7700, kbCtrlEnd = 0x7500,
  kbCtrlPgUp = 0x8400, kbCtrlPgDn = 0x7600,
  kbShiftDel = 0x0700, kbCtrlIns = 0x0400, kbShiftIns = 0x0500, kbCtrlDel = 0x0600,
  kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00, kbF6 = 0x4000,
  kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
  kbShiftF1 = 0x5400, kbShiftF6 = 0x5900, kbShiftF10 = 0x5D00,
  kbCtrlF1 = 0x5E00, kbCtrlF5 = 0x6200, kbCtrlF9 = 0x6600, kbCtrlF10 = 0x6700,
  kbAltF1 = 0x6800, kbAltF3 = 0x6A00, kbAltF10 = 0x7100,
  kbAltA = 0x1E00, kbAltB = 0x3000, kbAltC = 0x2E00, kbAltD = 0x2000, kbAltE = 0x1200,
  kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300, kbAltI = 0x1700, kbAltJ = 0x2400,
  kbAltK = 0x2500, kbAltL = 0x2600, kbAltM = 0x3200, kbAltN = 0x3100, kbAltO = 0x1800,
  kbAltP = 0x1900, kbAltQ = 0x1000, kbAltR = 0x1300, kbAltS = 0x1F00, kbAltT = 0x1400,
  kbAltU = 0x1600, kbAltV = 0x2F00, kbAltW = 0x1100, kbAltX = 0x2D00, kbAltY = 0x1500,
  kbAltZ = 0x2C00,
  kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00, kbAlt5 = 0x7C00,
  kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00, kbAlt9 = 0x8000, kbAlt0 = 0x8100,
  kbAltSpace = 0x0200,
  kbCtrlA = 0x1E01, kbCtrlC = 0x2E03, kbCtrlD = 0x2004, kbCtrlE = 0x1205, kbCtrlF = 0x2106,
  kbCtrlG = 0x2207, kbCtrlH = 0x2308, kbCtrlK = 0x250B, kbCtrlL = 0x260C, kbCtrlN = 0x310E,
  kbCtrlO = 0x180F, kbCtrlP = 0x1910, kbCtrlQ = 0x1011, kbCtrlR = 0x1312, kbCtrlS = 0x1F13,
  kbCtrlT = 0x1414, kbCtrlU = 0x1615, kbCtrlV = 0x2F16, kbCtrlW = 0x1117, kbCtrlX = 0x2D18,
  kbCtrlY = 0x1519, kbCtrlZ = 0x2C1A,
};

// View state flags.
enum : ushort {
  sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008,
  sfActive = 0x010, sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080,
  sfDisabled = 0x100, sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800,
};

// View option flags.
enum : ushort {
  ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004, ofFramed = 0x008,
  ofPreProcess = 0x010, ofPostProcess = 0x020, ofBuffered = 0x040, ofTileable = 0x080,
  ofCenterX = 0x100, ofCenterY = 0x200, ofCentered = 0x300, ofValidate = 0x400,
};

// Grow modes.
enum : uchar {
  gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
  gfGrowAll = 0x0F, gfGrowRel = 0x10,
};

// Drag modes.
enum : uchar { dmDragMove = 0x01, dmDragGrow = 0x02, dmLimitLoX = 0x10, dmLimitLoY = 0x20,
               dmLimitHiX = 0x40, dmLimitHiY = 0x80, dmLimitAll = 0xF0 };

// Help contexts.
enum : ushort { hcNoContext = 0, hcDragging = 1 };

// Window flags and numbers.
enum : uchar { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
enum : short { wnNoNumber = 0 };
enum : short { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };

// Button flags.
enum : uchar { bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04 };

// Scroll bar parts and options.
enum : ushort {
  sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4,
  sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8,
  sbHorizontal = 0x000, sbVertical = 0x001, sbHandleKeyboard = 0x002,
};

// Message box options.
enum : ushort {
  mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003,
  mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400, mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton, mfOKCancel = mfOKButton | mfCancelButton,
};

// Graphic characters of the framework (code page 437 numbers), marked so that a draw buffer
// keeps them apart from text bytes.
constexpr ushort gfxFlag = 0x100;
constexpr ushort gfx(uchar cp437) { return ushort(gfxFlag | cp437); }

constexpr int maxViewWidth = 132;
