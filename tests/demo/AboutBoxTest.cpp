// The About box: opened by the main form's About button, centred and modal, its keys, its ways
// of closing, the same look at every showing, its pictures and its read-only memo.
#include "DemoFixture.h"
#include "platform/graphics/Text.h"

#include <string>

using namespace demotest;
using platform::MouseButtonId;

namespace {

// Accepts null, so a failed focus check reports "(nothing)" next to the expected name instead of
// following a null pointer.
std::string NameOf(const TComponent* c) {
    return c ? c->Name() : std::string("(nothing)");
}

} // namespace

// Drive takes the test as a row of steps. Input sent in one step is checked in the next, because
// the loop has to handle it in between. What several steps need, such as focusBefore, therefore
// lives outside them and is captured by reference.
TEST_F(DemoProgram, AboutOpensTheBoxCentredAndModalWithTheFocusOnTheMemo) {
    TWinControl* focusBefore = nullptr;
    ShowMainForm();
    Drive({
        [&] { ClickAbout(); },
        [&] {
            ASSERT_TRUE(AboutBox->Visible());
            EXPECT_TRUE(AboutBox->Modal());
            const auto& box = Screen().Window(AboutWindow());
            const platform::FrameMetrics frame = Screen().Frame(box.Options.Frame);
            // The window's place is that of its outer frame while its stored size is that of the
            // client area. The borders have to be added before centring, or the expected place
            // would be off by half of them.
            const int outerWidth = box.ClientWidth + frame.Left + frame.Right;
            const int outerHeight = box.ClientHeight + frame.Top + frame.Bottom;
            EXPECT_TRUE(box.Visible);
            EXPECT_EQ(box.ClientWidth, 298);
            EXPECT_EQ(box.ClientHeight, 246);
            EXPECT_EQ(box.Caption, "About");
            EXPECT_EQ(box.Options.Frame, platform::WindowFrame::Dialog);
            EXPECT_EQ(box.Left, (Screen().DesktopWidth() - outerWidth) / 2);
            EXPECT_EQ(box.Top, (Screen().DesktopHeight() - outerHeight) / 2);
            EXPECT_EQ(Screen().ActiveWindow(), AboutWindow());
            EXPECT_EQ(NameOf(FocusedControl(AboutBox)), "Memo1");
            EXPECT_FALSE(Screen().Window(MainWindow()).Enabled);
            // The main form remembers its focused control while the box is open; the last step
            // checks that the focus returns to it.
            focusBefore = Form1->ActiveControl();

            // The screen drops input for the disabled main window...
            Keystroke(MainWindow(), VK_UP);
            ClickOn(*Form1->BitBtn1);
            // ...and the form refuses what reaches it all the same.
            const TPoint close = Form1->BitBtn1->ClientToWindow({37, 12});
            // A second target, on a track bar: a press that got through here could move the bar,
            // just as one on BitBtn1 could act on the button.
            const TPoint beside = Form1->VexoTrackBar4->ClientToWindow({200, 35});
            for (auto [x, y] : {std::pair{close.X, close.Y}, std::pair{beside.X, beside.Y}}) {
                // These events go straight to the desktop and so skip the screen's own check for
                // disabled windows. Only the form's modal state is left to refuse them.
                Desktop().DispatchEvent({.Type = platform::EventType::MouseDown,
                                         .Window = MainWindow(),
                                         .X = x,
                                         .Y = y,
                                         .Shift = platform::sbLeftButton});
                // Each press is followed by its release, so no button is left held down for the
                // next target.
                Desktop().DispatchEvent(
                    {.Type = platform::EventType::MouseUp, .Window = MainWindow(), .X = x, .Y = y});
            }
            Desktop().DispatchEvent(
                {.Type = platform::EventType::KeyDown, .Window = MainWindow(), .Key = VK_PRIOR});
            // A request to close the main window must be refused as well, or the program would end
            // under the open box.
            Desktop().DispatchEvent(
                {.Type = platform::EventType::CloseRequest, .Window = MainWindow()});
        },
        [&] {
            EXPECT_TRUE(AboutBox->Visible());
            EXPECT_FALSE(Application->Terminated());
            // The bars still have their positions, 5 for VexoTrackBar2 and 0 for the others, so
            // neither the keys nor the presses reached them.
            for (TVexoTrackBar* bar : TrackBars())
                EXPECT_EQ(bar->Position(), bar == Form1->VexoTrackBar2 ? 5 : 0) << bar->Name();
            ClickOn(*AboutBox->OKButton);
        },
        [&] {
            EXPECT_FALSE(AboutBox->Visible());
            EXPECT_FALSE(AboutBox->Modal());
            // The result can still be read after the box has closed.
            EXPECT_EQ(AboutBox->ModalResult(), mrOk);
            EXPECT_TRUE(Screen().Window(MainWindow()).Enabled);
            EXPECT_FALSE(Screen().Window(AboutWindow()).Visible);
            EXPECT_EQ(Screen().ActiveWindow(), MainWindow());
            EXPECT_EQ(NameOf(FocusedControl(Form1)), NameOf(focusBefore))
                << "the focus is back where it was";
        },
    });
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(DemoProgram, InTheBoxEnterAndEscapeStayWithTheMemoAndTabReachesOk) {
    std::string text;
    int showings = 0;
    // Counts the showings. The test opens the box three times, and the count at the end confirms
    // that no key opened it once more or showed it again.
    AboutBox->SetOnShow([&](TObject*) { ++showings; });
    ShowMainForm();
    auto focusIs = [&](const char* name) { EXPECT_EQ(NameOf(FocusedControl(AboutBox)), name); };
    Drive({
        [&] { ClickAbout(); },
        [&] {
            text = AboutBox->Memo1->Text();
            // OK is the default button, but the memo has the focus and keeps Enter for itself.
            // Being read-only, it does not add a line either.
            PressEnter(AboutWindow());
        },
        [&] {
            EXPECT_TRUE(AboutBox->Visible()) << "Enter on the memo closed the box";
            EXPECT_EQ(AboutBox->Memo1->Text(), text);
            focusIs("Memo1");
            PressTab(AboutWindow());
        },
        [&] {
            focusIs("OKButton");
            // The Tab round has two stops, the memo and OK. Going round once and then on to OK
            // shows that it wraps, and leaves the focus on OK for the Enter that follows.
            PressTab(AboutWindow());
        },
        [&] {
            focusIs("Memo1");
            PressTab(AboutWindow());
        },
        [&] {
            focusIs("OKButton");
            // With the focus on OK, Enter presses the button, and the button's modal result closes
            // the box.
            PressEnter(AboutWindow());
        },
        [&] {
            EXPECT_FALSE(AboutBox->Visible()) << "Enter on OK left the box open";
            EXPECT_EQ(AboutBox->ModalResult(), mrOk);
            ClickAbout();
        },
        [&] {
            focusIs("Memo1"); // every showing starts on the memo
            PressTab(AboutWindow());
        },
        [&] { PressSpace(AboutWindow()); },
        [&] {
            EXPECT_FALSE(AboutBox->Visible()) << "space on OK left the box open";
            EXPECT_EQ(AboutBox->ModalResult(), mrOk);
            ClickAbout();
        },
        [&] { PressEscape(AboutWindow()); },
        [&] {
            EXPECT_TRUE(AboutBox->Visible()) << "Escape closed the box";
            focusIs("Memo1");
            // Escape did not close the box, so the title bar's command has to, which tests the
            // remaining way out.
            Screen().RequestClose(AboutWindow());
        },
        [&] {
            EXPECT_FALSE(AboutBox->Visible()) << "the title bar's close command left the box open";
            EXPECT_EQ(Screen().ActiveWindow(), MainWindow());
        },
    });
    EXPECT_EQ(showings, 3);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(AboutBox->Memo1->Text(), text);
}

TEST_F(DemoProgram, TheBoxLooksTheSameAtEveryShowing) {
    // Filled in by one step and compared in a later one, so it has to outlive both.
    std::unique_ptr<Snapshot> first;
    TPoint firstPlace;
    // Counts the differing pixels instead of checking each, so a bad picture gives one failure and
    // not thousands.
    auto samePresented = [&] {
        // What reached the screen is what was painted.
        int differing = 0;
        for (int y = 0; y < AboutPixels().Height(); ++y)
            for (int x = 0; x < AboutPixels().Width(); ++x)
                differing += Screen().PixelAt(AboutWindow(), x, y) != AboutPixels().At(x, y);
        EXPECT_EQ(differing, 0);
    };
    ShowMainForm();
    Drive({
        [&] { ClickAbout(); },
        [&] {
            first = std::make_unique<Snapshot>(AboutPixels());
            firstPlace = {Screen().Window(AboutWindow()).Left, Screen().Window(AboutWindow()).Top};
            samePresented();
            // Moves the focus to OK before closing. The second showing must start with the memo
            // focused again, or its picture would differ from the first.
            PressTab(AboutWindow());
        },
        [&] { PressEnter(AboutWindow()); },
        [&] {
            ASSERT_FALSE(AboutBox->Visible());
            Screen().UserMove(MainWindow(), 10,
                              20); // the box is centred on the screen, not on its owner
            ClickAbout();
        },
        [&] {
            // The steps are separate functions, so a failed assertion in one does not by itself
            // keep this one from being entered. The pointer is checked before it is followed.
            ASSERT_TRUE(first);
            // The empty list excludes no area: the whole box is compared.
            EXPECT_TRUE(SameOutside(*first, AboutPixels(), {}));
            EXPECT_EQ(
                (TPoint{Screen().Window(AboutWindow()).Left, Screen().Window(AboutWindow()).Top}),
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
            const platform::Surface& pixels = AboutPixels();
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
                    // The centre of screen pixel x is x + 1/2, which falls on (x + 1/2) * 32 / 65
                    // in the picture. Doubling both parts keeps it in whole numbers: (2x + 1) * 32
                    // / 130. So x = 0 takes column 0, x = 2 takes 160 / 130 = 1, and x = 64 takes
                    // 4128 / 130 = 31, the last one.
                    const Pixel expected =
                        picture.Surface().At((2 * x + 1) * 32 / 130, (2 * y + 1) * 32 / 114);
                    // The counter goes up only for a pixel that differs, because the second
                    // condition is not evaluated otherwise. The first five are reported by
                    // position and the rest are just counted for the check below.
                    if (pixels.At(icon.X + x, icon.Y + y) != expected && ++differing <= 5)
                        ADD_FAILURE() << "picture pixel (" << x << ", " << y << ")";
                }
            EXPECT_EQ(differing, 0);
            const Pixel face = ColorToPixel(clBtnFace);
            // The columns on either side, 15 and 81, must show the plain face colour, so the
            // picture neither spills over nor sits a pixel off.
            for (int y = icon.Y; y < icon.Y + 57; ++y) {
                EXPECT_EQ(pixels.At(icon.X - 1, y), face);
                EXPECT_EQ(pixels.At(icon.X + 65, y), face);
            }

            // The panel: an outer lowered and an inner raised bevel, one pixel each.
            EXPECT_TRUE(pixelart::Matches(pixels, {148, 8}, {"G", "W", "S"}));
            // The sides mirror each other. From the outside in, the top and left edges run dark,
            // light, face; read in the same direction across the bottom and right edges, it is
            // face, dark, light.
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
            // Four pixels in from the lower right corner is clear of the sunken border, so the
            // memo's own background shows there.
            const TPoint inside = memo->ClientToWindow({memo->Width() - 4, memo->Height() - 4});
            EXPECT_EQ(pixels.At(inside.X, inside.Y), ColorToPixel(clWindow));

            EXPECT_EQ(AboutBox->OKButton->ClientToWindow({0, 0}), (TPoint{111, 212}));
            EXPECT_EQ(AboutBox->OKButton->Caption(), "OK");
            EXPECT_TRUE(AboutBox->OKButton->Default());
            EXPECT_EQ(AboutBox->OKButton->ModalResult(), mrOk);
            // Were the panel a tab stop, Tab would visit it between the memo and OK.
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
            const platform::Surface& pixels = AboutPixels();
            const Pixel face = ColorToPixel(clBtnFace);
            struct Label {
                TLabel* Label;
                const char* Caption;
                TRect Bounds; // in the box
            };
            // The width is measured with the label's own font and then pinned to 106, so a change
            // in the font's measures is told apart from a label that sizes itself wrongly.
            const int productWidth =
                platform::MeasureText(AboutBox->ProductName->Font(), "VexoTrackBar (16/32)");
            EXPECT_EQ(productWidth, 106);
            // The rectangles are given by their edges: 96 to 149 and 48 to 61 are the 53 x 13 of
            // "Version 1.0", and the product name runs from 96 to 96 + 106 = 202.
            for (const Label& l : {Label{AboutBox->ProductName,
                                         "VexoTrackBar (16/32)",
                                         {96, 24, 96 + productWidth, 37}},
                                   Label{AboutBox->Version, "Version 1.0", {96, 48, 149, 61}}}) {
                SCOPED_TRACE(l.Caption);
                EXPECT_EQ(l.Label->Caption(), l.Caption);
                const TPoint at = l.Label->ClientToWindow({0, 0});
                EXPECT_EQ((TRect{at.X, at.Y, at.X + l.Label->Width(), at.Y + l.Label->Height()}),
                          l.Bounds);
                // The search reaches four pixels beyond the label on each side, so text that runs
                // over its edge is found and not cut off from view.
                const TRect around{l.Bounds.Left - 4, l.Bounds.Top - 4, l.Bounds.Right + 4,
                                   l.Bounds.Bottom + 4};
                const TRect ink = InkBounds(pixels, around, face);
                // An empty rectangle would pass the next check without any text having been drawn,
                // so ink has to be found first.
                EXPECT_FALSE(ink.IsEmpty());
                // Cutting the ink to the label changes nothing exactly when all of it lies inside.
                EXPECT_EQ(ink.Intersect(l.Bounds), ink) << "text outside the label";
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
            // With an empty memo, selecting, copying and deleting would all seem to work without
            // showing anything.
            ASSERT_FALSE(text.empty());
            // Attached after the box has opened, so it counts changes from the keys below and not
            // the filling of the memo.
            AboutBox->Memo1->SetOnChange([&](TObject*) { ++changes; });
            Keystroke(AboutWindow(), 'A', 0, platform::sbCtrlKey);
        },
        [&] {
            EXPECT_EQ(AboutBox->Memo1->SelLength(), text.size());
            Keystroke(AboutWindow(), 'C', 0, platform::sbCtrlKey);
        },
        [&] {
            EXPECT_EQ(Screen().ClipboardText(), text);
            // Puts a different text on the clipboard, so a paste that got through would show in
            // the memo. The copied text would replace the selection with itself and go unnoticed.
            Screen().SetClipboardText("pasted");
            // From here on come a typed letter, both ways of deleting, a new line, a paste and a
            // cut, each of which would alter an editable memo. They are sent in one go and checked
            // together in the next step.
            Keystroke(AboutWindow(), 'X', U'x');
            Keystroke(AboutWindow(), VK_BACK, U'\b');
            Keystroke(AboutWindow(), VK_DELETE);
            PressEnter(AboutWindow());
            Keystroke(AboutWindow(), 'V', 0, platform::sbCtrlKey);
            Keystroke(AboutWindow(), 'X', 0, platform::sbCtrlKey);
        },
        [&] {
            EXPECT_EQ(AboutBox->Memo1->Text(), text);
            EXPECT_EQ(changes, 0);
            // Enter was among the keys, so the box must also still be open.
            EXPECT_TRUE(AboutBox->Visible());
            Screen().RequestClose(AboutWindow());
        },
    });
    EXPECT_FALSE(AboutBox->Visible());
}

// However the box was opened and closed, the About button that opened it shows its focus again,
// exactly as after Tab, once the main window is active again.
TEST_F(DemoProgram, TheAboutButtonShowsItsFocusAgainAfterEveryShowingOfTheBox) {
    ShowMainForm();
    Form1->Button1->SetFocus();
    // The focus has to be painted before the picture is taken, or every later comparison would be
    // made with the look of an unfocused button.
    Settle();
    const Snapshot focusedLook(MainPixels());
    // Compares the entire main window with the focused look, so a button left looking pressed or a
    // focus mark left elsewhere would fail too. A failed ASSERT leaves just this lambda; the step
    // that called it goes on to send its key.
    auto showsFocus = [&](const char* round) {
        SCOPED_TRACE(round);
        ASSERT_FALSE(AboutBox->Visible());
        EXPECT_EQ(NameOf(FocusedControl(Form1)), "Button1");
        EXPECT_TRUE(SameOutside(focusedLook, MainPixels(), {}));
    };
    Drive({
        [&] { ClickAbout(); },
        [&] { ClickOn(*AboutBox->OKButton); },
        [&] {
            showsFocus("opened by a click, closed by a click on OK");
            // The key goes to the main window, not to the button. It opens the box only if the
            // focus really is back on Button1, so each round relies on the one before.
            PressSpace(MainWindow());
        },
        [&] { ClickOn(*AboutBox->OKButton); },
        [&] {
            showsFocus("opened by Space, closed by a click on OK");
            PressEnter(MainWindow());
        },
        [&] { PressTab(AboutWindow()); }, // Escape stays with the memo; OK comes next
        [&] { PressSpace(AboutWindow()); },
        [&] {
            showsFocus("opened by Enter, closed by Space on OK");
            // The last round is opened by Space and closed from the title bar, without OK being
            // pressed, so the return of the focus does not depend on how the box was dismissed.
            PressSpace(MainWindow());
        },
        [&] { Screen().RequestClose(AboutWindow()); },
        [&] { showsFocus("opened by Space, closed by the title bar"); },
    });
}
