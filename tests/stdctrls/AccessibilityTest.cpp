// The standard controls as assistive technologies see them: buttons with their "click" action
// and mnemonic, labels, the memo's text, the image.
#include "StdFixture.h"

using namespace stdtest;
using platform::AccessibleAction;
using platform::AccessibleRole;
using platform::AccessibleState;

namespace {

// Sets up buttons, a memo, a label and an image through their setters, simulated keys and
// accessible actions, then checks what they answer as role, name, actions, text and states. The
// tests share the host form FHost and its window from the base fixture; the modal results logged
// there show that an accessible click runs the whole click path. Text changes are heard through an
// observer that one test installs for its own duration.
class StdAccessibilityTest : public StdControlsTest {};

TEST_F(StdAccessibilityTest, ButtonsAreNamedByTheShownCaptionAndClickByTheirAction) {
    struct Case {
        const char* Caption;
        const char* Name;
        char32_t Mnemonic;
    };
    // The name drops the marker and turns "&&" into one ampersand, so "Save && E&xit" reads "Save
    // & Exit". The action gives its mnemonic in lower case, and a lone "&" marks nothing: empty
    // name, mnemonic 0.
    const Case cases[] = {{"About", "About", 0},
                          {"&Close", "Close", U'c'},
                          {"Save && E&xit", "Save & Exit", U'x'},
                          {"&", "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        TButton* button = Add<TButton>(0, 0, 75, 25);
        button->SetCaption(c.Caption);
        EXPECT_EQ(button->GetAccessibleRole(), AccessibleRole::PushButton);
        EXPECT_EQ(button->GetAccessibleName(), c.Name);
        EXPECT_EQ(button->GetAccessibleActions(),
                  (std::vector<AccessibleAction>{{"click", "Clicks the button", c.Mnemonic}}));
        Free(button);
    }

    Show();
    TButton* ok = Add<TButton>(10, 10, 75, 25);
    ok->SetModalResult(mrOk);
    int clicks = 0;
    ok->SetOnClick([&](TObject*) { ++clicks; });
    EXPECT_TRUE(ok->DoAccessibleAction(0));
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(FHost->ModalResults,
                ::testing::ElementsAre(mrOk)); // the whole click, as the mouse's
    // A button has the single action 0, so index 1 is refused without a click.
    EXPECT_FALSE(ok->DoAccessibleAction(1));
    ok->SetEnabled(false);
    EXPECT_FALSE(ok->DoAccessibleAction(0));
    EXPECT_EQ(clicks, 1);
}

// Every change of the memo's text is reported, whether code or the user made it.
TEST_F(StdAccessibilityTest, TheMemoReportsEveryChangeOfItsText) {
    struct TextChanges : platform::AccessibilityObserver {
        // Registration lasts as long as the object, so the observer is withdrawn at the end of the
        // test even when a check fails.
        TextChanges() { platform::SetAccessibilityObserver(this); }
        ~TextChanges() { platform::SetAccessibilityObserver(nullptr); }
        void AccessibleChanged(platform::Accessible& source, platform::AccessibleEvent event,
                               platform::Accessible*) override {
            if (event == platform::AccessibleEvent::TextChanged)
                Texts.push_back(source.GetAccessibleText().value_or("(none)"));
        }
        std::vector<std::string> Texts;
    } heard;
    TMemo* memo = Add<TMemo>(0, 0, 100, 50);
    Show();
    memo->SetFocus();
    memo->SetLines({"ab", "c"});
    memo->SetText("xy");
    TypeChar(U'z');
    memo->SetReadOnly(true);
    TypeChar(U'w'); // refused: no change
    // Lines are joined by a newline, and 'z' lands before "xy" because the caret is at the start
    // after SetText. Focusing and turning on ReadOnly add no entry.
    EXPECT_EQ(heard.Texts, (std::vector<std::string>{"ab\nc", "xy", "zxy"}));
}

TEST_F(StdAccessibilityTest, LabelsMemoAndImageShowTheirRolesAndContent) {
    TLabel* label = Add<TLabel>(0, 0, 50, 13);
    label->SetCaption("&Name:");
    EXPECT_EQ(label->GetAccessibleRole(), AccessibleRole::Label);
    EXPECT_EQ(label->GetAccessibleName(), "Name:");
    // Without accelerator handling the ampersand is ordinary text and belongs to the name.
    label->SetShowAccelChar(false);
    EXPECT_EQ(label->GetAccessibleName(), "&Name:");

    TMemo* memo = Add<TMemo>(0, 20, 100, 50);
    memo->SetLines({"first", "zweite Zeile \xC3\xBC"});
    EXPECT_EQ(memo->GetAccessibleRole(), AccessibleRole::Text);
    EXPECT_EQ(memo->GetAccessibleText(),
              std::optional<std::string>("first\nzweite Zeile \xC3\xBC"));
    EXPECT_TRUE(memo->GetAccessibleStates().Contains(AccessibleState::MultiLine));
    EXPECT_FALSE(memo->GetAccessibleStates().Contains(AccessibleState::ReadOnly));
    memo->SetReadOnly(true);
    EXPECT_TRUE(memo->GetAccessibleStates().Contains(AccessibleState::ReadOnly));

    TImage* image = Add<TImage>(0, 80, 20, 20);
    EXPECT_EQ(image->GetAccessibleRole(), AccessibleRole::Image);
    // An image has no text at all, which is not the same as an empty string.
    EXPECT_FALSE(image->GetAccessibleText());
    EXPECT_FALSE(image->GetAccessibleValue());
    EXPECT_TRUE(image->GetAccessibleActions().empty());
}

} // namespace
