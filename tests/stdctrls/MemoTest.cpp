// The memo on a window: its border and caret, selection by mouse and keys, the clipboard,
// read-only editing, and the keys it keeps from the form.
#include "StdFixture.h"
#include "platform/controls/Registry.h"

using namespace stdtest;
using ::testing::ElementsAre;

namespace {

// Drives a TMemo on the fixture's host window with simulated keys, clicks, pointer moves and
// clipboard text, then checks its lines, selection, caret, pixels and effect on the host. The
// usual order is to add controls, call Show so that the window exists and is painted, and give the
// memo the focus before keys are sent. The input helpers run the desktop until idle themselves,
// while a setter or a raw mouse call needs a Run before its pixels are read. FChanges ties the
// tests of editing together: it rises with each OnChange of a memo made by AddMemo.
class MemoTest : public StdControlsTest {
  protected:
    // The memo sits at (10, 10), so its pixel (x, y) is window pixel (10 + x, 10 + y), a shift the
    // tests below write out by hand. The handler is attached before a test stores its text, so the
    // expected counts also show that SetText and SetLines raise no OnChange.
    TMemo* AddMemo(int width = 120, int height = 60) {
        TMemo* m = Add<TMemo>(10, 10, width, height);
        m->SetOnChange([this](TObject*) { ++FChanges; });
        return m;
    }
    // Scans the control's full rectangle, border included, and counts exact colour matches; a
    // blended shade of the colour would not count.
    int Count(const TControl& c, TColor color) const {
        int n = 0;
        const TPoint at = c.ClientToWindow({0, 0});
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                n += Pixels().At(at.X + x, at.Y + y) == ColorToPixel(color);
        return n;
    }
    int FChanges = 0;
};

// At 6 by 6 the two border lines on each side leave a 2 by 2 interior. The picture also fixes who
// owns the corners: where a top or left line meets a bottom or right one, the bottom or right
// colour is drawn.
TEST_F(MemoTest, SunkenBorderAroundTheWindowColour) {
    TMemo* memo = AddMemo(6, 6);
    Show();
    // clang-format off
    EXPECT_TRUE(Looks(*memo, {
        "GGGGGW",
        "GKKKSW",
        "GKWWSW",
        "GKWWSW",
        "GSSSSW",
        "WWWWWW",
    }));
    // clang-format on
    EXPECT_TRUE(memo->TabStop());
}

// Without Ctl3D the border is one line in the window frame colour, and the text moves out by
// the pixel it gains.
TEST_F(MemoTest, WithoutCtl3DTheBorderIsASingleFrameLine) {
    TMemo* memo = AddMemo(6, 6);
    Show();
    // Taken while the border is still two pixels wide, as the base for the shift checked below.
    const TRect sunkenCaret = memo->CaretRect(0);
    memo->SetCtl3D(false);
    Run();
    // clang-format off
    EXPECT_TRUE(Looks(*memo, {
        "KKKKKK",
        "KWWWWK",
        "KWWWWK",
        "KWWWWK",
        "KWWWWK",
        "KKKKKK",
    }));
    // clang-format on
    EXPECT_EQ(memo->InnerRect(), Rect(1, 1, 5, 5));
    EXPECT_EQ(memo->CaretRect(0), sunkenCaret.Offset(-1, -1));
    // SetCtl3D(false) gave the memo a look of its own. Following the parent again takes the host's
    // setting, which HostWindow turns on in its constructor, so the border is back to two pixels
    // and the interior shrinks from 4 by 4 to 2 by 2.
    memo->SetParentCtl3D(true);
    Run();
    EXPECT_EQ(memo->InnerRect(), Rect(2, 2, 4, 4)) << "the host's 3-D look again";
}

TEST_F(MemoTest, CaretIsAOnePixelLineAtTheInsertionPointWhileFocused) {
    TMemo* memo = AddMemo(30, 24);
    // Gives the focus somewhere to go, so that the caret's disappearance can be checked too.
    TButton* other = Add<TButton>(100, 10, 40, 20);
    Show();
    const TRect caret = memo->CaretRect(0);
    EXPECT_EQ(caret.Left, 4); // border 2, margin 2
    EXPECT_EQ(caret.Top, 3);  // border 2, margin 1
    EXPECT_EQ(caret.Width(), 1);
    EXPECT_EQ(caret.Height(), 13);
    // Reads one pixel column of the memo over the caret's height as 13 one-letter rows, K for
    // black and W for anything else. The memo holds no text, so black in columns 3 to 5 can come
    // from the caret alone.
    auto column = [&](int x) {
        pixelart::Picture p;
        for (int y = caret.Top; y < caret.Bottom; ++y)
            p.push_back(
                std::string(1, Pixels().At(10 + x, 10 + y) == ColorToPixel(clBlack) ? 'K' : 'W'));
        return p;
    };
    EXPECT_EQ(column(4), pixelart::Picture(13, "W"));
    memo->SetFocus();
    Run();
    EXPECT_EQ(column(4), pixelart::Picture(13, "K"));
    // The columns on both sides stay free, which proves on screen the width of one that CaretRect
    // reports.
    EXPECT_EQ(column(3), pixelart::Picture(13, "W"));
    EXPECT_EQ(column(5), pixelart::Picture(13, "W"));
    other->SetFocus();
    Run();
    EXPECT_EQ(column(4), pixelart::Picture(13, "W"));
}

TEST_F(MemoTest, ReadOnlyMemoSelectsAndCopiesButDoesNotChange) {
    TMemo* memo = AddMemo();
    memo->SetLines({"abc def", "ghi"});
    memo->SetReadOnly(true);
    Show();
    memo->SetFocus();
    // Tries each way of editing in turn: a character, Delete, Backspace (character 8), Enter both
    // as a key and as a character, then paste and cut.
    TypeChar(U'x');
    PressKey(VK_DELETE);
    TypeChar(8);
    PressKey(VK_RETURN);
    TypeChar(U'\r');
    // Without text on the clipboard the paste below would change nothing even in an editable memo,
    // and the check would prove little.
    Screen().SetClipboardText("pasted");
    PressKey('V', platform::sbCtrlKey);
    PressKey('X', platform::sbCtrlKey);
    EXPECT_THAT(memo->Lines(), ElementsAre("abc def", "ghi"));
    EXPECT_EQ(FChanges, 0);

    // The refused edits left the caret at 0, so two steps to the right select exactly "ab".
    PressKey(VK_RIGHT, platform::sbShiftKey);
    PressKey(VK_RIGHT, platform::sbShiftKey);
    EXPECT_EQ(memo->SelText(), "ab");
    PressKey('C', platform::sbCtrlKey);
    EXPECT_EQ(Screen().ClipboardText(), "ab");
    PressKey('A', platform::sbCtrlKey);
    EXPECT_EQ(memo->SelText(), "abc def\nghi");
    PressKey('C', platform::sbCtrlKey);
    EXPECT_EQ(Screen().ClipboardText(), "abc def\nghi");
}

TEST_F(MemoTest, EditableMemoTakesCharactersBackspaceDeleteAndEnter) {
    TMemo* memo = AddMemo();
    memo->SetText("ac");
    Show();
    memo->SetFocus();
    // Moves the caret from 0 to between "a" and "c", so the typed characters land in the middle.
    PressKey(VK_RIGHT);
    TypeChar(U'b');
    TypeChar(U'\u00E9');
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, the "c" would become part of \xA9.
    EXPECT_EQ(memo->Text(), "ab\xC3\xA9"
                            "c");
    // Backspace must remove both bytes of the accented letter in one step; the Delete after it
    // then takes the "c" to the right of the caret.
    TypeChar(8);
    PressKey(VK_DELETE);
    EXPECT_EQ(memo->Text(), "ab");
    TypeChar(U'\r');
    TypeChar(U'z');
    EXPECT_THAT(memo->Lines(), ElementsAre("ab", "z"));
    TypeChar(27);    // Escape types nothing
    TypeChar(U'\t'); // nor does Tab
    EXPECT_THAT(memo->Lines(), ElementsAre("ab", "z"));
    // One change each for b, the accented letter, Backspace, Delete, Enter and z. The arrow key,
    // Escape and Tab add none.
    EXPECT_EQ(FChanges, 6);
}

// MaxLength counts characters (an accented letter is one) and cuts what the user types or
// pastes to the room left once the selection is replaced; the program's own text is not cut.
TEST_F(MemoTest, MaxLengthCutsTypedAndPastedTextToTheRoomLeft) {
    struct Case {
        // 0 means no limit: the first case takes the whole paste, where a limit of 5 leaves room
        // for "de".
        int MaxLength;
        const char* Text;
        // Offsets into the UTF-8 bytes, unlike MaxLength: the end of "ab" plus an accented letter
        // is 4, though it holds 3 characters. With a limit of 4 there is room for one more, so one
        // of the two pasted letters goes in.
        std::size_t SelStart, SelLength;
        const char* Pasted; // nullptr: type 'x' instead
        const char* Expected;
        // A paste counts as one change however many characters it brings, and as none when the
        // limit leaves no room for it. In the case "axc", replacing "b" frees one place, so "x" of
        // "xyz" goes in and one change is reported.
        int Changes;
    };
    const Case cases[] = {
        {0, "abc", 3, 0, "defgh", "abcdefgh", 1},
        {5, "abc", 3, 0, "defgh", "abcde", 1},
        {4, "ab\xC3\xA9", 4, 0, "\xC3\xA9\xC3\xA9", "ab\xC3\xA9\xC3\xA9", 1},
        {3, "abc", 3, 0, nullptr, "abc", 0},
        {3, "abc", 3, 0, "d", "abc", 0},
        {3, "abc", 1, 1, "xyz", "axc", 1},
        {3, "abc", 0, 3, "", "", 1},
        {2, "abcd", 4, 0, nullptr, "abcd", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.MaxLength) + " " + c.Text + " " +
                     (c.Pasted ? c.Pasted : "typed"));
        // The counter belongs to the test, not to the memo, so it would carry over from the case
        // before.
        FChanges = 0;
        TMemo* memo = AddMemo();
        // The limit is in force before the text is stored, so the last case really holds four
        // characters under a limit of 2; typing then adds nothing, but the surplus stays.
        memo->SetMaxLength(c.MaxLength);
        memo->SetText(c.Text);
        Show();
        memo->SetFocus();
        memo->Select(c.SelStart, c.SelLength);
        if (c.Pasted) {
            Screen().SetClipboardText(c.Pasted);
            PressKey('V', platform::sbCtrlKey);
        } else {
            TypeChar(U'x');
        }
        EXPECT_EQ(memo->Text(), c.Expected);
        EXPECT_EQ(FChanges, c.Changes);
        Free(memo);
    }
}

TEST_F(MemoTest, ShiftWithArrowsHomeAndEndExtendsTheSelection) {
    // Wide enough to keep "first line" on one row, so that End reaches offset 10 as the first step
    // expects.
    TMemo* memo = AddMemo(200, 60);
    memo->SetLines({"first line", "second"});
    Show();
    memo->SetFocus();
    struct Step {
        int Key;
        std::uint32_t Shift;
        const char* Selected;
    };
    // The steps build on each other. The anchor stays at 0 while the caret goes to 10, 17, 16, 11
    // and 0; the word step then takes it to 6, the plain arrow drops the selection there, and the
    // last step selects from 6 to 17.
    const Step steps[] = {
        {VK_END, platform::sbShiftKey, "first line"},
        {VK_DOWN, platform::sbShiftKey, "first line\nsecond"},
        {VK_LEFT, platform::sbShiftKey, "first line\nsecon"},
        {VK_HOME, platform::sbShiftKey, "first line\n"},
        {VK_UP, platform::sbShiftKey, ""},
        {VK_RIGHT, platform::sbShiftKey | platform::sbCtrlKey, "first "},
        {VK_RIGHT, 0, ""}, // an arrow without Shift collapses the selection at its end
        {VK_END, platform::sbShiftKey | platform::sbCtrlKey, "line\nsecond"},
    };
    for (const Step& s : steps) {
        PressKey(s.Key, s.Shift);
        EXPECT_EQ(memo->SelText(), s.Selected) << "after key " << s.Key;
    }
    EXPECT_EQ(memo->CaretPos(), memo->Text().size());
}

TEST_F(MemoTest, MouseDragSelectsAndTheSelectionShowsHighlighted) {
    TMemo* memo = AddMemo(200, 40);
    memo->SetText("some words");
    TButton* other = Add<TButton>(10, 80, 40, 20);
    Show();
    // The caret rectangles at offsets 0 and 4 give the pixel edges of "some", so the test needs no
    // glyph widths of its own.
    const TRect start = memo->CaretRect(0);
    const TRect end = memo->CaretRect(4);
    const int y = 10 + start.Top + 5;
    Screen().MouseDown(Window(), platform::MouseButtonId::Left, 10 + start.Left, y);
    Screen().MouseMove(Window(), 10 + end.Left, y);
    Screen().MouseUp(Window(), platform::MouseButtonId::Left, 10 + end.Left, y);
    Run();
    EXPECT_TRUE(memo->Focused());
    EXPECT_EQ(memo->SelText(), "some");
    EXPECT_GT(Count(*memo, clHighlight), 0);
    EXPECT_GT(Count(*memo, clHighlightText), 0);
    // The highlight covers exactly the columns of the selected text, in its row.
    const TPoint at = memo->ClientToWindow({0, 0});
    // One highlighted pixel is enough for a column, since the glyphs inside the selection are
    // drawn over it in another colour.
    auto highlighted = [&](int x, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            if (Pixels().At(at.X + x, at.Y + y) == ColorToPixel(clHighlight)) return true;
        return false;
    };
    // Starts two columns before the selection and ends one past it, so both edges are tested: the
    // start column is highlighted, the end column is not.
    for (int x = start.Left - 2; x <= end.Left + 1; ++x)
        EXPECT_EQ(highlighted(x, start.Top, start.Bottom), x >= start.Left && x < end.Left)
            << "column " << x;
    for (int x = 0; x < memo->Width(); ++x)
        EXPECT_FALSE(highlighted(x, start.Bottom, memo->Height())) << "column " << x;
    other->SetFocus(); // the selection hides while the memo has no focus
    Run();
    EXPECT_EQ(Count(*memo, clHighlight), 0);
    EXPECT_EQ(memo->SelText(), "some");

    // Shift with a click extends from the anchor; dragging beyond the memo clamps.
    Click(10 + memo->CaretRect(7).Left, y, platform::sbShiftKey);
    // The anchor is still the 0 where the drag began, although the focus has been away in between.
    EXPECT_EQ(memo->SelText(), "some wo");
    // A press without Shift sets a new anchor at 0. The moves then go above the memo, at y 5, and
    // beyond the host's 200 by 120, and the selection still ends at the last character.
    Screen().MouseDown(Window(), platform::MouseButtonId::Left, 10 + start.Left, y);
    Screen().MouseMove(Window(), 190, 5);
    Screen().MouseMove(Window(), 500, 500);
    Screen().MouseUp(Window(), platform::MouseButtonId::Left, 500, 500);
    Run();
    EXPECT_EQ(memo->SelText(), "some words");
}

TEST_F(MemoTest, WrappedTextScrollsToKeepTheCaretInView) {
    TMemo* memo = AddMemo(60, 34); // two rows of 13 pixels
    memo->SetText("one two three four five six seven");
    Show();
    memo->SetFocus();
    EXPECT_EQ(memo->TopRow(), 0u);
    PressKey(VK_END, platform::sbCtrlKey);
    EXPECT_GT(memo->TopRow(), 0u);
    // CaretRect is in the memo's own coordinates and follows the scrolling, so it can be compared
    // directly with InnerRect.
    const TRect caret = memo->CaretRect(memo->CaretPos());
    EXPECT_GE(caret.Top, memo->InnerRect().Top);
    EXPECT_LE(caret.Bottom, memo->InnerRect().Bottom);
    PressKey(VK_HOME, platform::sbCtrlKey);
    EXPECT_EQ(memo->TopRow(), 0u);
    // Narrowing the memo wraps again; Lines stay the stored lines.
    memo->SetWidth(30);
    Run();
    EXPECT_THAT(memo->Lines(), ElementsAre("one two three four five six seven"));
}

TEST_F(MemoTest, MemoKeepsEnterAndEscapeButTabMovesOn) {
    TMemo* memo = AddMemo();
    memo->SetReadOnly(true);
    // Default and cancel button at once, so an Enter or Escape that got past the memo would record
    // mrOk on the host.
    TButton* ok = Add<TButton>(10, 80, 75, 25);
    ok->SetDefault(true);
    ok->SetCancel(true);
    ok->SetModalResult(mrOk);
    Show();
    memo->SetFocus();
    // The code does not ask for Tab, which is why Tab moves the focus below while Enter and Escape
    // stay with the memo.
    EXPECT_EQ(memo->Perform(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS);
    PressKey(VK_RETURN);
    TypeChar(U'\r');
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(FHost->ModalResults.empty());
    EXPECT_TRUE(memo->Focused());

    PressKey(VK_TAB);
    EXPECT_TRUE(ok->Focused());
    PressKey(VK_TAB);
    EXPECT_TRUE(memo->Focused());
    PressKey(VK_TAB, platform::sbShiftKey);
    EXPECT_TRUE(ok->Focused());
    // With the button focused, the same key does record a result, so the empty list above was the
    // memo's doing and not a button that never answers.
    PressKey(VK_RETURN);
    EXPECT_THAT(FHost->ModalResults, ElementsAre(mrOk));
}

TEST_F(MemoTest, MnemonicsReachButtonsOnlyWithAltWhileTheMemoHasTheFocus) {
    TMemo* memo = AddMemo();
    TBitBtn* close = Add<TBitBtn>(10, 80, 75, 25);
    close->SetKind(bkClose);
    Show();
    memo->SetFocus();
    // The same letter is sent twice: without Alt it becomes text, with Alt it presses the Close
    // button.
    TypeChar(U'c');
    EXPECT_EQ(FHost->Closes, 0);
    EXPECT_EQ(memo->Text(), "c");
    TypeChar(U'c', platform::sbAltKey);
    EXPECT_EQ(FHost->Closes, 1);
}

TEST_F(MemoTest, StoredLinesAndFlags) {
    // Comes first because FindClass is asked for the class by name right after it.
    platform::RegisterStandardControls();
    const platform::ClassInfo* cls = platform::FindClass("TMemo");
    ASSERT_NE(cls, nullptr);
    auto* memo = dynamic_cast<TMemo*>(cls->Create(FHost));
    ASSERT_NE(memo, nullptr);
    const auto* lines = platform::FindProperty(*cls, "Lines");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->Type, platform::PropertyType::Strings);
    // A new memo must read back the declared default of Lines, so the registration and the
    // constructor have to agree.
    EXPECT_EQ(lines->Read(*memo), *lines->DefaultValue);
    lines->Write(*memo, std::vector<std::string>{"One", "", "Two"}, {});
    EXPECT_THAT(memo->Lines(), ElementsAre("One", "", "Two"));
    EXPECT_EQ(lines->Read(*memo),
              platform::PropertyValue(std::vector<std::string>{"One", "", "Two"}));
    // An integer is not a list of strings, and the writer answers with an exception instead of
    // converting it.
    EXPECT_THROW(lines->Write(*memo, std::int64_t{3}, {}), std::invalid_argument);
    platform::FindProperty(*cls, "ReadOnly")->Write(*memo, true, {});
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_TRUE(memo->WordWrap());
    EXPECT_EQ(memo->Color(), clWindow);
    EXPECT_FALSE(memo->ParentColor());
}

} // namespace

namespace {

TEST_F(MemoTest, ThePointerIsAnIBeamOverTheTextAndAnArrowOverTheBorder) {
    TMemo* memo = AddMemo(); // at (10, 10), 120 x 60, a border of 2
    Show();
    // Positions are in window pixels. The memo covers x 10 to 129 and y 10 to 69; inside the
    // border that leaves 12 to 127 and 12 to 67.
    const std::pair<TPoint, platform::CursorShape> cases[] = {
        {{12, 12}, platform::CursorShape::IBeam},  // the first pixel inside the border
        {{127, 67}, platform::CursorShape::IBeam}, // the last one
        {{60, 40}, platform::CursorShape::IBeam},
        {{11, 40}, platform::CursorShape::Arrow}, // on the border
        {{129, 40}, platform::CursorShape::Arrow},
        {{60, 69}, platform::CursorShape::Arrow},
        {{5, 5}, platform::CursorShape::Arrow}, // beside the memo
    };
    for (const auto& [at, shape] : cases) {
        SCOPED_TRACE(std::to_string(at.X) + "," + std::to_string(at.Y));
        Screen().MouseMove(Window(), at.X, at.Y);
        Run();
        EXPECT_EQ(Screen().Cursor(), shape);
    }
    memo->SetCursor(crHandPoint);
    // The pointer still rests at (5, 5) from the last case, so the new cursor shows once it moves
    // over the memo.
    EXPECT_EQ(Screen().Cursor(), platform::CursorShape::Arrow) << "the pointer is beside it";
    Screen().MouseMove(Window(), 60, 40);
    Run();
    EXPECT_EQ(Screen().Cursor(), platform::CursorShape::HandPoint) << "its own Cursor wins";
}

} // namespace
