// Stored descriptions with sizes and positions at the ends of the Integer range or beyond what
// a window can take: a window too large gives its one-line error and leaves nothing half-built;
// every other value loads, shows and paints.
#include "FormsFixture.h"
#include "platform/graphics/Exceptions.h"
#include "platform/graphics/Resources.h"
#include "trackbar/VexoTrack.h"
#include <climits>
#include <list>
#include <string>

namespace {

class TExtremeForm : public TForm {
  public:
    explicit TExtremeForm(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "TExtremeForm"; }
    static const platform::ClassInfo& StaticClassInfo() {
        static const platform::ClassInfo& info = platform::RegisterClass(
            {"TExtremeForm",
             &TForm::StaticClassInfo(),
             [](TComponent* owner) -> TComponent* { return Create<TExtremeForm>(owner); },
             {}});
        return info;
    }
};

class ExtremeDescriptions : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        TExtremeForm::StaticClassInfo();
        TVexoTrackBar::StaticClassInfo();
        Application->SetOnException(
            [this](const std::exception& e) { FErrors.push_back(e.what()); });
    }
    // Stores `text` (a string literal) as the description of TExtremeForm.
    static void Describe(const char* text) {
        static std::list<platform::ResourceEntry> entries; // the table keeps their addresses
        entries.push_back({"TEXTREMEFORM", platform::ResourceKind::RawData,
                           reinterpret_cast<const unsigned char*>(text),
                           std::char_traits<char>::length(text)});
        platform::RegisterResources({&entries.back(), 1});
    }
    std::vector<std::string> FErrors;
};

struct TooLarge {
    const char* Name;
    const char* Description;
    const char* Message;
};

class WindowsTooLarge : public ExtremeDescriptions,
                        public ::testing::WithParamInterface<TooLarge> {};

TEST_P(WindowsTooLarge, AreRefusedInOneLineAndLeaveNoFormBehind) {
    Describe(GetParam().Description);
    const std::size_t formsBefore = TForm::Forms().size();
    TExtremeForm* form = nullptr;
    try {
        Application->CreateForm(form);
        FAIL() << "no error";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(TForm::Forms().size(), formsBefore);
    EXPECT_EQ(Application->ComponentCount(), 0);
    EXPECT_TRUE(FScreen->Windows().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsTooLarge,
    ::testing::Values(
        TooLarge{
            "Wide",
            "object ExtremeForm: TExtremeForm\n ClientHeight = 100\n ClientWidth = 100000\nend\n",
            "Window of ExtremeForm cannot be 100000 x 100 pixels: the limit is 16384 a side"},
        TooLarge{
            "Tall",
            "object ExtremeForm: TExtremeForm\n ClientHeight = 100000\n ClientWidth = 100\nend\n",
            "Window of ExtremeForm cannot be 100 x 100000 pixels: the limit is 16384 a side"},
        TooLarge{
            "Both",
            "object ExtremeForm: TExtremeForm\n ClientHeight = 100000\n ClientWidth = "
            "100000\nend\n",
            "Window of ExtremeForm cannot be 100000 x 100000 pixels: the limit is 16384 a side"},
        // The frame added to the largest Integer saturates; the client area is the rest.
        TooLarge{
            "LargestInteger",
            "object ExtremeForm: TExtremeForm\n ClientHeight = 10\n ClientWidth = "
            "2147483647\nend\n",
            "Window of ExtremeForm cannot be 2147483639 x 10 pixels: the limit is 16384 a side"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ExtremeDescriptions, AWindowAtTheLimitIsMade) {
    Describe("object ExtremeForm: TExtremeForm\n ClientHeight = 2\n ClientWidth = 16384\nend\n");
    TExtremeForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(FScreen->Window(form->WindowHandle()).ClientWidth, 16384);
}

// The limit holds for the screen's own pixels: at factor 2 a window may be 8192 logical pixels
// a side.
TEST_F(ExtremeDescriptions, OnAScaledScreenTheLimitIsTheScreensOwnPixels) {
    auto owned = std::make_unique<platform::HeadlessScreen>(2048, 1536, 2);
    FScreen = owned.get();
    platform::Desktop::Instance().SetScreen(std::move(owned));
    Describe("object ExtremeForm: TExtremeForm\n ClientHeight = 2\n ClientWidth = 8193\nend\n");
    TExtremeForm* form = nullptr;
    try {
        Application->CreateForm(form);
        FAIL() << "no error";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(),
                  "Window of ExtremeForm cannot be 8193 x 2 pixels: the limit is 8192 a side");
    }
    Describe("object ExtremeForm: TExtremeForm\n ClientHeight = 2\n ClientWidth = 8192\nend\n");
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(FScreen->Window(form->WindowHandle()).ClientWidth, 16384);
}

// A shown form asked for a size beyond the limit keeps its size and its window's.
TEST_F(ExtremeDescriptions, AShownFormRefusesASizeBeyondTheLimitAndKeepsItsOwn) {
    Describe("object ExtremeForm: TExtremeForm\n ClientHeight = 30\n ClientWidth = 40\nend\n");
    TExtremeForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    Run();
    const int width = form->Width(), height = form->Height();
    EXPECT_THROW(form->SetClientWidth(100000), EOutOfResources);
    EXPECT_THROW(form->SetBounds(0, 0, 20, INT_MAX), EOutOfResources);
    EXPECT_EQ(form->Width(), width);
    EXPECT_EQ(form->Height(), height);
    EXPECT_EQ(form->ClientWidth(), 40);
    EXPECT_EQ(FScreen->Window(form->WindowHandle()).ClientWidth, 40);
    EXPECT_EQ(form->WindowSurface()->Width(), 40);
    form->SetClientWidth(50); // a size within the limit still works
    Run();
    EXPECT_EQ(FScreen->Window(form->WindowHandle()).ClientWidth, 50);
}

// Controls at and across the ends of the range load with the values as stored, and the form
// shows and paints around them (the sanitizer build checks that nothing overflows).
TEST_F(ExtremeDescriptions, PositionsAndSizesAtTheEndsOfTheRangeLoadShowAndPaint) {
    Describe(R"(object ExtremeForm: TExtremeForm
  Left = -2147483648
  Top = 2147483647
  ClientHeight = 60
  ClientWidth = 80
  Color = clWhite
  object Top1: TPanel
    Align = alTop
    Height = 2147483647
  end
  object Top2: TPanel
    Align = alTop
    Height = 2147483647
  end
  object Far: TButton
    Left = 2147483647
    Top = -2147483648
    Width = 2147483647
    Height = 2147483647
  end
  object Bar: TVexoTrackBar
    Left = 2147483647
    Top = 2147483647
    Width = 2147483647
    Height = 2147483647
    Min = -2147483648
    Max = 2147483647
    ThumbSize = -2147483648
    TickSize = 2147483647
    TickStyle = tiLine
  end
end
)");
    TExtremeForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    Run();
    auto bounds = [form](const char* name) {
        const auto* c = dynamic_cast<const TControl*>(form->FindComponent(name));
        return std::vector<int>{c->Left(), c->Top(), c->Width(), c->Height()};
    };
    EXPECT_EQ(bounds("Far"), (std::vector<int>{INT_MAX, INT_MIN, INT_MAX, INT_MAX}));
    EXPECT_EQ(bounds("Bar"), (std::vector<int>{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
    // The second panel starts where the first one ends, at the end of the range.
    EXPECT_EQ(bounds("Top2"), (std::vector<int>{0, INT_MAX, 80, INT_MAX}));
    // Stored at the ends of the range, the form is shown inside the 1024 x 768 work area.
    EXPECT_EQ(form->Left(), 0);
    EXPECT_EQ(form->Top(), 768 - 60 - 31);
    EXPECT_TRUE(FErrors.empty()) << FErrors.front();
    EXPECT_EQ(FScreen->Window(form->WindowHandle()).ClientWidth, 80);
}

} // namespace
