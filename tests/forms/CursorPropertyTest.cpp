// Cursor properties in form descriptions: read by name or by number, written back by name
// where the number has one; the program's override through the application.
#include "FormsFixture.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/Exceptions.h"

using platform::CursorShape;

namespace {

// Each case goes from text to a live panel and back to text, so reading and writing are checked
// against the same value.
TEST_F(FormsTest, CursorsAreReadByNameOrNumberAndWrittenByNameWhereTheyHaveOne) {
    struct Case {
        const char* Stored;
        TCursor Read;
        const char* Written; // "" when the default is not stored
    };
    // Names match in any case and come back in their own spelling: CRIBEAM is written as crIBeam.
    // A number that has a name comes back as that name, so -22 is written as crSizeAll.
    const Case cases[] = {
        {"crHandPoint", crHandPoint, "crHandPoint"},
        {"CRIBEAM", crIBeam, "crIBeam"},
        {"-22", crSizeAll, "crSizeAll"},
        {"5", 5, "5"}, // an application's own cursor has no name
        {"crDefault", crDefault, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        TForm* form = Create<TForm>(Application);
        platform::ReadComponentText(*form,
                                    std::string("object Form9: TForm\n  object Panel1: TPanel\n"
                                                "    Cursor = ") +
                                        c.Stored + "\n    DragCursor = crNoDrop\n  end\nend\n",
                                    "TEST");
        auto* panel = dynamic_cast<TPanel*>(form->FindComponent("Panel1"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Cursor(), c.Read);
        EXPECT_EQ(panel->DragCursor(), crNoDrop);
        const std::string written = platform::WriteComponentText(*form);
        // The leading space in " Cursor =" matters: without it the DragCursor line, which is
        // always there, would match and the crDefault case would fail.
        if (*c.Written)
            EXPECT_NE(written.find(std::string("Cursor = ") + c.Written + "\n"), std::string::npos)
                << written;
        else
            EXPECT_EQ(written.find(" Cursor ="), std::string::npos) << written;
        EXPECT_NE(written.find("DragCursor = crNoDrop\n"), std::string::npos) << written;
        Free(form);
    }
}

TEST_F(FormsTest, AnUnknownCursorNameIsAClearErrorNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"crHand", "Error reading TEST line 3: Cursor: unknown name crHand"},
        {"'crHandPoint'",
         "Error reading TEST line 3: Cursor needs a name or a number, not a string"},
        {"40000", "Error reading TEST line 3: value 40000 is out of range for Cursor"},
    };
    for (const auto& [stored, error] : cases) {
        SCOPED_TRACE(stored);
        TForm* form = Create<TForm>(Application);
        // The whole message is compared, so the exception is caught here rather than only expected
        // by type.
        try {
            platform::ReadComponentText(*form,
                                        std::string("object Form9: TForm\n  object Panel1: TPanel\n"
                                                    "    Cursor = ") +
                                            stored + "\n  end\nend\n",
                                        "TEST");
            // A non-fatal failure, so the form is still freed and the remaining cases run.
            ADD_FAILURE() << "read";
        } catch (const EReadError& e) {
            EXPECT_EQ(std::string(e.what()), error);
        }
        Free(form);
    }
}

TEST_F(FormsTest, TheApplicationsCursorShowsOverEveryWindowUntilItIsSetBackToDefault) {
    TForm* form = NewForm(200, 100);
    TPanel* panel = Add<TPanel>(form, 10, 10, 50, 50);
    panel->SetCursor(crHandPoint);
    form->Show();
    Run();
    // The screen takes the pointer in window coordinates, so the panel's own (5, 5) is converted
    // first.
    const TPoint p = panel->ClientToWindow({5, 5});
    FScreen->MouseMove(form->WindowHandle(), p.X, p.Y);
    Run();
    EXPECT_EQ(FScreen->Cursor(), CursorShape::HandPoint);
    // Neither a mouse move nor Run() follows, so the override has to reach the screen within the
    // call itself.
    Application->SetCursor(crHourGlass);
    EXPECT_EQ(Application->Cursor(), crHourGlass);
    EXPECT_EQ(FScreen->Cursor(), CursorShape::HourGlass);
    // The pointer still rests on the panel, so lifting the override brings back the panel's hand
    // at once.
    Application->SetCursor(crDefault);
    EXPECT_EQ(FScreen->Cursor(), CursorShape::HandPoint);
}

} // namespace
