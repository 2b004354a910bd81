// F1 asks the application for help on the focused control, with the nearest HelpContext that
// is not 0 from the control up to its form.
#include "FormsFixture.h"
#include "trackbar/VexoTrack.h"

namespace {

class HelpKeyTest : public FormsTest {
  protected:
    // A form holding a panel holding a trackbar, each with the help context of its case.
    void SetUp() override {
        FormsTest::SetUp();
        FForm = NewForm(300, 150);
        FPanel = Add<TPanel>(FForm, 10, 10, 250, 100);
        FTrack = Add<TVexoTrackBar>(FForm, 10, 10, 150, 30);
        // Add parents a control to the form, so the trackbar is moved into the panel afterwards.
        // That gives the chain along which the help context is looked for: trackbar, panel, form.
        FTrack->SetParent(FPanel);
        FForm->Show();
        Run();
        FTrack->SetFocus();
        Run();
        // Keeps both arguments, because the sender stays the focused trackbar even when the number
        // comes from the panel or the form.
        Application->SetOnHelp([this](TObject* sender, int context) {
            FAsked.push_back({sender, context});
        });
    }
    void PressF1(std::uint32_t shift = 0) {
        FScreen->PressKey(FForm->WindowHandle(), platform::VK_F1, shift);
        Run();
    }
    TForm* FForm = nullptr;
    TPanel* FPanel = nullptr;
    TVexoTrackBar* FTrack = nullptr;
    std::vector<std::pair<TObject*, int>> FAsked;
};

TEST_F(HelpKeyTest, TheFocusedControlsHelpContextIsItsOwnElseItsParentsElseItsForms) {
    struct Case {
        int Track, Panel, Form;
        int Asked; // 0: nothing asked
    };
    // In {0, 5, 3, 5} the trackbar has no context, so the panel's 5 is asked and the form's 3 is
    // not reached. In {-1, 5, 3, -1} a negative context counts as set, since only 0 passes the
    // search on.
    const Case cases[] = {
        {7, 5, 3, 7}, {0, 5, 3, 5}, {0, 0, 3, 3}, {0, 0, 0, 0}, {-1, 5, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Track) + " " + std::to_string(c.Panel) + " " +
                     std::to_string(c.Form));
        FTrack->SetHelpContext(c.Track);
        FPanel->SetHelpContext(c.Panel);
        FForm->SetHelpContext(c.Form);
        FAsked.clear();
        PressF1();
        if (c.Asked == 0)
            EXPECT_TRUE(FAsked.empty());
        else
            EXPECT_EQ(FAsked, (std::vector<std::pair<TObject*, int>>{{FTrack, c.Asked}}));
    }
}

TEST_F(HelpKeyTest, F1WithAModifierOrWithoutAHandlerAsksNothingAndTheTrackbarIgnoresTheKey) {
    FTrack->SetHelpContext(7);
    FTrack->SetPosition(4);
    std::vector<int> keys;
    FTrack->SetOnKeyDown([&](TObject*, std::uint16_t& key, TShiftState) { keys.push_back(key); });
    for (std::uint32_t shift : {platform::sbShiftKey, platform::sbCtrlKey, platform::sbAltKey})
        PressF1(shift);
    EXPECT_TRUE(FAsked.empty());
    Application->SetOnHelp(nullptr);
    // The presses with a modifier may have reached OnKeyDown too; the list is emptied so that only
    // the two plain F1 presses below are counted.
    keys.clear();
    PressF1();
    PressF1();
    EXPECT_EQ(FTrack->Position(), 4) << "F1 is no key of the trackbar";
    EXPECT_EQ(keys, (std::vector<int>{platform::VK_F1, platform::VK_F1}))
        << "its OnKeyDown still hears F1";
    EXPECT_TRUE(FForm->Visible());
    EXPECT_TRUE(FTrack->Focused());
}

} // namespace
