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

// Places labels and images on a form, then checks their bounds and the pixels they draw. Text is
// compared by shape: Ink turns an area into letters, so a wrapped or shifted caption can be
// matched against a plain label drawn elsewhere on the same form. The image tests take real stored
// bytes from the About box's description through AboutPicture and write them by property name
// through the registry, which also serves to check refusals. Tests that look at pixels call Show
// before reading them.
class LabelImageTest : public StdControlsTest {};

TEST_F(LabelImageTest, AutoSizedLabelTakesTheSizeOfItsText) {
    TLabel* label = Add<TLabel>(8, 8, 10, 10);
    label->SetCaption("Version 1.0");
    EXPECT_EQ(label->Width(), 53);
    EXPECT_EQ(label->Height(), 13);

    label->SetCaption("&Version 1.0"); // the marker takes no room
    EXPECT_EQ(label->Width(), 53);
    // A changed font alone makes the label measure itself again; the caption is not set a second
    // time.
    label->Font().SetHeight(-22);
    EXPECT_GT(label->Width(), 53);
    EXPECT_GT(label->Height(), 13);

    // AutoSize goes off first so that the 5 by 5 bounds hold; the longer caption then leaves the
    // width alone.
    label->SetAutoSize(false);
    label->SetBounds(8, 8, 5, 5);
    label->SetCaption("A longer caption");
    EXPECT_EQ(label->Width(), 5);
}

TEST_F(LabelImageTest, LoadedLabelSizesItselfOnceItsStoredPropertiesAreIn) {
    // As the About box stores its version label: bounds first, then the caption.
    TLabel* label = Create<TLabel>(FHost);
    // From here until Loaded the label keeps the bounds it is given, however its caption changes.
    label->BeginLoading();
    label->SetParent(FHost);
    label->SetBounds(88, 40, 1, 1);
    label->SetCaption("Version 1.0");
    EXPECT_EQ(label->Width(), 1) << "not while loading";
    // Loaded makes up for the sizing held back so far: the width goes from 1 to 53 while Left
    // stays at 88.
    label->Loaded();
    EXPECT_EQ(label->Width(), 53);
    EXPECT_EQ(label->Height(), 13);
    EXPECT_EQ(label->Left(), 88);
}

TEST_F(LabelImageTest, RightJustifiedAutoSizedLabelKeepsItsRightEdge) {
    TLabel* label = Add<TLabel>(100, 8, 10, 10);
    label->SetAlignment(taRightJustify);
    label->SetCaption("Version 1.0");
    // The label starts at 100 with width 10, so its right edge is 110. This caption is 53 wide,
    // which puts Left at 57.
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
            // Letters have hard edges: a pixel blended from text and background colour would be
            // counted in other and fail the test.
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

// Without Transparent the label is filled with its Color (the parent's while ParentColor); with
// it the parent shows through around the letters.
TEST_F(LabelImageTest, AnOpaqueLabelFillsItsColourATransparentOneLetsTheParentShow) {
    struct Case {
        bool Transparent;
        bool OwnColor; // Color clYellow, else the parent's
        TColor Background;
    };
    // The last case has both settings at once: Transparent wins and the label's own yellow is not
    // drawn.
    const Case cases[] = {
        {false, true, clYellow},
        {false, false, clTeal},
        {true, true, clTeal},
    };
    FHost->SetColor(clTeal);
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Transparent) + std::to_string(c.OwnColor));
        TLabel* label = Add<TLabel>(10, 10, 10, 10);
        label->SetCaption("Version 1.0");
        label->SetTransparent(c.Transparent);
        if (c.OwnColor) label->SetColor(clYellow);
        Run();
        int ink = 0, background = 0, other = 0;
        for (int y = 10; y < 10 + label->Height(); ++y)
            for (int x = 10; x < 10 + label->Width(); ++x) {
                const Pixel p = Pixels().At(x, y);
                // Each comparison adds 0 or 1, so the three counters sort the pixels of the label
                // into text, expected background and anything else.
                ink += p == ColorToPixel(clWindowText);
                background += p == ColorToPixel(c.Background);
                other += p != ColorToPixel(clWindowText) && p != ColorToPixel(c.Background);
            }
        EXPECT_GT(ink, 20);
        EXPECT_GT(background, 100);
        EXPECT_EQ(other, 0);
        // The next label takes the same place, so this one has to go first.
        Free(label);
    }
}

// The ink of the label's area as letters: K for the text colour, . for anything else.
pixelart::Picture Ink(const platform::Surface& pixels, const TRect& area) {
    // The result holds no positions, so areas from different places compare equal when their
    // letters match. An area of no height gives an empty picture.
    pixelart::Picture ink;
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::string row;
        for (int x = area.Left; x < area.Right; ++x)
            row += pixels.At(x, y) == ColorToPixel(clWindowText) ? 'K' : '.';
        ink.push_back(row);
    }
    return ink;
}

// Layout moves the text block down by the height it leaves, all of it or half; a wrapped caption
// draws each row as a label of that row alone draws it, one text height below the last.
TEST_F(LabelImageTest, LayoutPlacesTheTextAndWordWrapBreaksItIntoRows) {
    // These two labels are the patterns: their drawn rows are compared below with the placed and
    // the wrapped texts.
    TLabel* single = Add<TLabel>(0, 0, 10, 10);
    single->SetCaption("one");
    TLabel* second = Add<TLabel>(0, 20, 10, 10);
    second->SetCaption("two");
    const int rowHeight = single->Height();
    struct Case {
        TTextLayout Layout;
        int Top; // of the text within the label's 40 pixels
    };
    // With a row 13 pixels high, the 40-pixel label leaves 27: the text starts at 0, at 13 (27 / 2
    // rounded down) or at 27.
    const Case cases[] = {{tlTop, 0}, {tlCenter, (40 - rowHeight) / 2}, {tlBottom, 40 - rowHeight}};
    std::vector<TLabel*> placed;
    for (int i = 0; i < 3; ++i) {
        TLabel* label = Add<TLabel>(60 + 40 * i, 0, 10, 10);
        // Otherwise the label would shrink to its text and leave no room for Layout to share out.
        label->SetAutoSize(false);
        label->SetBounds(60 + 40 * i, 0, 30, 40);
        label->SetCaption("one");
        label->SetLayout(cases[i].Layout);
        placed.push_back(label);
    }
    TLabel* wrapped = Add<TLabel>(0, 60, 10, 10);
    wrapped->SetWordWrap(true);
    // The width has room for "one" and 4 pixels more, too little for "one two", so the caption
    // breaks at the space. With WordWrap on, automatic sizing keeps this width and changes only
    // the height, which is why 10 can be given here.
    wrapped->SetBounds(0, 60, single->Width() + 4, 10);
    wrapped->SetCaption("one two");
    EXPECT_EQ(wrapped->Width(), single->Width() + 4);
    EXPECT_EQ(wrapped->Height(), 2 * rowHeight) << "the height takes both rows";
    Show();

    const TRect one = Bounds(0, 0, single->Width(), rowHeight);
    const TRect two = Bounds(0, 20, second->Width(), rowHeight);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Ink(Pixels(), Bounds(60 + 40 * i, cases[i].Top, one.Width(), rowHeight)),
                  Ink(Pixels(), one));
        // The strips above and below the text must hold no ink. For tlTop the upper strip has no
        // height and the loop over its rows does nothing.
        const TRect outside[] = {
            Bounds(60 + 40 * i, 0, 30, cases[i].Top),
            Bounds(60 + 40 * i, cases[i].Top + rowHeight, 30, 40 - cases[i].Top - rowHeight)};
        for (const TRect& r : outside)
            for (const std::string& row : Ink(Pixels(), r))
                EXPECT_EQ(row.find('K'), std::string::npos);
    }
    EXPECT_EQ(Ink(Pixels(), Bounds(0, 60, one.Width(), rowHeight)), Ink(Pixels(), one));
    // The second row starts at the left edge, without the space at which the line was broken.
    EXPECT_EQ(Ink(Pixels(), Bounds(0, 60 + rowHeight, two.Width(), rowHeight)), Ink(Pixels(), two));

    // A new width breaks the text again, and the height falls back to one row.
    wrapped->SetWidth(200);
    EXPECT_EQ(wrapped->Height(), rowHeight) << "wide enough for one row again";
}

// Alt and the mnemonic focus the label's FocusControl, as long as it lives and can take the
// focus; without one the letter goes on to whatever else has it.
TEST_F(LabelImageTest, TheMnemonicFocusesTheFocusControl) {
    TLabel* label = Add<TLabel>(8, 8, 10, 10);
    label->SetCaption("&Name");
    TMemo* memo = Add<TMemo>(8, 30, 80, 40);
    TButton* button = Add<TButton>(100, 30, 75, 25);
    Show();
    // The button holds the focus before each attempt, so a mnemonic that does nothing shows as the
    // focus staying there.
    button->SetFocus();
    TypeChar(U'n', platform::sbAltKey);
    EXPECT_TRUE(button->Focused()) << "no FocusControl yet";

    label->SetFocusControl(memo);
    TypeChar(U'n', platform::sbAltKey);
    EXPECT_TRUE(memo->Focused());
    EXPECT_EQ(memo->Text(), "") << "the letter is not typed";

    button->SetFocus();
    memo->SetEnabled(false);
    TypeChar(U'n', platform::sbAltKey);
    EXPECT_TRUE(button->Focused()) << "a disabled control is not focused";

    // The label has to forget a control that is destroyed, or the next mnemonic would reach for a
    // dead one.
    Free(memo);
    EXPECT_EQ(label->FocusControl(), nullptr);
    TypeChar(U'n', platform::sbAltKey);
    EXPECT_TRUE(button->Focused());
}

TEST_F(LabelImageTest, ImageShowsItsPictureAtTheCornerCentredOrStretched) {
    // Four different colours in a 2 by 2 picture make any shift, flip or scaling visible.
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
    // Centring leaves (4 - 2) / 2 = 1 pixel on each side; the host's teal shows around the
    // picture.
    centred->SetCenter(true);
    stretched->SetStretch(true);
    // At 4 by 2 only the width doubles: the two directions are scaled independently.
    squeezed->SetStretch(true);
    Show();
    EXPECT_TRUE(Looks(*plain, {"RBTT", "LYTT", "TTTT", "TTTT"}));
    EXPECT_TRUE(Looks(*centred, {"TTTT", "TRBT", "TLYT", "TTTT"}));
    EXPECT_TRUE(Looks(*stretched, {"RRBB", "RRBB", "LLYY", "LLYY"}));
    EXPECT_TRUE(Looks(*squeezed, {"RRBB", "LLYY"}));
}

// The bytes of the About box's stored picture, read from its description.
std::vector<std::uint8_t> AboutPicture() {
    // The file is read from the source tree at run time. If it cannot be opened the text is empty
    // and so is the result, which the size check in StoredPictureDataFillsTheStretchedImage
    // reports.
    std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/resources/TAboutBox.dfm");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const auto open = s.find('{', s.find("Picture.Data"));
    const auto close = s.find('}', open);
    std::vector<std::uint8_t> bytes;
    std::string digits;
    // Keeps only the hex digits between the braces, so line breaks and indentation fall away. The
    // loop below then joins them in pairs: "1F" becomes the byte 31.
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
    // The expectation is made by the same canvas scaling, so the test checks that the whole
    // picture covers the whole control, not how single pixels are chosen.
    expected.Canvas().CopyRect({0, 0, 65, 57}, image->Picture().Canvas(), {0, 0, 32, 32});
    // Mismatches are counted, so a failure gives one number and not up to 65 * 57 = 3705 messages.
    int wrong = 0;
    for (int y = 0; y < 57; ++y)
        for (int x = 0; x < 65; ++x)
            wrong += Pixels().At(8 + x, 8 + y) != expected.Surface().At(x, y);
    EXPECT_EQ(wrong, 0);
    const auto& source = image->Picture().Surface();
    // Written back, the data decodes to the same picture.
    const auto stored = std::get<std::vector<std::uint8_t>>(
        platform::FindProperty(*cls, "Picture.Data")->Read(*image));
    // Decoded pixels are compared, not bytes, so the data written back may be laid out
    // differently.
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
    // A valid picture goes in first, so that each refused write has something to leave untouched.
    data->Write(*image, good, {});

    auto truncated = good;
    truncated.resize(100);
    auto wrongSignature = good;
    wrongSignature[0] = 'X';
    // Three ways to be wrong: far too short, a good start cut off after 100 bytes, and full length
    // with a false first byte.
    const std::vector<std::vector<std::uint8_t>> bad{{1, 2, 3}, truncated, wrongSignature};
    for (const auto& bytes : bad) {
        try {
            data->Write(*image, bytes, {});
            // Records the failure without leaving the test, so the remaining bad inputs are still
            // tried.
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr("Picture.Data"));
        }
        EXPECT_EQ(image->Picture().Width(), 32) << "the picture stays as it was";
    }
    // A value of the wrong type is refused with the same kind of exception as bad bytes.
    EXPECT_THROW(data->Write(*image, std::string("not binary"), {}), std::invalid_argument);
    // No bytes at all is not an error but means no picture, and the property then reports that it
    // has nothing to store.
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
        // The flag has to be kept and read back, not merely accepted.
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
        // Addresses are compared, so the registry must refer to the one StaticClassInfo object and
        // not to a copy.
        EXPECT_EQ(cls->Parent, &TGraphicControl::StaticClassInfo()) << name;
        TComponent* c = cls->Create(FHost);
        EXPECT_NE(dynamic_cast<TGraphicControl*>(c), nullptr) << name;
        EXPECT_NE(platform::FindProperty(*cls, "Color"), nullptr) << name;
    }
}

} // namespace
