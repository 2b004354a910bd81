// A form's own published properties and events as a description sets them: read into a form made
// in code that publishes the handlers the description names.
#include "FormsFixture.h"

#include "platform/forms/FormReader.h"
#include "platform/graphics/Exceptions.h"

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
        form->PublishMethod("FormActivate", log("OnActivate"));
        form->PublishMethod("FormDeactivate", log("OnDeactivate"));
        form->PublishMethod("FormResize", log("OnResize"));
        form->PublishMethod("FormDestroy", log("OnDestroy"));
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

// With KeyPreview the form's key events come before the focused control's, and a key the form
// sets to 0 goes no further; without it the form sees nothing of its controls' keys.
TEST_F(StoredFormTest, KeyPreviewShowsTheFormEachKeyFirst) {
    struct Case {
        bool Preview;
        bool FormTakes; // the form's handlers set the key to 0
        std::vector<std::string> Calls;
    };
    const Case cases[] = {
        {false, false, {"memo down", "memo press", "memo up"}},
        {true, false, {"form down", "memo down", "form press", "memo press", "form up", "memo up"}},
        {true, true, {"form down", "form press", "form up"}},
    };
    for (const Case& c : cases) {
        TForm* form = ReadForm(c.Preview ? "  KeyPreview = True\n" : "");
        TMemo* memo = Add<TMemo>(form, 8, 8, 100, 50);
        form->SetOnKeyDown([&](TObject*, std::uint16_t& key, TShiftState) {
            FCalls.emplace_back("form down");
            if (c.FormTakes) key = 0;
        });
        form->SetOnKeyPress([&](TObject*, char32_t& key) {
            FCalls.emplace_back("form press");
            if (c.FormTakes) key = 0;
        });
        form->SetOnKeyUp([&](TObject*, std::uint16_t& key, TShiftState) {
            FCalls.emplace_back("form up");
            if (c.FormTakes) key = 0;
        });
        memo->SetOnKeyDown(
            [&](TObject*, std::uint16_t&, TShiftState) { FCalls.emplace_back("memo down"); });
        memo->SetOnKeyPress([&](TObject*, char32_t&) { FCalls.emplace_back("memo press"); });
        memo->SetOnKeyUp(
            [&](TObject*, std::uint16_t&, TShiftState) { FCalls.emplace_back("memo up"); });
        form->Show();
        Run();
        FCalls.clear();
        FScreen->KeyDown(form->WindowHandle(), 'A');
        FScreen->TypeChar(form->WindowHandle(), U'a');
        FScreen->KeyUp(form->WindowHandle(), 'A');
        Run();
        EXPECT_EQ(FCalls, c.Calls) << c.Preview << c.FormTakes;
        EXPECT_EQ(memo->Text(), c.FormTakes ? "" : "a") << c.Preview << c.FormTakes;
        Free(form);
    }
}

// ActiveControl names the control that takes the focus when the form is shown, modally too; it
// may name a control stored after it, and is written back by name.
TEST_F(StoredFormTest, AStoredActiveControlIsFocusedAtEachShowing) {
    TForm* form = ReadForm(R"(  ActiveControl = Second
  object First: TButton
  end
  object Second: TButton
    Top = 40
  end
)");
    auto* second = form->FindComponent<TButton>("Second");
    EXPECT_NE(platform::WriteComponentText(*form).find("ActiveControl = Second"),
              std::string::npos);
    form->Show();
    Run();
    EXPECT_TRUE(second->Focused());
    form->Hide();
    TWinControl* focusedModally = nullptr;
    Application->SetOnIdle([&](TObject*, bool&) {
        focusedModally = form->ActiveControl();
        form->Close();
    });
    form->ShowModal();
    Application->SetOnIdle(nullptr);
    EXPECT_EQ(focusedModally, second);

    Free(second);
    EXPECT_EQ(form->FocusedOrFirst(), nullptr) << "a freed control is forgotten";
    EXPECT_EQ(platform::WriteComponentText(*form).find("ActiveControl"), std::string::npos);
}

TEST_F(StoredFormTest, AnActiveControlThatIsNoControlOfTheFormIsAnErrorAtItsLine) {
    struct Case {
        const char* Value;
        const char* Message;
    };
    const Case cases[] = {
        {"Nowhere", "Error reading form.dfm line 2: ActiveControl names Nowhere, which Form1 "
                    "does not hold"},
        {"Caption1", "Error reading form.dfm line 2: ActiveControl names Caption1, a TLabel, not "
                     "a TWinControl"},
        {"'Caption1'", "Error reading form.dfm line 2: ActiveControl needs a component name, "
                       "not a string"},
    };
    for (const Case& c : cases) {
        std::string error;
        try {
            ReadForm(std::string("  ActiveControl = ") + c.Value +
                     "\n  object Caption1: TLabel\n  end\n");
        } catch (const EReadError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.Message) << c.Value;
    }
}

// OnActivate and OnDeactivate follow the active window; OnResize the client area's size, from
// the program or the user (and the window's first size), and not a move; OnDestroy comes as the
// form is freed.
TEST_F(StoredFormTest, StoredWindowEventsFollowTheWindow) {
    const char* events = "  OnActivate = FormActivate\n  OnDeactivate = FormDeactivate\n"
                         "  OnResize = FormResize\n  OnDestroy = FormDestroy\n";
    TForm* first = ReadForm(events);
    first->Show();
    Run();
    // Its window's first size counts as a resize.
    EXPECT_EQ(FCalls, (std::vector<std::string>{"OnResize", "OnActivate"}));
    FCalls.clear();
    TForm* second = NewForm();
    second->Show();
    Run();
    EXPECT_EQ(FCalls, std::vector<std::string>{"OnDeactivate"});

    FCalls.clear();
    FScreen->UserResize(first->WindowHandle(), 300, 200);
    Run();
    first->SetClientWidth(250);
    first->SetLeft(first->Left() + 10);
    FScreen->UserMove(first->WindowHandle(), 5, 5);
    Run();
    EXPECT_EQ(FCalls, (std::vector<std::string>{"OnResize", "OnResize"}));

    FCalls.clear();
    Free(first);
    EXPECT_EQ(FCalls, std::vector<std::string>{"OnDestroy"});
}
