// How buttons are clicked: mouse, space bar, Enter and Escape as dialog keys, mnemonics; the
// modal result handed to the form before OnClick; the bitmap button kinds.
#include "StdFixture.h"
#include "platform/controls/Registry.h"

using namespace stdtest;
using ::testing::ElementsAre;

namespace {

// Builds small forms, sends them mouse and key input, and checks which buttons clicked and what
// reached the host form. AddButton gives each button a handler that writes to FClicks, while the
// host collects ModalResults and counts Closes; comparing the three shows both whether a click
// happened and in what order its parts ran. Plain takes the focus where a test needs it on
// something other than a button. The last tests go through the class registry instead, writing
// properties by name as stored values.
class ButtonClickTest : public StdControlsTest {
  protected:
    // A button that logs its clicks, and with what modal results the host had by then.
    template <class T = TButton> T* AddButton(int left, int top, const std::string& caption) {
        T* b = Add<T>(left, top, 75, 25);
        b->SetCaption(caption);
        // Caption and count are read when the click happens, not when the button is made. "OK
        // after 1 results" therefore proves that the modal result was handed over before OnClick,
        // and a caption that SetKind gives later still shows in the log. The handler holds a bare
        // pointer to its button.
        b->SetOnClick([this, b](TObject* sender) {
            EXPECT_EQ(sender, b);
            FClicks.push_back(b->Caption() + " after " +
                              std::to_string(FHost->ModalResults.size()) + " results");
        });
        return b;
    }
    std::vector<std::string> FClicks;
};

// A windowed control that takes the focus and asks for no keys, like the trackbars.
class Plain : public TCustomControl {
  public:
    explicit Plain(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
};

TEST_F(ButtonClickTest, MouseClickSetsTheModalResultFirstThenRaisesOnClick) {
    TButton* ok = AddButton(10, 10, "OK");
    ok->SetModalResult(mrOk);
    Show();
    Click(20, 20);
    EXPECT_THAT(FHost->ModalResults, ElementsAre(mrOk));
    EXPECT_THAT(FClicks, ElementsAre("OK after 1 results"));
    EXPECT_TRUE(ok->Focused());
}

TEST_F(ButtonClickTest, ReleasingOutsideDoesNotClickAndTheFaceFollowsThePointer) {
    TButton* b = AddButton(10, 10, "About");
    Show();
    Screen().MouseDown(Window(), platform::MouseButtonId::Left, 20, 20);
    Run();
    EXPECT_TRUE(b->Pushed());
    // The button covers x 10 to 84 and y 10 to 34, so (150, 100) is outside and (21, 21) inside.
    // The face follows the pointer for as long as the mouse button stays down.
    Screen().MouseMove(Window(), 150, 100);
    Run();
    EXPECT_FALSE(b->Pushed());
    Screen().MouseMove(Window(), 21, 21);
    Run();
    EXPECT_TRUE(b->Pushed());
    Screen().MouseMove(Window(), 150, 100);
    Screen().MouseUp(Window(), platform::MouseButtonId::Left, 150, 100);
    Run();
    EXPECT_FALSE(b->Pushed());
    EXPECT_TRUE(FClicks.empty());
    EXPECT_TRUE(FHost->ModalResults.empty());
}

TEST_F(ButtonClickTest, SpaceBarClicksOnReleaseAndNotWhenTheFocusLeavesFirst) {
    TButton* b = AddButton(10, 10, "About");
    // Gives the Tab key below another button to move to.
    AddButton(10, 40, "Other");
    Show();
    b->SetFocus();
    Screen().KeyDown(Window(), VK_SPACE);
    // A repeated key down from holding the bar must neither click nor release the button; the
    // click waits for the key up.
    Screen().KeyDown(Window(), VK_SPACE, 0, /*repeat=*/true);
    Run();
    EXPECT_TRUE(b->Pushed());
    EXPECT_TRUE(FClicks.empty());
    Screen().KeyUp(Window(), VK_SPACE);
    Run();
    EXPECT_THAT(FClicks, ElementsAre("About after 0 results"));

    FClicks.clear();
    Screen().KeyDown(Window(), VK_SPACE);
    Run();
    PressKey(VK_TAB); // the focus moves on while the space bar is held
    // The release may click neither button: the first lost its push along with the focus, and the
    // second never saw the bar go down. Both log to FClicks, so one check covers them.
    Screen().KeyUp(Window(), VK_SPACE);
    Run();
    EXPECT_FALSE(b->Pushed());
    EXPECT_TRUE(FClicks.empty());
}

TEST_F(ButtonClickTest, EnterClicksTheActiveDefaultAndEscapeTheCancelButton) {
    Plain* plain = Add<Plain>(100, 10, 20, 20);
    TButton* ok = AddButton(10, 10, "OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    TButton* cancel = AddButton(10, 40, "Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    TButton* other = AddButton(10, 70, "Other");
    Show();

    struct Case {
        TWinControl* Focused;
        int Key;
        const char* Clicked; // nullptr: none
    };
    const Case cases[] = {
        {plain, VK_RETURN, "OK"},      // no button focused: the default button
        {cancel, VK_RETURN, "Cancel"}, // a focused button is the active default
        {other, VK_RETURN, "Other"},   {plain, VK_ESCAPE, "Cancel"}, {other, VK_ESCAPE, "Cancel"},
    };
    for (const Case& c : cases) {
        FClicks.clear();
        c.Focused->SetFocus();
        PressKey(c.Key);
        // Stops the test here unless there is exactly one click, because the next line reads the
        // first entry.
        ASSERT_EQ(FClicks.size(), 1u) << "key " << c.Key << " with " << c.Focused->Caption();
        // Only the caption before the first space is compared. ModalResults is not cleared between
        // cases, so the logged count grows: "OK after 1 results", then "Cancel after 2 results".
        // The captions here must stay free of spaces.
        EXPECT_EQ(FClicks[0].substr(0, FClicks[0].find(' ')), c.Clicked);
    }
    // Enter with the focus on another button neither clicks the default button nor shows it
    // framed; it asks the dialog manager as the default push button only when active.
    other->SetFocus();
    EXPECT_FALSE(ok->IsActiveDefault());
    EXPECT_EQ(ok->Perform(WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(other->Perform(WM_GETDLGCODE), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // Once no button has the focus, the default button is the active default again.
    plain->SetFocus();
    EXPECT_EQ(ok->Perform(WM_GETDLGCODE), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ButtonClickTest, DisabledOrHiddenButtonsAnswerNoDialogKeyOrMnemonic) {
    Plain* plain = Add<Plain>(100, 10, 20, 20);
    TButton* ok = AddButton(10, 10, "&OK");
    ok->SetDefault(true);
    ok->SetCancel(true);
    Show();
    plain->SetFocus();
    // Each pass leaves just one obstacle: first the button is disabled but visible, then enabled
    // but hidden. Either one alone must block Enter, Escape and the mnemonic.
    for (bool hide : {false, true}) {
        ok->SetEnabled(hide);
        ok->SetVisible(!hide);
        PressKey(VK_RETURN);
        PressKey(VK_ESCAPE);
        TypeChar(U'o');
        TypeChar(U'o', platform::sbAltKey);
    }
    EXPECT_TRUE(FClicks.empty());
}

TEST_F(ButtonClickTest, MnemonicsClickWithOrWithoutAltIgnoringCase) {
    Plain* plain = Add<Plain>(150, 10, 20, 20);
    AddButton(10, 10, "About");
    AddButton(10, 40, "Save && &Quit");
    Show();
    plain->SetFocus();
    struct Case {
        char32_t Ch;
        std::uint32_t Shift;
        bool Clicks;
    };
    const Case cases[] = {
        {U'q', 0, true},  {U'Q', 0, true}, {U'q', platform::sbAltKey, true},
        {U'a', 0, false}, // "About" marks no mnemonic
        {U'&', 0, false}, // "&&" is a plain ampersand
        {U's', 0, false},
    };
    for (const Case& c : cases) {
        FClicks.clear();
        TypeChar(c.Ch, c.Shift);
        EXPECT_EQ(FClicks.size(), c.Clicks ? 1u : 0u) << static_cast<char>(c.Ch);
    }
}

TEST(CaptionMnemonicTest, MarkedCharacterOrNone) {
    struct Case {
        const char* Caption;
        char32_t Mnemonic;
    };
    // Marked letters come back in upper case, while the two UTF-8 bytes of the accented letter
    // decode to one code point that is returned as it is. In "a&&&b" the first two ampersands make
    // a plain one and the third marks b, giving 'B'. A marker with nothing after it gives 0.
    const Case cases[] = {
        {"&Close", U'C'},
        {"E&xit", U'X'},
        {"a&&b", 0},
        {"a&&&b", U'B'},
        {"trailing&", 0},
        {"", 0},
        {"&\xC3\xA9t\xC3\xA9", U'\u00E9'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionMnemonic(c.Caption), c.Mnemonic) << c.Caption;
}

TEST_F(ButtonClickTest, CloseKindClosesTheFormOnceWithoutOnClick) {
    TBitBtn* close = AddButton<TBitBtn>(10, 10, "");
    // The kind is set after AddButton, so it replaces the empty caption and leaves the logging
    // handler in place.
    close->SetKind(bkClose);
    Plain* plain = Add<Plain>(150, 10, 20, 20);
    Show();
    EXPECT_EQ(close->Caption(), "&Close");
    EXPECT_EQ(close->ModalResult(), mrNone);

    Click(20, 20); // mouse
    close->SetFocus();
    PressKey(VK_RETURN); // Enter on the focused button
    Screen().KeyDown(Window(), VK_SPACE);
    Screen().KeyUp(Window(), VK_SPACE);
    Run();
    plain->SetFocus();
    TypeChar(U'c'); // mnemonic
    TypeChar(U'C', platform::sbAltKey);
    // One close for each way of clicking: mouse, Enter, space bar, the bare mnemonic and the
    // mnemonic with Alt. The handler is assigned, yet this kind neither runs it nor hands over a
    // modal result.
    EXPECT_EQ(FHost->Closes, 5);
    EXPECT_TRUE(FHost->ModalResults.empty());
    EXPECT_TRUE(FClicks.empty());
}

TEST_F(ButtonClickTest, KindGivesCaptionGlyphAndModalResult) {
    struct Case {
        TBitBtnKind Kind;
        const char* Caption;
        TModalResult Result;
        bool IsDefault, IsCancel;
    };
    const Case cases[] = {
        {bkOK, "OK", mrOk, true, false},
        {bkCancel, "Cancel", mrCancel, false, true},
        {bkHelp, "&Help", mrNone, false, false},
        {bkYes, "&Yes", mrYes, true, false},
        {bkNo, "&No", mrNo, false, true},
        {bkClose, "&Close", mrNone, false, false},
        {bkAbort, "Abort", mrAbort, false, false},
        {bkRetry, "&Retry", mrRetry, false, false},
        {bkIgnore, "&Ignore", mrIgnore, false, false},
        {bkAll, "&All", mrAll, false, false},
    };
    for (const Case& c : cases) {
        TBitBtn* b = Create<TBitBtn>(FHost);
        // Shows that a kind overwrites a caption set earlier.
        b->SetCaption("Before");
        b->SetKind(c.Kind);
        EXPECT_EQ(b->Caption(), c.Caption);
        EXPECT_EQ(b->ModalResult(), c.Result) << c.Caption;
        EXPECT_EQ(b->Default(), c.IsDefault) << c.Caption;
        EXPECT_EQ(b->Cancel(), c.IsCancel) << c.Caption;
        // The corner pixel read below needs a picture that is not empty.
        ASSERT_FALSE(b->Glyph().Empty()) << c.Caption;
        // The bottom-left pixel names the transparent colour; the picture is not all of it.
        const auto& g = b->Glyph().Surface();
        const Pixel transparent = g.At(0, g.Height() - 1);
        bool drawn = false;
        for (Pixel p : g.Pixels())
            drawn = drawn || p != transparent;
        EXPECT_TRUE(drawn) << c.Caption;
    }
    TBitBtn* custom = Create<TBitBtn>(FHost);
    custom->SetKind(bkOK);
    custom->SetKind(bkCustom); // keeps what the kind gave
    EXPECT_EQ(custom->Caption(), "OK");
}

TEST_F(ButtonClickTest, OkKindClickHandsItsResultToTheFormAndRaisesOnClick) {
    TBitBtn* ok = AddButton<TBitBtn>(10, 10, "");
    ok->SetKind(bkOK);
    Show();
    Click(20, 20);
    EXPECT_THAT(FHost->ModalResults, ElementsAre(mrOk));
    EXPECT_THAT(FClicks, ElementsAre("OK after 1 results"));
}

TEST_F(ButtonClickTest, StoredKindAfterOnClickStillGivesTheCloseCaption) {
    // Several tests call this, so it has to bear repeated calls when they run in one process.
    platform::RegisterStandardControls();
    const platform::ClassInfo* cls = platform::FindClass("TBitBtn");
    ASSERT_NE(cls, nullptr);
    TComponent* made = cls->Create(FHost);
    auto* b = dynamic_cast<TBitBtn*>(made);
    ASSERT_NE(b, nullptr);
    int handlerRuns = 0;
    // The stored OnClick is only a name, looked up through the context's form, so the method is
    // published before the properties are written.
    FHost->PublishMethod("BitBtn1Click", TNotifyEvent([&](TObject*) { ++handlerRuns; }));
    const platform::ReadContext context{FHost};
    using V = platform::PropertyValue;
    const std::pair<const char*, V> stored[] = {
        {"Left", V(std::int64_t{10})},       {"Top", V(std::int64_t{10})},
        {"Width", V(std::int64_t{75})},      {"Height", V(std::int64_t{25})},
        {"TabOrder", V(std::int64_t{0})},    {"OnClick", V(std::string("BitBtn1Click"))},
        {"Kind", V(std::string("bkClose"))},
    };
    b->SetParent(FHost);
    // Written strictly in the listed order, with Kind after OnClick: the kind must still set the
    // caption and turn the click into a close although a handler is already assigned.
    for (const auto& [name, value] : stored) {
        const platform::PropertyInfo* p = platform::FindProperty(*cls, name);
        ASSERT_NE(p, nullptr) << name;
        p->Write(*b, value, context);
    }
    EXPECT_EQ(b->Caption(), "&Close");
    EXPECT_TRUE(b->TabStop());
    Show();
    Click(20, 20);
    EXPECT_EQ(FHost->Closes, 1);
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(ButtonClickTest, RegisteredButtonsCarryTheirDefaults) {
    platform::RegisterStandardControls();
    const platform::ClassInfo* cls = platform::FindClass("TButton");
    ASSERT_NE(cls, nullptr);
    TButton* b = dynamic_cast<TButton*>(cls->Create(FHost));
    ASSERT_NE(b, nullptr);
    for (const char* name : {"Caption", "Default", "Cancel", "ModalResult", "TabStop", "TabOrder",
                             "OnClick", "Left", "Enabled", "Font.Height"}) {
        const platform::PropertyInfo* p = platform::FindProperty(*cls, name);
        ASSERT_NE(p, nullptr) << name;
        // Events, Font.Height and properties without a default need only exist. For the others a
        // new button must read back exactly the registered default, which keeps constructor and
        // registry in step.
        if (p->DefaultValue && p->Type != platform::PropertyType::Event &&
            std::string(name) != "Font.Height") {
            EXPECT_EQ(p->Read(*b), *p->DefaultValue) << name << " differs from its default";
        }
    }
    EXPECT_EQ(b->Width(), 75);
    EXPECT_EQ(b->Height(), 25);
    const platform::PropertyInfo* modal = platform::FindProperty(*cls, "ModalResult");
    // ModalResult is stored as a number; the name "mrOk" is refused with an exception. The pointer
    // needs no check of its own, since the loop above has already asserted that this property is
    // found.
    modal->Write(*b, platform::PropertyValue(std::int64_t{mrCancel}), {});
    EXPECT_EQ(b->ModalResult(), mrCancel);
    EXPECT_THROW(modal->Write(*b, platform::PropertyValue(std::string("mrOk")), {}),
                 std::invalid_argument);
}

} // namespace
