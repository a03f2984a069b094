// The editor's keys, lines, selection, clipboard, command states, find and replace, on an editor
// that stands alone (no window, no screen), with the dialog routine recorded.
#include <gtest/gtest.h>

#include <memory>

#include "editor_fixture.h"

namespace {

// Gives each test a new editor without scroll bars, indicator or file name, and a cleared dialog
// recorder. Commands, flags and search strings are static members shared by all editors, so a test
// that depends on them sets them itself or relies on the reset in SetUp.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DialogRecorder::install();
    ed = std::make_unique<TFileEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Cleared before the state change below, because a test's clipboard editor is a local variable
    // that is already destroyed here. Deactivating then takes the editor's commands out of the
    // shared command set.
    TEditor::clipboard = nullptr;
    if (ed) ed->setState(sfActive, False);
  }
  // Puts text in and the cursor at pos.
  void start(const std::string& text, uint pos) {
    // Adds to what the editor already holds instead of starting afresh, so the tests call it only
    // while the editor is empty.
    ed->insertText(text.data(), uint(text.size()), False);
    ed->setCurPtr(pos, 0);
  }
  std::unique_ptr<TFileEditor> ed;
};

// One row of the key table: text and starting offset, the keys pressed in order, then the text and
// cursor offset expected. Offsets count bytes, so a CR LF takes two.
struct KeyCase {
  const char* name;
  std::string text;
  uint pos;
  std::vector<ushort> keys;
  std::string expected;
  uint cursor;
};

TEST_F(EditorTest, EditingKeys) {
  // In the Ctrl+E and Ctrl+X row the cursor starts at offset 1, Ctrl+X moves it down to 5 and 'x'
  // leaves it in column 2; Ctrl+E goes up to offset 2, 'y' lands there and the cursor ends at 3. A
  // move onto a shorter line stops at its end: from column 3 of "abcd" down to "e" gives 6 + 1 =
  // 7.
  const std::vector<KeyCase> cases = {
      {"typing", "", 0, {'a', 'b'}, "ab", 2},
      {"Enter splits with CR LF", "abcd", 2, {kbEnter}, "ab\r\ncd", 4},
      {"Backspace joins lines", "ab\r\ncd", 4, {kbBack}, "abcd", 2},
      {"Del joins lines", "ab\r\ncd", 2, {kbDel}, "abcd", 2},
      {"Backspace at text start", "ab", 0, {kbBack}, "ab", 0},
      {"Ctrl+Y deletes the line", "ab\r\ncd\r\nef", 5, {kbCtrlY}, "ab\r\nef", 4},
      {"Ctrl+Y on the last line", "ab\r\ncd", 5, {kbCtrlY}, "ab\r\n", 4},
      {"Ctrl+Q Y deletes to line end", "abcd\r\nx", 1, {kbCtrlQ, 'y'}, "a\r\nx", 1},
      {"Ctrl+Q H deletes to line start", "abcd", 3, {kbCtrlQ, kbCtrlH}, "d", 0},
      {"Ctrl+T deletes a word", "one two", 0, {kbCtrlT}, "two", 0},
      {"Ctrl+G deletes a character", "abc", 1, {kbCtrlG}, "ac", 1},
      {"Home and typing", "abc", 2, {kbHome, 'x'}, "xabc", 1},
      {"End and typing", "abc\r\nd", 0, {kbEnd, 'x'}, "abcx\r\nd", 4},
      {"Ctrl+End", "abc\r\nde", 0, {kbCtrlEnd}, "abc\r\nde", 7},
      {"Ctrl+Home", "abc\r\nde", 6, {kbCtrlHome}, "abc\r\nde", 0},
      {"Ctrl+Q R and Ctrl+Q C", "abc\r\nde", 2, {kbCtrlQ, 'c', kbCtrlQ, 'r'}, "abc\r\nde", 0},
      {"Ctrl+Q S and Ctrl+Q D", "abc", 1, {kbCtrlQ, 's', 'x', kbCtrlQ, 'd', 'y'}, "xabcy", 5},
      {"Down keeps the column", "abcd\r\nefgh", 2, {kbDown}, "abcd\r\nefgh", 8},
      {"Up keeps the column", "abcd\r\nefgh", 9, {kbUp}, "abcd\r\nefgh", 3},
      {"Down onto a shorter line", "abcd\r\ne", 3, {kbDown}, "abcd\r\ne", 7},
      {"Down on the last line stays", "ab", 1, {kbDown}, "ab", 1},
      {"Ctrl+E and Ctrl+X", "ab\r\ncd", 1, {kbCtrlX, 'x', kbCtrlE, 'y'}, "aby\r\ncxd", 3},
      {"Ctrl+S and Ctrl+D", "abc", 1, {kbCtrlD, 'x', kbCtrlS, kbCtrlS, 'y'}, "aybxc", 2},
      {"Left over CR LF", "ab\r\ncd", 4, {kbLeft, 'x'}, "abx\r\ncd", 3},
      {"Ctrl+Right", "one two", 0, {kbCtrlRight, 'x'}, "one xtwo", 5},
      {"Ctrl+Left", "one two", 7, {kbCtrlLeft, 'x'}, "one xtwo", 5},
      {"Ctrl+A and Ctrl+F", "one two", 7, {kbCtrlA, kbCtrlA, 'x', kbCtrlF, 'y'}, "xone ytwo", 6},
      {"Tab inserts a TAB byte", "ab", 1, {kbTab}, "a\tb", 2},
      {"Ins overwrites", "abc", 0, {kbIns, 'X', 'Y'}, "XYc", 2},
      {"overwrite stops at the line end", "a\r\nb", 0, {kbIns, 'X', 'Y'}, "XY\r\nb", 2},
      {"Ctrl+V toggles overwrite", "abc", 0, {kbCtrlV, 'X'}, "Xbc", 1},
      {"unknown key after Ctrl+Q is swallowed", "ab", 0, {kbCtrlQ, 'z', 'x'}, "xab", 1},
      {"LF-only: Backspace joins", "ab\ncd", 3, {kbBack}, "abcd", 2},
      {"LF-only: Enter adds CR LF", "ab\ncd", 5, {kbEnter, 'e'}, "ab\ncd\r\ne", 8},
      {"LF-only: Down", "abc\ndef\n", 1, {kbDown, 'x'}, "abc\ndxef\n", 6},
      {"LF-only: Ctrl+Y", "ab\ncd\nef", 4, {kbCtrlY}, "ab\nef", 3},
      {"LF-only: End", "ab\ncd", 0, {kbEnd, 'x'}, "abx\ncd", 3},
      {"GB2312 bytes stay bytes", "", 0, {0xD6, 0xD0}, "\xd6\xd0", 2},
      {"Backspace takes one byte", "\xd6\xd0", 2, {kbBack}, "\xd6", 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so a new editor is made for each; otherwise text, overwrite mode
    // or a pending prefix key would carry over into the next row.
    SetUp();
    start(c.text, c.pos);
    for (ushort k : c.keys) pressKey(*ed, k);
    EXPECT_EQ(textOf(*ed), c.expected);
    EXPECT_EQ(ed->curPtr, c.cursor);
  }
}

TEST_F(EditorTest, LineOperationsOnCrLfAndLfOnlyText) {
  start("ab\r\ncd\nef", 0);
  // offsets: a0 b1 CR2 LF3 c4 d5 LF6 e7 f8
  EXPECT_EQ(ed->lineEnd(0), 2u);
  // CR LF is stepped over as one break, from 2 to 4, while the lone LF at 6 moves on by one, to 7.
  EXPECT_EQ(ed->nextLine(0), 4u);
  EXPECT_EQ(ed->lineStart(5), 4u);
  EXPECT_EQ(ed->lineEnd(4), 6u);
  EXPECT_EQ(ed->nextLine(4), 7u);
  EXPECT_EQ(ed->lineEnd(7), 9u);
  // The last line has no break, so the next line is the end of the text, the same as the line's
  // end.
  EXPECT_EQ(ed->nextLine(7), 9u);
  EXPECT_EQ(ed->prevLine(7), 4u);
  // Two breaks make three lines, whichever kind they are.
  EXPECT_EQ(ed->limit.y, 3);
  ed->setCurPtr(8, 0);
  EXPECT_EQ(ed->curPos.y, 2);
  EXPECT_EQ(ed->curPos.x, 1);
  ed->setCurPtr(1, 0);
  EXPECT_EQ(ed->curPos.y, 0);
}

TEST_F(EditorTest, TabsCountToTheNextMultipleOfEight) {
  start("\tab\tc", 5);
  // The first TAB reaches column 8, 'a' and 'b' take it to 10, the second TAB to 16, and 'c' to
  // 17.
  EXPECT_EQ(ed->curPos.x, 17);
  // The way back from column to offset: column 8 is 'a' at offset 1, so column 9 is 'b' at offset
  // 2.
  EXPECT_EQ(ed->charPtr(0, 9), 2u);
}

TEST_F(EditorTest, AutoIndentCopiesTheLeadingBlanks) {
  start(" \tab", 4);
  // Auto-indent is off in a new editor, so this Enter adds only the CR LF; after Ctrl+O the same
  // key also copies the blank and the TAB.
  pressKey(*ed, kbEnter);
  EXPECT_EQ(textOf(*ed), " \tab\r\n");
  pressKey(*ed, kbCtrlO);
  pressKey(*ed, kbBack);  // takes the CR LF back as one
  pressKey(*ed, kbEnter);
  EXPECT_EQ(textOf(*ed), " \tab\r\n \t");
  EXPECT_TRUE(ed->autoIndent);
}

TEST_F(EditorTest, ShiftArrowsAndCtrlKBlocksSelectAndTheClipboardCarriesText) {
  TFileEditor clip(TRect(0, 0, 10, 5), nullptr, nullptr, nullptr, nullptr);
  // The clipboard is an ordinary editor, and its selection is the text that a paste inserts. That
  // is why the checks below read selectionOf(clip) and not its whole text.
  TEditor::clipboard = &clip;
  start("hello world", 0);
  pressKey(*ed, kbRight, kbLeftShift);
  pressKey(*ed, kbRight, kbLeftShift);
  EXPECT_EQ(selectionOf(*ed), "he");
  pressKey(*ed, kbCtrlIns);  // copy
  EXPECT_EQ(selectionOf(clip), "he");
  pressKey(*ed, kbEnd);
  pressKey(*ed, kbShiftIns);  // paste
  EXPECT_EQ(textOf(*ed), "hello worldhe");

  // Ctrl+K B starts a selection that the cursor keys extend; Ctrl+K Y cuts it.
  pressKey(*ed, kbHome);
  pressKey(*ed, kbCtrlK);
  pressKey(*ed, 'b');
  // No Shift is held here: after Ctrl+K B plain cursor keys extend the selection, and six steps
  // cover "hello " with its blank.
  for (int i = 0; i < 6; ++i) pressKey(*ed, kbRight);
  EXPECT_EQ(selectionOf(*ed), "hello ");
  pressKey(*ed, kbCtrlK);
  // The second key of a prefix pair may come with Ctrl still held, so Ctrl+Y here means cut and
  // does not delete the line.
  pressKey(*ed, kbCtrlY);
  EXPECT_EQ(textOf(*ed), "worldhe");
  EXPECT_EQ(selectionOf(clip), "hello ");
  // Ctrl+K C pastes at the cursor.
  pressKey(*ed, kbCtrlEnd);
  pressKey(*ed, kbCtrlK);
  pressKey(*ed, 'c');
  EXPECT_EQ(textOf(*ed), "worldhehello ");

  // Shift+Del cuts, Ctrl+Del clears without touching the clipboard.
  pressKey(*ed, kbHome);
  // The text is now a single word with one blank after it, so one word step from the start selects
  // all of it.
  pressKey(*ed, kbCtrlRight, kbLeftShift);
  pressKey(*ed, kbShiftDel);
  EXPECT_EQ(selectionOf(clip), "worldhehello ");
  EXPECT_EQ(textOf(*ed), "");
  start("abc", 0);
  pressKey(*ed, kbEnd, kbRightShift);
  pressKey(*ed, kbCtrlDel);
  EXPECT_EQ(textOf(*ed), "");
  // Still the text of the earlier cut, which shows that clearing bypassed the clipboard.
  EXPECT_EQ(selectionOf(clip), "worldhehello ");
  // Ctrl+K K copies and Ctrl+K H hides the selection.
  start("xy", 0);
  pressKey(*ed, kbRight, kbLeftShift);
  pressKey(*ed, kbCtrlK);
  pressKey(*ed, 'k');
  EXPECT_EQ(selectionOf(clip), "x");
  pressKey(*ed, kbCtrlK);
  pressKey(*ed, 'h');
  EXPECT_FALSE(ed->hasSelection());
}

TEST_F(EditorTest, TheActiveEditorEnablesItsCommandsAndNeverUndo) {
  TFileEditor clip(TRect(0, 0, 10, 5), nullptr, nullptr, nullptr, nullptr);
  TEditor::clipboard = &clip;
  TCommandSet all;
  for (ushort c : {cmSave, cmSaveAs, cmCut, cmCopy, cmPaste, cmClear, cmUndo, cmFind, cmReplace,
                   cmSearchAgain})
    all += c;
  // The command set is shared and may hold these commands already; with them removed first, any
  // found below was enabled by the editor.
  TView::curCommandSet -= all;
  ed->setState(sfActive, True);
  for (ushort c : {cmSave, cmSaveAs, cmFind, cmReplace, cmSearchAgain})
    EXPECT_TRUE(TView::curCommandSet.has(c)) << c;
  // Nothing is selected and the clipboard is empty, so there is nothing to cut, copy, clear or
  // paste.
  for (ushort c : {cmCut, cmCopy, cmClear, cmPaste, cmUndo})
    EXPECT_FALSE(TView::curCommandSet.has(c)) << c;

  typeText(*ed, "some text");
  pressKey(*ed, kbHome, kbLeftShift);
  for (ushort c : {cmCut, cmCopy, cmClear}) EXPECT_TRUE(TView::curCommandSet.has(c)) << c;
  // Paste depends on the clipboard's selection, not on this editor's, so it stays off until the
  // cut below fills the clipboard.
  EXPECT_FALSE(TView::curCommandSet.has(cmPaste));
  pressKey(*ed, kbShiftDel);
  EXPECT_TRUE(TView::curCommandSet.has(cmPaste));
  pressKey(*ed, kbShiftIns);
  pressKey(*ed, kbShiftIns);
  pressKey(*ed, kbBack);
  EXPECT_FALSE(ed->canUndo);
  EXPECT_FALSE(TView::curCommandSet.has(cmUndo));
  sendCommand(*ed, cmUndo);
  // The cut empties the line, two pastes give "some textsome text", and Backspace takes the last
  // 't'. The undo command leaves that as it is.
  EXPECT_EQ(textOf(*ed), "some textsome tex");

  ed->setState(sfActive, False);
  for (ushort c : {cmSave, cmSaveAs, cmCut, cmCopy, cmPaste, cmClear, cmFind, cmReplace,
                   cmSearchAgain})
    EXPECT_FALSE(TView::curCommandSet.has(c)) << c;
}

TEST_F(EditorTest, FindStoresTheTextAndOptionsWithoutDoReplaceAndSelectsTheMatch) {
  start("abc ABC abc", 1);
  DialogRecorder::answers = {cmOK};
  DialogRecorder::fill = [](int, void* rec) {
    auto* r = static_cast<TFindDialogRec*>(rec);
    std::strcpy(r->find, "ABC");
    // efDoReplace is set here although this is a Find; the flags checked below must come back
    // without it.
    r->options = efCaseSensitive | efDoReplace | efBackupFiles;
  };
  pressKey(*ed, kbCtrlQ);
  pressKey(*ed, 'f');
  EXPECT_EQ(DialogRecorder::codes(), std::vector<int>{edFind});
  EXPECT_STREQ(TEditor::findStr, "ABC");
  EXPECT_EQ(TEditor::editorFlags, efCaseSensitive | efBackupFiles);
  // The search starts at the cursor, offset 1, and case counts, so it passes over the lower-case
  // words and selects offsets 4 to 7.
  EXPECT_EQ(ed->selStart, 4u);
  EXPECT_EQ(ed->selEnd, 7u);
  // Ctrl+L searches again: nothing more in this case, so the failure message.
  pressKey(*ed, kbCtrlL);
  EXPECT_EQ(DialogRecorder::codes(), (std::vector<int>{edFind, edSearchFailed}));
}

TEST_F(EditorTest, FindWithWholeWordsSkipsPartsOfWords) {
  start("cat concat cat", 1);
  // Ctrl+L takes the stored string and flags without opening a dialog, so setting them directly is
  // enough.
  std::strcpy(TEditor::findStr, "cat");
  TEditor::editorFlags = efWholeWordsOnly;
  pressKey(*ed, kbCtrlL);
  // The "cat" at 7 is the tail of "concat" and is skipped; the separate word starts at 11.
  EXPECT_EQ(ed->selStart, 11u);
}

TEST_F(EditorTest, CancelledFindChangesNothing) {
  std::strcpy(TEditor::findStr, "old");
  DialogRecorder::answers = {cmCancel};
  sendCommand(*ed, cmFind);
  // A cancelled dialog copies neither its text nor its options back, so the values from before
  // remain.
  EXPECT_STREQ(TEditor::findStr, "old");
  EXPECT_EQ(TEditor::editorFlags, efPromptOnReplace | efBackupFiles);
}

// The replace dialog's answer sets find text, new text and options (efDoReplace is added).
void replaceWith(const char* find, const char* rep, ushort options) {
  // The lambda keeps the pointers, not the characters, and runs only when the dialog is called, so
  // find and rep must live until then, as string literals do. It runs only if the test has also
  // queued an answer other than cmCancel.
  DialogRecorder::fill = [=](int, void* rec) {
    auto* r = static_cast<TReplaceDialogRec*>(rec);
    std::strcpy(r->find, find);
    std::strcpy(r->replace, rep);
    r->options = options;
  };
}

TEST_F(EditorTest, ReplaceAllWithoutPromptReplacesEveryMatchAndEndsSilently) {
  start("a-a-a", 0);
  DialogRecorder::answers = {cmOK};
  replaceWith("a", "bb", efReplaceAll);
  pressKey(*ed, kbCtrlQ);
  pressKey(*ed, 'a');
  // The text grows as it goes: the matches are found at 0, then 3, then 6, as each "bb" is one
  // byte longer than the "a" it replaces.
  EXPECT_EQ(textOf(*ed), "bb-bb-bb");
  // Only the dialog itself was called: no prompt, as efPromptOnReplace is not set, and no failure
  // message when the matches run out.
  EXPECT_EQ(DialogRecorder::codes(), std::vector<int>{edReplace});
  EXPECT_EQ(TEditor::editorFlags, efReplaceAll | efDoReplace);
  EXPECT_STREQ(TEditor::replaceStr, "bb");
}

TEST_F(EditorTest, ReplaceWithPromptAsksAtEveryMatchAndStopsAtCancel) {
  start("a-a-a-a", 0);
  // OK for the dialog, then Yes, No, Cancel for the matches.
  DialogRecorder::answers = {cmOK, cmYes, cmNo, cmCancel};
  replaceWith("a", "X", efPromptOnReplace | efReplaceAll);
  sendCommand(*ed, cmReplace);
  // Yes replaces the match at 0, No leaves the one at 2, and Cancel at 4 ends the run, so the
  // match at 6 is never asked about.
  EXPECT_EQ(textOf(*ed), "X-a-a-a");
  EXPECT_EQ(DialogRecorder::codes(),
            (std::vector<int>{edReplace, edReplacePrompt, edReplacePrompt, edReplacePrompt}));
}

TEST_F(EditorTest, ReplaceWithoutReplaceAllStopsAfterOneMatch) {
  start("a-a", 0);
  DialogRecorder::answers = {cmOK, cmYes};
  replaceWith("a", "X", efPromptOnReplace);
  sendCommand(*ed, cmReplace);
  EXPECT_EQ(textOf(*ed), "X-a");
  // One prompt only: without efReplaceAll the second 'a' is neither replaced nor asked about.
  EXPECT_EQ(DialogRecorder::codes(), (std::vector<int>{edReplace, edReplacePrompt}));
}

TEST_F(EditorTest, ReplaceThatFindsNothingSaysSoUnlessReplacingAll) {
  start("abc", 0);
  DialogRecorder::answers = {cmOK};
  replaceWith("zz", "y", 0);
  sendCommand(*ed, cmReplace);
  EXPECT_EQ(DialogRecorder::codes(), (std::vector<int>{edReplace, edSearchFailed}));
  // An empty find text finds nothing, so replace-all cannot run forever.
  DialogRecorder::calls.clear();
  DialogRecorder::answers = {cmOK};
  replaceWith("", "y", efReplaceAll);
  sendCommand(*ed, cmReplace);
  EXPECT_EQ(textOf(*ed), "abc");
  EXPECT_EQ(DialogRecorder::codes(), std::vector<int>{edReplace});
}

// GB2312: 中 D6D0, 文 CEC4, 测 B2E2, 试 CAD4, 形 D0CE (the second half of 中 and the first of 文).
TEST_F(EditorTest, FindMatchesOnlyWhereACharacterBeginsAndEnds) {
  struct Case {
    const char* name;
    std::string text;
    uint cursor;
    const char* find;
    int found;  // the match's start, -1 for none
  };
  // Pairs are read from the start of the line. In "a\xd6\xd0\xce" that gives 'a', D6D0 and a lone
  // CE, so D0CE at offset 2 straddles two characters and does not match. Some literals are split
  // in two because a hex escape takes in every hex digit after it, and 'a' or 'A' would become
  // part of the number.
  const std::vector<Case> cases = {
      {"not inside two characters", "\xd6\xd0\xce\xc4", 0, "\xd0\xce", -1},
      {"a character of its own", "\xd6\xd0\xce\xc4\xd0\xce", 0, "\xd0\xce", 4},
      {"pairs are read from the line start", "a\xd6\xd0\xce", 0, "\xd0\xce", -1},
      {"an ASCII byte before shifts the pairs", "a\xd0\xce", 0, "\xd0\xce", 1},
      {"a byte that pairs with nothing stands alone", "\x80\xd6\xd0", 0, "\xd6\xd0", 1},
      {"each line starts afresh", "\xd6\r\n\xd0\xce", 0, "\xd0\xce", 3},
      {"LF-only lines too", "\xd6\n\xd0\xce", 0, "\xd0\xce", 2},
      {"a cursor inside a character starts after it", "\xd6\xd0\xd6\xd0", 1, "\xd6\xd0", 2},
      {"half a character never matches", "\xd6\xd0", 0, "\xd6", -1},
      {"a lone lead byte is a character", "\xd6" "a", 0, "\xd6", 0},
      {"a match may not end inside a character", "a\xd6\xd0", 0, "a\xd6", -1},
      {"ASCII still ignores case", "x\xd6\xd0" "AbC", 0, "abc", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case its own editor and resets the search flags.
    SetUp();
    start(c.text, c.cursor);
    // Calls the search directly with no options, so case is ignored and no dialog takes part.
    Boolean found = ed->search(c.find, 0);
    EXPECT_EQ(found, c.found >= 0);
    if (c.found >= 0) {
      EXPECT_EQ(ed->selStart, uint(c.found));
      // The selection is measured in bytes, so a two-byte character makes it two long.
      EXPECT_EQ(ed->selEnd, uint(c.found) + uint(std::strlen(c.find)));
    }
  }
}

TEST_F(EditorTest, ReplaceAllKeepsChineseTextWhole) {
  const std::string line = "printf(\"\xd6\xd0\xce\xc4\xb2\xe2\xca\xd4\");";  // printf("中文测试");
  start(line, 0);
  // Inserting the text marked the editor as modified; with the flag cleared, the check below shows
  // that a replace-all without a match changes nothing.
  ed->modified = False;
  DialogRecorder::answers = {cmOK};
  replaceWith("\xd0\xce", "X", efReplaceAll);  // 形
  sendCommand(*ed, cmReplace);
  EXPECT_EQ(textOf(*ed), line);
  EXPECT_FALSE(ed->modified);
  EXPECT_EQ(DialogRecorder::codes(), std::vector<int>{edReplace});
  // A real character of the text is replaced, and only it.
  ed->setCurPtr(0, 0);
  DialogRecorder::calls.clear();
  DialogRecorder::answers = {cmOK};
  replaceWith("\xce\xc4", "X", efReplaceAll);  // 文
  sendCommand(*ed, cmReplace);
  // Two bytes give way to one, and the characters on both sides keep their bytes.
  EXPECT_EQ(textOf(*ed), "printf(\"\xd6\xd0X\xb2\xe2\xca\xd4\");");
}

TEST_F(EditorTest, InsertionPastTheLimitIsRefusedAsOutOfMemory) {
  // One byte below the limit, so the first typed character still fits exactly and the second is
  // refused.
  std::string big(maxBufLength - 1, 'x');
  start(big, 0);
  EXPECT_EQ(ed->bufLen, maxBufLength - 1);
  typeText(*ed, "a");
  EXPECT_EQ(ed->bufLen, maxBufLength);
  EXPECT_TRUE(DialogRecorder::calls.empty());
  typeText(*ed, "b");
  EXPECT_EQ(ed->bufLen, maxBufLength);
  EXPECT_EQ(DialogRecorder::codes(), std::vector<int>{edOutOfMemory});
  // The refused 'b' left no trace: the text still begins with the 'a' that fitted.
  EXPECT_EQ(textOf(*ed).substr(0, 2), "ax");
}

TEST_F(EditorTest, APlainEditorKeepsItsFixedBuffer) {
  // The last argument is the buffer size. A TEditor does not grow it, so four bytes fill it and
  // the fifth is refused with the same message as above.
  TEditor plain(TRect(0, 0, 10, 5), nullptr, nullptr, nullptr, 4);
  EXPECT_TRUE(plain.insertText("abcd", 4, False));
  EXPECT_FALSE(plain.insertText("e", 1, False));
  EXPECT_EQ(textOf(plain), "abcd");
  EXPECT_EQ(DialogRecorder::codes(), std::vector<int>{edOutOfMemory});
}

TEST_F(EditorTest, DeleteRangeAndInsertTextAsTheLessonsUseThem) {
  start("one\r\ntwo", 0);
  ed->setCurPtr(ed->bufLen, smExtend);
  // The cursor stands at the end, offset 8, so the range from 0 covers both lines and the CR LF
  // between them.
  ed->deleteRange(0, ed->curPtr, False);
  EXPECT_EQ(textOf(*ed), "");
  EXPECT_EQ(ed->curPtr, 0u);
  ed->newLine();
  ed->insertText("int a;", 6, False);
  // After the new line and "int a;" the cursor is at 8. Its line starts at 2 and, being the last,
  // ends at the end of the text, so bytes 2 to 8 go and the CR LF before them stays.
  ed->deleteRange(ed->lineStart(ed->curPtr), ed->nextLine(ed->curPtr), False);
  ed->insertText("int b;", 6, False);
  EXPECT_EQ(textOf(*ed), "\r\nint b;");
  EXPECT_EQ(ed->curPos.y, 1);
}

}  // namespace
