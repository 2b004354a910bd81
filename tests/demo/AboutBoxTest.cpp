// The About box: opened by the main form's About button, centred and modal, its keys, its ways
// of closing, the same look at every showing, its pictures and its read-only memo.
#include "DemoFixture.h"
#include "platform/graphics/Text.h"

#include <string>

using namespace demotest;
using platform::MouseButtonId;

namespace {

std::string NameOf(const TComponent* c) {
    return c ? c->Name() : std::string("(nothing)");
}

} // namespace

TEST_F(DemoProgram, AboutOpensTheBoxCentredAndModalWithTheFocusOnTheMemo) {
    TWinControl* focusBefore = nullptr;
    ShowMainForm();
    Drive({
        [&] { ClickAbout(); },
        [&] {
            ASSERT_TRUE(AboutBox->Visible());
            EXPECT_TRUE(AboutBox->Modal());
            const auto& box = screen().Window(aboutWindow());
            const platform::FrameMetrics frame = screen().Frame(box.options.frame);
            const int outerWidth = box.clientWidth + frame.left + frame.right;
            const int outerHeight = box.clientHeight + frame.top + frame.bottom;
            EXPECT_TRUE(box.visible);
            EXPECT_EQ(box.clientWidth, 298);
            EXPECT_EQ(box.clientHeight, 246);
            EXPECT_EQ(box.caption, "About");
            EXPECT_EQ(box.options.frame, platform::WindowFrame::Dialog);
            EXPECT_EQ(box.left, (screen().DesktopWidth() - outerWidth) / 2);
            EXPECT_EQ(box.top, (screen().DesktopHeight() - outerHeight) / 2);
            EXPECT_EQ(screen().ActiveWindow(), aboutWindow());
            EXPECT_EQ(NameOf(FocusedControl(AboutBox)), "Memo1");
            EXPECT_FALSE(screen().Window(mainWindow()).enabled);
            focusBefore = Form1->ActiveControl();

            // The screen drops input for the disabled main window...
            Keystroke(mainWindow(), VK_UP);
            ClickOn(*Form1->BitBtn1);
            // ...and the form refuses what reaches it all the same.
            const TPoint close = Form1->BitBtn1->ClientToWindow({37, 12});
            const TPoint beside = Form1->VexoTrackBar4->ClientToWindow({200, 35});
            for (auto [x, y] : {std::pair{close.X, close.Y}, std::pair{beside.X, beside.Y}}) {
                desktop().DispatchEvent({.type = platform::EventType::MouseDown,
                                         .window = mainWindow(),
                                         .x = x,
                                         .y = y,
                                         .shift = platform::LeftButton});
                desktop().DispatchEvent(
                    {.type = platform::EventType::MouseUp, .window = mainWindow(), .x = x, .y = y});
            }
            desktop().DispatchEvent(
                {.type = platform::EventType::KeyDown, .window = mainWindow(), .key = VK_PRIOR});
            desktop().DispatchEvent(
                {.type = platform::EventType::CloseRequest, .window = mainWindow()});
        },
        [&] {
            EXPECT_TRUE(AboutBox->Visible());
            EXPECT_FALSE(Application->Terminated());
            for (TVexoTrackBar* bar : TrackBars())
                EXPECT_EQ(bar->Position(), bar == Form1->VexoTrackBar2 ? 5 : 0) << bar->Name();
            ClickOn(*AboutBox->OKButton);
        },
        [&] {
            EXPECT_FALSE(AboutBox->Visible());
            EXPECT_FALSE(AboutBox->Modal());
            EXPECT_EQ(AboutBox->ModalResult(), mrOk);
            EXPECT_TRUE(screen().Window(mainWindow()).enabled);
            EXPECT_FALSE(screen().Window(aboutWindow()).visible);
            EXPECT_EQ(screen().ActiveWindow(), mainWindow());
            EXPECT_EQ(NameOf(FocusedControl(Form1)), NameOf(focusBefore))
                << "the focus is back where it was";
        },
    });
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(DemoProgram, InTheBoxEnterAndEscapeStayWithTheMemoAndTabReachesOk) {
    std::string text;
    int showings = 0;
    AboutBox->SetOnShow([&](TObject*) { ++showings; });
    ShowMainForm();
    auto focusIs = [&](const char* name) { EXPECT_EQ(NameOf(FocusedControl(AboutBox)), name); };
    Drive({
        [&] { ClickAbout(); },
        [&] {
            text = AboutBox->Memo1->Text();
            PressEnter(aboutWindow());
        },
        [&] {
            EXPECT_TRUE(AboutBox->Visible()) << "Enter on the memo closed the box";
            EXPECT_EQ(AboutBox->Memo1->Text(), text);
            focusIs("Memo1");
            PressTab(aboutWindow());
        },
        [&] {
            focusIs("OKButton");
            PressTab(aboutWindow());
        },
        [&] {
            focusIs("Memo1");
            PressTab(aboutWindow());
        },
        [&] {
            focusIs("OKButton");
            PressEnter(aboutWindow());
        },
        [&] {
            EXPECT_FALSE(AboutBox->Visible()) << "Enter on OK left the box open";
            EXPECT_EQ(AboutBox->ModalResult(), mrOk);
            ClickAbout();
        },
        [&] {
            focusIs("Memo1"); // every showing starts on the memo
            PressTab(aboutWindow());
        },
        [&] { PressSpace(aboutWindow()); },
        [&] {
            EXPECT_FALSE(AboutBox->Visible()) << "space on OK left the box open";
            EXPECT_EQ(AboutBox->ModalResult(), mrOk);
            ClickAbout();
        },
        [&] { PressEscape(aboutWindow()); },
        [&] {
            EXPECT_TRUE(AboutBox->Visible()) << "Escape closed the box";
            focusIs("Memo1");
            screen().RequestClose(aboutWindow());
        },
        [&] {
            EXPECT_FALSE(AboutBox->Visible()) << "the title bar's close command left the box open";
            EXPECT_EQ(screen().ActiveWindow(), mainWindow());
        },
    });
    EXPECT_EQ(showings, 3);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(AboutBox->Memo1->Text(), text);
}

TEST_F(DemoProgram, TheBoxLooksTheSameAtEveryShowing) {
    std::unique_ptr<Snapshot> first;
    TPoint firstPlace;
    auto samePresented = [&] {
        // What reached the screen is what was painted.
        int differing = 0;
        for (int y = 0; y < aboutPixels().Height(); ++y)
            for (int x = 0; x < aboutPixels().Width(); ++x)
                differing += screen().PixelAt(aboutWindow(), x, y) != aboutPixels().At(x, y);
        EXPECT_EQ(differing, 0);
    };
    ShowMainForm();
    Drive({
        [&] { ClickAbout(); },
        [&] {
            first = std::make_unique<Snapshot>(aboutPixels());
            firstPlace = {screen().Window(aboutWindow()).left, screen().Window(aboutWindow()).top};
            samePresented();
            PressTab(aboutWindow());
        },
        [&] { PressEnter(aboutWindow()); },
        [&] {
            ASSERT_FALSE(AboutBox->Visible());
            screen().UserMove(mainWindow(), 10,
                              20); // the box is centred on the screen, not on its owner
            ClickAbout();
        },
        [&] {
            ASSERT_TRUE(first);
            EXPECT_TRUE(SameOutside(*first, aboutPixels(), {}));
            EXPECT_EQ(
                (TPoint{screen().Window(aboutWindow()).left, screen().Window(aboutWindow()).top}),
                firstPlace);
            samePresented();
            ClickOn(*AboutBox->OKButton);
        },
    });
}

TEST_F(DemoProgram, TheBoxShowsThePictureStretchedInItsFramedPanelAboveTheMemo) {
    ShowMainForm();
    Drive({
        [&] { ClickAbout(); },
        [&] {
            const platform::Surface& pixels = aboutPixels();
            // The 32 x 32 picture fills 65 x 57 at (16, 16) of the box: each screen pixel takes the
            // picture pixel under its centre.
            const TBitmap& picture = AboutBox->ProgramIcon->Picture();
            ASSERT_EQ(picture.Width(), 32);
            ASSERT_EQ(picture.Height(), 32);
            EXPECT_TRUE(AboutBox->ProgramIcon->Stretch());
            const TPoint icon = AboutBox->ProgramIcon->ClientToWindow({0, 0});
            EXPECT_EQ(icon, (TPoint{16, 16}));
            int differing = 0;
            for (int y = 0; y < 57; ++y)
                for (int x = 0; x < 65; ++x) {
                    const Pixel expected =
                        picture.Surface().At((2 * x + 1) * 32 / 130, (2 * y + 1) * 32 / 114);
                    if (pixels.At(icon.X + x, icon.Y + y) != expected && ++differing <= 5)
                        ADD_FAILURE() << "picture pixel (" << x << ", " << y << ")";
                }
            EXPECT_EQ(differing, 0);
            const Pixel face = ColorToPixel(clBtnFace);
            for (int y = icon.Y; y < icon.Y + 57; ++y) {
                EXPECT_EQ(pixels.At(icon.X - 1, y), face);
                EXPECT_EQ(pixels.At(icon.X + 65, y), face);
            }

            // The panel: an outer lowered and an inner raised bevel, one pixel each.
            EXPECT_TRUE(pixelart::Matches(pixels, {148, 8}, {"G", "W", "S"}));
            EXPECT_TRUE(pixelart::Matches(pixels, {148, 198}, {"S", "G", "W"}));
            EXPECT_TRUE(pixelart::Matches(pixels, {8, 100}, {"GWS"}));
            EXPECT_TRUE(pixelart::Matches(pixels, {286, 100}, {"SGW"}));

            // The memo: window colour inside a sunken border, read-only.
            TMemo* memo = AboutBox->Memo1;
            EXPECT_EQ(memo->ClientToWindow({0, 0}), (TPoint{16, 76}));
            EXPECT_EQ(memo->Width(), 265);
            EXPECT_EQ(memo->Height(), 117);
            EXPECT_TRUE(memo->ReadOnly());
            EXPECT_TRUE(memo->WordWrap());
            const TPoint inside = memo->ClientToWindow({memo->Width() - 4, memo->Height() - 4});
            EXPECT_EQ(pixels.At(inside.X, inside.Y), ColorToPixel(clWindow));

            EXPECT_EQ(AboutBox->OKButton->ClientToWindow({0, 0}), (TPoint{111, 212}));
            EXPECT_EQ(AboutBox->OKButton->Caption(), "OK");
            EXPECT_TRUE(AboutBox->OKButton->Default());
            EXPECT_EQ(AboutBox->OKButton->ModalResult(), mrOk);
            EXPECT_FALSE(AboutBox->Panel1->TabStop());
            ClickOn(*AboutBox->OKButton);
        },
    });
}

// The labels size themselves to their text at the form's font; the stored sizes, 97 x 13 and
// 53 x 13, are those of the text at that font.
// The labels size themselves to their text. "Version 1.0" comes out at its stored 53 x 13; the
// stored width of the product name, 97, is narrower than its caption in the classic face
// (106), and the label takes the width of its text.
TEST_F(DemoProgram, TheLabelsSizeThemselvesToTheirText) {
    ShowMainForm();
    Drive({
        [&] { ClickAbout(); },
        [&] {
            const platform::Surface& pixels = aboutPixels();
            const Pixel face = ColorToPixel(clBtnFace);
            struct Label {
                TLabel* label;
                const char* caption;
                TRect bounds; // in the box
            };
            const int productWidth =
                platform::MeasureText(AboutBox->ProductName->Font(), "VexoTrackBar (16/32)");
            EXPECT_EQ(productWidth, 106);
            for (const Label& l : {Label{AboutBox->ProductName,
                                         "VexoTrackBar (16/32)",
                                         {96, 24, 96 + productWidth, 37}},
                                   Label{AboutBox->Version, "Version 1.0", {96, 48, 149, 61}}}) {
                SCOPED_TRACE(l.caption);
                EXPECT_EQ(l.label->Caption(), l.caption);
                const TPoint at = l.label->ClientToWindow({0, 0});
                EXPECT_EQ((TRect{at.X, at.Y, at.X + l.label->Width(), at.Y + l.label->Height()}),
                          l.bounds);
                const TRect around{l.bounds.Left - 4, l.bounds.Top - 4, l.bounds.Right + 4,
                                   l.bounds.Bottom + 4};
                const TRect ink = InkBounds(pixels, around, face);
                EXPECT_FALSE(ink.IsEmpty());
                EXPECT_EQ(ink.Intersect(l.bounds), ink) << "text outside the label";
            }

            ClickOn(*AboutBox->OKButton);
        },
    });
}

TEST_F(DemoProgram, TheMemoTextCanBeSelectedAndCopiedButNotChanged) {
    std::string text;
    int changes = 0;
    ShowMainForm();
    Drive({
        [&] { ClickAbout(); },
        [&] {
            text = AboutBox->Memo1->Text();
            ASSERT_FALSE(text.empty());
            AboutBox->Memo1->SetOnChange([&](TObject*) { ++changes; });
            Keystroke(aboutWindow(), 'A', 0, platform::CtrlKey);
        },
        [&] {
            EXPECT_EQ(AboutBox->Memo1->SelLength(), text.size());
            Keystroke(aboutWindow(), 'C', 0, platform::CtrlKey);
        },
        [&] {
            EXPECT_EQ(screen().ClipboardText(), text);
            screen().SetClipboardText("pasted");
            Keystroke(aboutWindow(), 'X', U'x');
            Keystroke(aboutWindow(), VK_BACK, U'\b');
            Keystroke(aboutWindow(), VK_DELETE);
            PressEnter(aboutWindow());
            Keystroke(aboutWindow(), 'V', 0, platform::CtrlKey);
            Keystroke(aboutWindow(), 'X', 0, platform::CtrlKey);
        },
        [&] {
            EXPECT_EQ(AboutBox->Memo1->Text(), text);
            EXPECT_EQ(changes, 0);
            EXPECT_TRUE(AboutBox->Visible());
            screen().RequestClose(aboutWindow());
        },
    });
    EXPECT_FALSE(AboutBox->Visible());
}

// However the box was opened and closed, the About button that opened it shows its focus again,
// exactly as after Tab, once the main window is active again.
TEST_F(DemoProgram, TheAboutButtonShowsItsFocusAgainAfterEveryShowingOfTheBox) {
    ShowMainForm();
    Form1->Button1->SetFocus();
    Settle();
    const Snapshot focusedLook(mainPixels());
    auto showsFocus = [&](const char* round) {
        SCOPED_TRACE(round);
        ASSERT_FALSE(AboutBox->Visible());
        EXPECT_EQ(NameOf(FocusedControl(Form1)), "Button1");
        EXPECT_TRUE(SameOutside(focusedLook, mainPixels(), {}));
    };
    Drive({
        [&] { ClickAbout(); },
        [&] { ClickOn(*AboutBox->OKButton); },
        [&] {
            showsFocus("opened by a click, closed by a click on OK");
            PressSpace(mainWindow());
        },
        [&] { ClickOn(*AboutBox->OKButton); },
        [&] {
            showsFocus("opened by Space, closed by a click on OK");
            PressEnter(mainWindow());
        },
        [&] { PressTab(aboutWindow()); }, // Escape stays with the memo; OK comes next
        [&] { PressSpace(aboutWindow()); },
        [&] {
            showsFocus("opened by Enter, closed by Space on OK");
            PressSpace(mainWindow());
        },
        [&] { screen().RequestClose(aboutWindow()); },
        [&] { showsFocus("opened by Space, closed by the title bar"); },
    });
}
