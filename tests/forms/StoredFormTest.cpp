// A form's own published properties and events as a description sets them: read into a form made
// in code that publishes the handlers the description names.
#include "FormsFixture.h"

#include "platform/forms/FormReader.h"

#include <string>
#include <vector>

namespace {

class StoredFormTest : public FormsTest {
  protected:
    // A form made in code that publishes a handler for each of its events, each of which adds
    // its event's name to FCalls; then a description of the form with `properties` is read into
    // it.
    TForm* ReadForm(const std::string& properties) {
        TForm* form = Create<TForm>(Application);
        auto log = [this](const char* event) {
            return TNotifyEvent([this, event](TObject*) { FCalls.emplace_back(event); });
        };
        form->PublishMethod("FormShow", log("OnShow"));
        form->PublishMethod("FormHide", log("OnHide"));
        form->PublishMethod("FormClose", TCloseEvent([this](TObject*, TCloseAction& action) {
                                FCalls.emplace_back("OnClose");
                                action = FCloseAction;
                            }));
        form->PublishMethod("FormCloseQuery", TCloseQueryEvent([this](TObject*, bool& canClose) {
                                FCalls.emplace_back("OnCloseQuery");
                                canClose = FCanClose;
                            }));
        const std::string name = "Form" + std::to_string(++FForms);
        platform::ReadComponentText(*form, "object " + name + ": TForm\n" + properties + "end\n",
                                    "form.dfm");
        return form;
    }
    std::vector<std::string> FCalls;
    TCloseAction FCloseAction = caHide;
    bool FCanClose = true;

  private:
    int FForms = 0;
};

} // namespace

// Visible = True in a description shows the form once the program handles messages; a program
// that shows the form modally first takes over that showing instead of being refused.
TEST_F(StoredFormTest, AStoredVisibleShowsTheFormOnceLoadedUnlessTheProgramShowsItFirst) {
    const char* description = "  Visible = True\n  OnShow = FormShow\n";
    TForm* shownLater = ReadForm(description);
    EXPECT_FALSE(shownLater->Visible()) << "not while it is being made";
    EXPECT_TRUE(shownLater->ShownOrToBeShown());
    Run();
    EXPECT_TRUE(shownLater->Visible());
    EXPECT_TRUE(FScreen->Window(shownLater->WindowHandle()).Visible);
    EXPECT_EQ(FCalls, std::vector<std::string>{"OnShow"});

    FCalls.clear();
    TForm* modal = ReadForm(description);
    Application->SetOnIdle([&](TObject*, bool&) { modal->SetModalResult(mrOk); });
    EXPECT_EQ(modal->ShowModal(), mrOk);
    Application->SetOnIdle(nullptr);
    EXPECT_EQ(FCalls, std::vector<std::string>{"OnShow"});
    Run();
    EXPECT_FALSE(modal->Visible()) << "the stored showing was taken over by the modal one";

    TForm* hidden = ReadForm(description);
    hidden->Hide();
    Run();
    EXPECT_FALSE(hidden->Visible());
}

TEST_F(StoredFormTest, ANewFormStoresNoVisibleAndAStoredOneIsWrittenBack) {
    auto fresh = CreateOwned<TForm>(nullptr);
    fresh->SetName("Fresh");
    EXPECT_EQ(platform::WriteComponentText(*fresh).find("Visible"), std::string::npos);
    TForm* stored = ReadForm("  Visible = True\n");
    EXPECT_NE(platform::WriteComponentText(*stored).find("Visible = True"), std::string::npos);
}

// The close events a description names are bound: the query can refuse, the action decides.
TEST_F(StoredFormTest, StoredCloseEventsAreBoundAndDecideTheClosing) {
    struct Case {
        bool CanClose;
        TCloseAction Action;
        std::vector<std::string> Calls;
        bool VisibleAfter;
    };
    const Case cases[] = {
        {false, caHide, {"OnCloseQuery"}, true},
        {true, caNone, {"OnCloseQuery", "OnClose"}, true},
        {true, caHide, {"OnCloseQuery", "OnClose", "OnHide"}, false},
    };
    for (const Case& c : cases) {
        TForm* form = ReadForm(
            "  OnClose = FormClose\n  OnCloseQuery = FormCloseQuery\n  OnHide = FormHide\n");
        form->Show();
        Run();
        FCalls.clear();
        FCanClose = c.CanClose;
        FCloseAction = c.Action;
        FScreen->RequestClose(form->WindowHandle());
        Run();
        EXPECT_EQ(FCalls, c.Calls) << c.CanClose << c.Action;
        EXPECT_EQ(form->Visible(), c.VisibleAfter) << c.CanClose << c.Action;
        EXPECT_NE(platform::WriteComponentText(*form).find("OnCloseQuery = FormCloseQuery"),
                  std::string::npos);
    }

    TForm* freed = ReadForm("  OnClose = FormClose\n");
    const auto alive = freed->AliveFlag();
    freed->Show();
    FCloseAction = caFree;
    freed->Close();
    EXPECT_TRUE(*alive) << "not inside the closing";
    EXPECT_FALSE(freed->Visible());
    Run();
    EXPECT_FALSE(*alive);
}
