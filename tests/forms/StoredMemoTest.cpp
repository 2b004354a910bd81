// A memo's scroll bars and lines as a description stores them.
#include "FormsFixture.h"

#include "platform/forms/FormReader.h"
#include "platform/graphics/Exceptions.h"

#include <string>
#include <vector>

namespace {

const char* const Description = R"(object Form1: TForm
  object Memo1: TMemo
    Left = 8
    Top = 8
    Width = 100
    Height = 80
    ScrollBars = ssBoth
    WordWrap = False
  end
end
)";

TForm* ReadForm(const std::string& text) {
    TForm* form = Create<TForm>(Application);
    // The text comes from the string; memo.dfm is the name that error messages quote.
    platform::ReadComponentText(*form, text, "memo.dfm");
    return form;
}

TEST_F(FormsTest, StoredScrollBarsAreReadAndWrittenBack) {
    TForm* form = ReadForm(Description);
    auto* memo = &form->RequireComponent<TMemo>("Memo1");
    EXPECT_EQ(memo->ScrollBars(), ssBoth);
    EXPECT_FALSE(memo->WordWrap());
    const std::string written = platform::WriteComponentText(*form);
    EXPECT_NE(written.find("ScrollBars = ssBoth"), std::string::npos) << written;
    memo->SetScrollBars(ssNone);
    EXPECT_EQ(platform::WriteComponentText(*form).find("ScrollBars"), std::string::npos)
        << "the default is not stored";
    Free(form);

    // The text was taken while the memo still had ssBoth, so the later ssNone is not in it; a
    // second writing must give the identical text.
    TForm* again = ReadForm(written);
    EXPECT_EQ(again->RequireComponent<TMemo>("Memo1").ScrollBars(), ssBoth);
    EXPECT_EQ(platform::WriteComponentText(*again), written);
}

TEST_F(FormsTest, AnUnknownScrollStyleIsAnErrorAtItsLine) {
    std::string text = Description;
    text.replace(text.find("ssBoth"), 6, "ssDiagonal");
    try {
        ReadForm(text);
        FAIL() << "read without an error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "Error reading memo.dfm line 7: ssDiagonal is not a member of ScrollBars");
    }
}

TEST_F(FormsTest, LinesInTheClassicSpellingAreReadAndWrittenBackAsLines) {
    TForm* form = ReadForm(R"(object Form1: TForm
  object Memo1: TMemo
    Lines.Strings = (
      'first'
      'second')
  end
end
)");
    EXPECT_EQ(form->RequireComponent<TMemo>("Memo1").Lines(),
              (std::vector<std::string>{"first", "second"}));
    const std::string written = platform::WriteComponentText(*form);
    // The match covers the indent too: four spaces before the name, eight before each string,
    // though the input used six.
    EXPECT_NE(written.find("    Lines = (\n        'first'\n        'second')\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.find("Strings"), std::string::npos) << written;
}

} // namespace
