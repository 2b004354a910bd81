// Labels size themselves to their text and let the parent show through; images show their
// picture as it is, centred or stretched, and refuse stored data that is no bitmap.
#include "StdFixture.h"
#include "platform/controls/Registry.h"
#include "platform/graphics/Dib.h"
#include <fstream>
#include <sstream>

using namespace stdtest;
using ::testing::HasSubstr;

namespace {

class LabelImageTest : public StdControlsTest {};

TEST_F(LabelImageTest, AutoSizedLabelTakesTheSizeOfItsText) {
    TLabel* label = Add<TLabel>(8, 8, 10, 10);
    label->SetCaption("Version 1.0");
    EXPECT_EQ(label->Width(), 53);
    EXPECT_EQ(label->Height(), 13);

    label->SetCaption("&Version 1.0"); // the marker takes no room
    EXPECT_EQ(label->Width(), 53);
    label->Font().SetHeight(-22);
    EXPECT_GT(label->Width(), 53);
    EXPECT_GT(label->Height(), 13);

    label->SetAutoSize(false);
    label->SetBounds(8, 8, 5, 5);
    label->SetCaption("A longer caption");
    EXPECT_EQ(label->Width(), 5);
}

TEST_F(LabelImageTest, LoadedLabelSizesItselfOnceItsStoredPropertiesAreIn) {
    // As the About box stores its version label: bounds first, then the caption.
    TLabel* label = Create<TLabel>(FHost);
    label->BeginLoading();
    label->SetParent(FHost);
    label->SetBounds(88, 40, 1, 1);
    label->SetCaption("Version 1.0");
    EXPECT_EQ(label->Width(), 1) << "not while loading";
    label->Loaded();
    EXPECT_EQ(label->Width(), 53);
    EXPECT_EQ(label->Height(), 13);
    EXPECT_EQ(label->Left(), 88);
}

TEST_F(LabelImageTest, RightJustifiedAutoSizedLabelKeepsItsRightEdge) {
    TLabel* label = Add<TLabel>(100, 8, 10, 10);
    label->SetAlignment(taRightJustify);
    label->SetCaption("Version 1.0");
    EXPECT_EQ(label->Left() + label->Width(), 110);
}

TEST_F(LabelImageTest, LabelDrawsOnlyItsTextOverTheParent) {
    FHost->SetColor(clTeal);
    TLabel* label = Add<TLabel>(10, 10, 10, 10);
    label->SetCaption("Version 1.0");
    Show();
    int ink = 0, other = 0;
    for (int y = 10; y < 10 + label->Height(); ++y)
        for (int x = 10; x < 10 + label->Width(); ++x) {
            const Pixel p = Pixels().At(x, y);
            if (p == ColorToPixel(clWindowText))
                ++ink;
            else if (p != ColorToPixel(clTeal))
                ++other;
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(other, 0) << "only text colour and the parent's colour";
    // The column just past the text is the parent's.
    EXPECT_EQ(Pixels().At(10 + label->Width(), 15), ColorToPixel(clTeal));
}

TEST_F(LabelImageTest, ImageShowsItsPictureAtTheCornerCentredOrStretched) {
    TBitmap picture;
    pixelart::Load(picture, {
                                "RB",
                                "LY",
                            });
    FHost->SetColor(clTeal);
    TImage* plain = Add<TImage>(2, 2, 4, 4);
    TImage* centred = Add<TImage>(8, 2, 4, 4);
    TImage* stretched = Add<TImage>(14, 2, 4, 4);
    TImage* squeezed = Add<TImage>(20, 2, 4, 2);
    for (TImage* i : {plain, centred, stretched, squeezed})
        i->SetPicture(picture);
    centred->SetCenter(true);
    stretched->SetStretch(true);
    squeezed->SetStretch(true);
    Show();
    EXPECT_TRUE(Looks(*plain, {"RBTT", "LYTT", "TTTT", "TTTT"}));
    EXPECT_TRUE(Looks(*centred, {"TTTT", "TRBT", "TLYT", "TTTT"}));
    EXPECT_TRUE(Looks(*stretched, {"RRBB", "RRBB", "LLYY", "LLYY"}));
    EXPECT_TRUE(Looks(*squeezed, {"RRBB", "LLYY"}));
}

// The bytes of the About box's stored picture, read from its description.
std::vector<std::uint8_t> AboutPicture() {
    std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/resources/TAboutBox.dfm");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const auto open = s.find('{', s.find("Picture.Data"));
    const auto close = s.find('}', open);
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (char c : s.substr(open + 1, close - open - 1))
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST_F(LabelImageTest, StoredPictureDataFillsTheStretchedImage) {
    platform::RegisterStandardControls();
    const platform::ClassInfo* cls = platform::FindClass("TImage");
    ASSERT_NE(cls, nullptr);
    TImage* image = Add<TImage>(8, 8, 65, 57);
    const auto bytes = AboutPicture();
    ASSERT_EQ(bytes.size(), 630u);
    platform::FindProperty(*cls, "Picture.Data")->Write(*image, bytes, {});
    platform::FindProperty(*cls, "Stretch")->Write(*image, true, {});
    platform::FindProperty(*cls, "IsControl")->Write(*image, true, {});
    ASSERT_EQ(image->Picture().Width(), 32);
    ASSERT_EQ(image->Picture().Height(), 32);
    Show();
    // The whole picture scaled to the whole control, as the canvas scales it.
    TBitmap expected;
    expected.SetSize(65, 57);
    expected.Canvas().CopyRect({0, 0, 65, 57}, image->Picture().Canvas(), {0, 0, 32, 32});
    int wrong = 0;
    for (int y = 0; y < 57; ++y)
        for (int x = 0; x < 65; ++x)
            wrong += Pixels().At(8 + x, 8 + y) != expected.Surface().At(x, y);
    EXPECT_EQ(wrong, 0);
    const auto& source = image->Picture().Surface();
    // Written back, the data decodes to the same picture.
    const auto stored = std::get<std::vector<std::uint8_t>>(
        platform::FindProperty(*cls, "Picture.Data")->Read(*image));
    TBitmap again;
    again.LoadFromDib(stored);
    EXPECT_EQ(again.Surface().Pixels(), source.Pixels());
}

TEST_F(LabelImageTest, BadPictureDataIsRefusedNamingTheProperty) {
    platform::RegisterStandardControls();
    const platform::ClassInfo* cls = platform::FindClass("TImage");
    ASSERT_NE(cls, nullptr);
    const platform::PropertyInfo* data = platform::FindProperty(*cls, "Picture.Data");
    TImage* image = Add<TImage>(0, 0, 10, 10);
    auto good = AboutPicture();
    data->Write(*image, good, {});

    auto truncated = good;
    truncated.resize(100);
    auto wrongSignature = good;
    wrongSignature[0] = 'X';
    const std::vector<std::vector<std::uint8_t>> bad{{1, 2, 3}, truncated, wrongSignature};
    for (const auto& bytes : bad) {
        try {
            data->Write(*image, bytes, {});
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr("Picture.Data"));
        }
        EXPECT_EQ(image->Picture().Width(), 32) << "the picture stays as it was";
    }
    EXPECT_THROW(data->Write(*image, std::string("not binary"), {}), std::invalid_argument);
    data->Write(*image, std::vector<std::uint8_t>{}, {}); // empty data clears
    EXPECT_TRUE(image->Picture().Empty());
    EXPECT_FALSE(data->IsStored(*image));
}

TEST_F(LabelImageTest, LabelAndImageAcceptIsControl) {
    platform::RegisterStandardControls();
    for (const char* name : {"TLabel", "TImage"}) {
        const platform::ClassInfo* cls = platform::FindClass(name);
        ASSERT_NE(cls, nullptr);
        TComponent* c = cls->Create(FHost);
        const platform::PropertyInfo* p = platform::FindProperty(*cls, "IsControl");
        ASSERT_NE(p, nullptr) << name;
        p->Write(*c, true, {});
        EXPECT_EQ(p->Read(*c), platform::PropertyValue(true)) << name;
    }
}

// Windowless, they are registered under the windowless control class they derive from, and
// publish what every control publishes.
TEST_F(LabelImageTest, LabelAndImageAreGraphicControlsInTheRegistry) {
    platform::RegisterStandardControls();
    for (const char* name : {"TLabel", "TImage"}) {
        const platform::ClassInfo* cls = platform::FindClass(name);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->Parent, &TGraphicControl::StaticClassInfo()) << name;
        TComponent* c = cls->Create(FHost);
        EXPECT_NE(dynamic_cast<TGraphicControl*>(c), nullptr) << name;
        EXPECT_NE(platform::FindProperty(*cls, "Color"), nullptr) << name;
    }
}

} // namespace
