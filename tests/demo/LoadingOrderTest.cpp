// How the main form's trackbars are loaded: each stored property goes through its writer in
// stored order, so the thumb is rebuilt once per shaping property; after the stored properties
// the 3-D look of the form reaches each trackbar, which on this form changes nothing.
//
// The real TForm1 cannot be watched while it loads, so a copy of its stored description is read
// into a plain form, with every trackbar made as a recording descendant.
#include "DemoFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace demotest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

const char* Text(TOrientation value) {
    return value == toVertical ? "toVertical" : "toHorizontal";
}
const char* Text(TThumbStyle value) {
    static const char* names[] = {"tsUserDrawn",        "tsRectangle",    "tsRaisedRectangle",
                                  "tsLoweredRectangle", "tsSmallPointer", "tsMediumPointer",
                                  "tsLargePointer"};
    return names[value];
}
const char* Text(TTickOrientation value) {
    static const char* names[] = {"toTopLeft", "toBottomRight", "toBoth"};
    return names[value];
}
const char* Text(TTrackStyle value) {
    static const char* names[] = {"trUserDrawn", "trFlat", "trRaised", "trLowered"};
    return names[value];
}

// A trackbar that writes down its rebuilds, with the state each one starts from.
class TRecordingTrackBar : public TVexoTrackBar {
  public:
    explicit TRecordingTrackBar(TComponent* owner) : TVexoTrackBar(owner) {}
    const char* ClassName() const override { return "TRecordingTrackBar"; }
    static const platform::ClassInfo& StaticClassInfo() {
        static const platform::ClassInfo& info = platform::RegisterClass(
            {"TRecordingTrackBar",
             &TVexoTrackBar::StaticClassInfo(),
             [](TComponent* owner) -> TComponent* { return Create<TRecordingTrackBar>(owner); },
             {}});
        return info;
    }

    std::vector<std::string> Log;

  protected:
    void MakeThumbBitmap() override {
        const std::string before = std::string("MakeThumbBitmap ") + Text(Orientation()) + " " +
                                   std::to_string(ThumbSize()) + " " + Text(ThumbStyle()) + " " +
                                   Text(TickOrientation());
        TVexoTrackBar::MakeThumbBitmap();
        Log.push_back(before + " -> " + std::to_string(ThumbSize()));
    }
    void CalcTrackRect() override {
        Log.push_back("CalcTrackRect");
        TVexoTrackBar::CalcTrackRect();
    }
    void MakeTickBitmap() override {
        Log.push_back("MakeTickBitmap");
        TVexoTrackBar::MakeTickBitmap();
    }
    void MakeDitherBitmap() override {
        Log.push_back("MakeDitherBitmap");
        TVexoTrackBar::MakeDitherBitmap();
    }
    void WMSize(TMessage& message) override {
        Log.push_back("WMSize");
        TVexoTrackBar::WMSize(message);
    }
    void CMCtl3DNotify(TMessage& message) override {
        Log.push_back(std::string("3-D look ") + (Ctl3D() ? "on" : "off"));
        TVexoTrackBar::CMCtl3DNotify(message);
    }
};

// A copy of the main form read into a plain form, with recording trackbars.
FormPtr LoadCopy(const std::string& text) {
    TRecordingTrackBar::StaticClassInfo();
    return ReadIntoPlainForm(text, "TFORM1 copy");
}

std::string RecordingCopy() {
    std::string text = MainFormTextForPlainForm();
    ReplaceAll(text, ": TVexoTrackBar", ": TRecordingTrackBar");
    return text;
}

TRecordingTrackBar& Bar(const TForm& form, const char* name) {
    auto* bar = dynamic_cast<TRecordingTrackBar*>(form.FindComponent(name));
    if (!bar) throw std::runtime_error(std::string("no recording trackbar ") + name);
    return *bar;
}

const std::vector<std::string> kConstruction = {
    "MakeThumbBitmap toHorizontal 20 tsRaisedRectangle toBoth -> 20", "CalcTrackRect",
    "MakeTickBitmap", "MakeDitherBitmap"};

std::vector<std::string> AfterConstruction(const std::vector<std::string>& rest) {
    std::vector<std::string> all = kConstruction;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

} // namespace

TEST_F(DemoProgram, VexoTrackBar1IsRebuiltOncePerShapingPropertyInStoredOrder) {
    const FormPtr form = LoadCopy(RecordingCopy());
    // Orientation, then ThumbSize on the default raised rectangle, then the large pointer
    // (the picture for ticks on both sides), then TickOrientation choosing the picture again;
    // the 3-D look comes last and changes nothing.
    // clang-format off
    EXPECT_THAT(Bar(*form, "VexoTrackBar1").Log,
                ElementsAreArray(AfterConstruction({
                    "MakeThumbBitmap toVertical 20 tsRaisedRectangle toBoth -> 20", "CalcTrackRect",
                    "MakeThumbBitmap toVertical 16 tsRaisedRectangle toBoth -> 16", "CalcTrackRect",
                    "MakeThumbBitmap toVertical 16 tsLargePointer toBoth -> 16", "CalcTrackRect",
                    "MakeThumbBitmap toVertical 16 tsLargePointer toTopLeft -> 16", "CalcTrackRect",
                    "3-D look on",
                })));
    // clang-format on
}

TEST_F(DemoProgram, EveryTrackBarOfTheStoredFormLoadsThroughItsWritersInStoredOrder) {
    const FormPtr form = LoadCopy(RecordingCopy());
    // Position, Enabled, TabOrder and the colours rebuild no thumb; Orientation, ThumbSize,
    // ThumbStyle and TickOrientation do; TrackSize recomputes the geometry alone; the tick
    // properties rebuild the tick image.
    EXPECT_THAT(Bar(*form, "VexoTrackBar2").Log,
                ElementsAreArray(AfterConstruction({
                    "MakeThumbBitmap toVertical 20 tsRaisedRectangle toBoth -> 20",
                    "CalcTrackRect",
                    "MakeTickBitmap",
                    "MakeTickBitmap",
                    "3-D look on",
                })));
    // clang-format off
    EXPECT_THAT(Bar(*form, "VexoTrackBar3").Log,
                ElementsAreArray(AfterConstruction({
                    "MakeThumbBitmap toHorizontal 12 tsRaisedRectangle toBoth -> 12", "CalcTrackRect",
                    "MakeThumbBitmap toHorizontal 12 tsMediumPointer toBoth -> 12", "CalcTrackRect",
                    "MakeThumbBitmap toHorizontal 12 tsMediumPointer toBottomRight -> 12", "CalcTrackRect",
                    "3-D look on",
                })));
    // clang-format on
    EXPECT_THAT(Bar(*form, "VexoTrackBar4").Log,
                ElementsAreArray(AfterConstruction({"MakeTickBitmap", "3-D look on"})));
    // clang-format off
    EXPECT_THAT(Bar(*form, "VexoTrackBar5").Log,
                ElementsAreArray(AfterConstruction({
                    "CalcTrackRect",
                    "MakeThumbBitmap toHorizontal 8 tsRaisedRectangle toBoth -> 8", "CalcTrackRect",
                    "MakeThumbBitmap toHorizontal 8 tsSmallPointer toBoth -> 8", "CalcTrackRect",
                    "MakeTickBitmap",
                    "MakeThumbBitmap toHorizontal 8 tsSmallPointer toTopLeft -> 8", "CalcTrackRect",
                    "3-D look on",
                })));
    // clang-format on
}

TEST_F(DemoProgram, TheThreeDLookArrivesAfterTheStoredPropertiesAndChangesNothingOnThisForm) {
    struct Case {
        const char* Label;
        std::string Text;
        TThumbStyle Thumb4;
        std::vector<std::string> LogFromTheLook4; // VexoTrackBar4's rebuilds from the 3-D look on
    };
    std::string flatLowered = RecordingCopy();
    // VexoTrackBar4 storing a flat track and a lowered thumb: if the 3-D look reached it before
    // its stored properties they would stay; after them it forces the 3-D styles.
    ReplaceAll(flatLowered, "    TickSize = 8\n",
               "    TickSize = 8\n    TrackStyle = trFlat\n    ThumbStyle = tsLoweredRectangle\n");
    const Case cases[] = {
        {"the stored form", RecordingCopy(), tsRaisedRectangle, {"3-D look on"}},
        {"VexoTrackBar4 storing trFlat and tsLoweredRectangle",
         flatLowered,
         tsRaisedRectangle,
         {"3-D look on", "MakeThumbBitmap toHorizontal 20 tsRaisedRectangle toBoth -> 20",
          "CalcTrackRect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        const FormPtr form = LoadCopy(c.Text);
        const std::pair<const char*, TThumbStyle> stored[] = {{"VexoTrackBar1", tsLargePointer},
                                                              {"VexoTrackBar2", tsRaisedRectangle},
                                                              {"VexoTrackBar3", tsMediumPointer},
                                                              {"VexoTrackBar4", c.Thumb4},
                                                              {"VexoTrackBar5", tsSmallPointer}};
        for (const auto& [name, thumb] : stored) {
            SCOPED_TRACE(name);
            const TRecordingTrackBar& bar = Bar(*form, name);
            EXPECT_TRUE(bar.Ctl3D());
            EXPECT_EQ(Text(bar.TrackStyle()), Text(trLowered));
            EXPECT_EQ(Text(bar.ThumbStyle()), Text(thumb));
        }
        const auto& log4 = Bar(*form, "VexoTrackBar4").Log;
        const auto look = std::find(log4.begin(), log4.end(), "3-D look on");
        EXPECT_THAT(std::vector<std::string>(look, log4.end()),
                    ElementsAreArray(c.LogFromTheLook4));
    }
}

TEST_F(DemoProgram, CreatingTheWindowsOfTheLoadedCopyKeepsEveryStoredOrientation) {
    const FormPtr form = LoadCopy(RecordingCopy());
    for (const char* name :
         {"VexoTrackBar1", "VexoTrackBar2", "VexoTrackBar3", "VexoTrackBar4", "VexoTrackBar5"})
        Bar(*form, name).Log.clear();
    form->HandleNeeded();
    Settle();
    const std::pair<const char*, TOrientation> expected[] = {{"VexoTrackBar1", toVertical},
                                                             {"VexoTrackBar2", toVertical},
                                                             {"VexoTrackBar3", toHorizontal},
                                                             {"VexoTrackBar4", toHorizontal},
                                                             {"VexoTrackBar5", toHorizontal}};
    for (const auto& [name, orientation] : expected) {
        SCOPED_TRACE(name);
        const TRecordingTrackBar& bar = Bar(*form, name);
        EXPECT_EQ(Text(bar.Orientation()), Text(orientation));
        // The size notification reached it and rebuilt the same thumb.
        ASSERT_FALSE(bar.Log.empty());
        EXPECT_EQ(bar.Log.front(), "WMSize");
    }
}
