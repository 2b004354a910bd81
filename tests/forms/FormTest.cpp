/*
 * Drives forms, buttons and memos on a headless screen and checks layout, focus, closing, error
 * reports and the reading of descriptions. A test builds its controls, shows the form, feeds keys,
 * characters or mouse input to FScreen, and calls Run so that the message loop handles them before
 * it looks at the result. ShowModal runs a loop of its own and returns when the showing is over,
 * so the modal tests act from the application's idle event, through IdleScript. That event is
 * shared by the whole application and must be cleared before the variables its handler uses go
 * away. The last tests read descriptions from text and check the fields, values and error messages
 * that result.
 */
#include "FormsFixture.h"

#include "platform/forms/FormReader.h"
#include "platform/graphics/Exceptions.h"

using platform::MouseButtonId;

namespace {

// A focusable control that claims the arrow keys, as the trackbar does, and counts them.
class ArrowTaker : public TCustomControl {
  public:
    // Being a tab stop lets the control take the focus; several tests create it first so that it
    // holds the focus when the form opens.
    explicit ArrowTaker(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
    void KeyDown(std::uint16_t& key, TShiftState shift) override {
        // The arrow codes are consecutive (left, up, right, down), so this range takes exactly
        // those four keys.
        if (key >= VK_LEFT && key <= VK_DOWN) ++Arrows;
        TCustomControl::KeyDown(key, shift);
    }
    int Arrows = 0;

  protected:
    void WMGetDlgCode(TMessage& message) override {
        TCustomControl::WMGetDlgCode(message);
        // Replaces the inherited answer instead of adding to it, so arrows are all this control
        // claims: Tab, Enter, Escape and mnemonic characters are still handled by the form while
        // it has the focus.
        message.Result = DLGC_WANTARROWS;
    }
};

} // namespace

// Outer and client sizes differ by the frame: 435 - 427 = 8 across and 248 - 217 = 31 down for the
// sizeable one, 6 and 25 for the dialog one. Setting the client size must therefore move the outer
// size by the frame in use at that moment.
TEST_F(FormsTest, TheSizeableFrameLeavesTheClientAreaOfTheStoredLayout) {
    TForm* form = NewForm(435, 248);
    EXPECT_EQ(form->ClientWidth(), 427);
    EXPECT_EQ(form->ClientHeight(), 217);
    form->SetBorderStyle(bsDialog);
    form->SetClientWidth(298);
    form->SetClientHeight(246);
    EXPECT_EQ(form->Width(), 298 + 6);
    EXPECT_EQ(form->Height(), 246 + 25);
    form->Show();
    Run();
    // The window the screen made must agree with the sizes the form worked out before it had been
    // shown.
    const auto& window = FScreen->Window(form->WindowHandle());
    EXPECT_EQ(window.ClientWidth, 298);
    EXPECT_EQ(window.ClientHeight, 246);
    EXPECT_EQ(window.Left, 100);
}

// With a 1024 x 768 screen the left edge is 720 / 2 = 360, and the top is 497 / 2 = 248 in whole
// numbers.
TEST_F(FormsTest, AScreenCentredFormIsCentredOnTheScreenAtEachShowing) {
    TForm* form = NewForm(304, 271);
    form->SetPosition(poScreenCenter);
    form->Show();
    EXPECT_EQ(form->Left(), (1024 - 304) / 2);
    EXPECT_EQ(form->Top(), (768 - 271) / 2);
    form->Hide();
    // Moves the hidden form off centre, so that the second Show has to compute the place again and
    // cannot pass by leaving it alone.
    form->SetLeft(0);
    form->Show();
    EXPECT_EQ(form->Left(), (1024 - 304) / 2);
}

// Left alignment keeps a control's width and gives up its left, top and height: the second panel
// goes from 200, 30 to 55, 0, directly right of the first.
TEST_F(FormsTest, LeftAlignedControlsFillTheClientHeightAndFollowIt) {
    TForm* form = NewForm(435, 248);
    TPanel* first = Add<TPanel>(form, 0, 0, 55, 50);
    TPanel* second = Add<TPanel>(form, 200, 30, 55, 50);
    first->SetAlign(alLeft);
    second->SetAlign(alLeft);
    // Checked before Show: alignment takes effect as soon as it is set, with the client height of
    // 248 - 31 = 217.
    EXPECT_EQ(first->BoundsRect(), Rect(0, 0, 55, 217));
    EXPECT_EQ(second->BoundsRect(), Rect(55, 0, 110, 217));
    form->Show();
    Run();
    // The user's resize is given as a client size, so a height of 54 makes the form 54 + 31 = 85
    // high.
    FScreen->UserResize(form->WindowHandle(), 427, 54);
    Run();
    EXPECT_EQ(form->Height(), 54 + 31);
    EXPECT_EQ(first->Height(), 54);
    EXPECT_EQ(second->BoundsRect(), Rect(55, 0, 110, 54));
}

// Moving d to the front makes the order d, a, b, c, and the disabled b is passed over. From d,
// four Tabs reach a and c, wrap to d, and reach a again.
TEST_F(FormsTest, TabWalksTheEnabledTabStopsInTabOrderAndWraps) {
    TForm* form = NewForm();
    TButton* a = Add<TButton>(form, 8, 8, 75, 25);
    TButton* b = Add<TButton>(form, 8, 40, 75, 25);
    TButton* c = Add<TButton>(form, 8, 72, 75, 25);
    TButton* d = Add<TButton>(form, 8, 104, 75, 25);
    d->SetTabOrder(0); // d first, then a, b, c
    b->SetEnabled(false);
    form->Show();
    Run();
    EXPECT_EQ(Focused(form), d);
    std::vector<TWinControl*> seen;
    for (int i = 0; i < 4; ++i) {
        FScreen->PressKey(form->WindowHandle(), VK_TAB);
        // Each key is handled before the next one is sent, so that the focus after every single
        // step is recorded.
        Run();
        seen.push_back(Focused(form));
    }
    EXPECT_EQ(seen, (std::vector<TWinControl*>{a, c, d, a}));
    // Shift+Tab walks the other way, from a back to d.
    FScreen->PressKey(form->WindowHandle(), VK_TAB, platform::sbShiftKey);
    Run();
    EXPECT_EQ(Focused(form), d);
}

// The focus starts on a control that claims neither Enter nor Escape, so both keys reach the
// form's default and cancel buttons.
TEST_F(FormsTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
    TForm* form = NewForm();
    ArrowTaker* other = Add<ArrowTaker>(form, 8, 8, 50, 20);
    TButton* ok = Add<TButton>(form, 8, 40, 75, 25);
    TButton* cancel = Add<TButton>(form, 8, 72, 75, 25);
    TMemo* memo = Add<TMemo>(form, 100, 8, 100, 60);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    int okClicks = 0, cancelClicks = 0;
    ok->SetOnClick([&](TObject*) { ++okClicks; });
    cancel->SetOnClick([&](TObject*) { ++cancelClicks; });
    form->Show();
    Run();
    ASSERT_EQ(Focused(form), other);
    FScreen->PressKey(form->WindowHandle(), VK_RETURN);
    FScreen->PressKey(form->WindowHandle(), VK_ESCAPE);
    Run();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 1);

    // A control that asks for Enter and Escape keeps them.
    memo->SetFocus();
    FScreen->PressKey(form->WindowHandle(), VK_RETURN);
    FScreen->PressKey(form->WindowHandle(), VK_ESCAPE);
    Run();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 1);
}

// A mnemonic is the letter after the ampersand in a caption, matched without regard to case. Alt
// makes the difference when the focused control takes characters for itself.
TEST_F(FormsTest, AMnemonicClicksItsButtonWithOrWithoutAltUnlessTheFocusWantsCharacters) {
    TForm* form = NewForm();
    ArrowTaker* arrows = Add<ArrowTaker>(form, 8, 8, 50, 20);
    TButton* close = Add<TButton>(form, 8, 40, 75, 25);
    TButton* about = Add<TButton>(form, 8, 72, 75, 25);
    TMemo* memo = Add<TMemo>(form, 100, 8, 100, 60);
    close->SetCaption("&Close");
    about->SetCaption("About");
    int closeClicks = 0, aboutClicks = 0;
    close->SetOnClick([&](TObject*) { ++closeClicks; });
    about->SetOnClick([&](TObject*) { ++aboutClicks; });
    form->Show();
    Run();
    ASSERT_EQ(Focused(form), arrows);
    FScreen->TypeChar(form->WindowHandle(), U'c');
    FScreen->TypeChar(form->WindowHandle(), U'C', platform::sbAltKey);
    FScreen->TypeChar(form->WindowHandle(), U'a');
    Run();
    // Plain c and Alt+C count one click each; a does nothing, since the caption About marks no
    // letter.
    EXPECT_EQ(closeClicks, 2);
    EXPECT_EQ(aboutClicks, 0);

    // With the memo focused, a plain c is text for the memo, while Alt+c still goes to the button
    // and brings the count to 3.
    memo->SetFocus();
    FScreen->TypeChar(form->WindowHandle(), U'c');
    Run();
    EXPECT_EQ(closeClicks, 2) << "the memo takes plain characters";
    FScreen->TypeChar(form->WindowHandle(), U'c', platform::sbAltKey);
    Run();
    EXPECT_EQ(closeClicks, 3);
}

TEST_F(FormsTest, AControlThatWantsArrowsKeepsThemWhileTabStillMovesOn) {
    TForm* form = NewForm();
    ArrowTaker* taker = Add<ArrowTaker>(form, 8, 8, 50, 20);
    TButton* next = Add<TButton>(form, 8, 40, 75, 25);
    form->Show();
    Run();
    for (int key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        FScreen->PressKey(form->WindowHandle(), key);
    Run();
    // All four keys arrived at the control, and none of them also moved the focus.
    EXPECT_EQ(taker->Arrows, 4);
    EXPECT_EQ(Focused(form), taker);
    FScreen->PressKey(form->WindowHandle(), VK_TAB);
    Run();
    EXPECT_EQ(Focused(form), next);
    // A button does not want arrows: they move the focus like Tab.
    FScreen->PressKey(form->WindowHandle(), VK_RIGHT);
    Run();
    // The form has two tab stops and the focus was on the second, so Right wraps round to the
    // first.
    EXPECT_EQ(Focused(form), taker);
}

// Runs one step each time the message loop finds nothing to do; a bounded script, so that a
// modal loop that does not end fails the test instead of hanging it.
class IdleScript {
  public:
    // The handler holds this object's address, so the script must stay in place while it is set. A
    // second script would take over the event, which is why each one ends before the next is made.
    explicit IdleScript(std::vector<std::function<void()>> steps) : FSteps(std::move(steps)) {
        Application->SetOnIdle([this](TObject*, bool& done) {
            done = false; // the next step comes at the next idle moment, whatever happens
            // The index moves on before the step runs, so a step that throws, or that leads to
            // another idle moment, is not run twice. Once the steps are used up, 50 further idle
            // moments are let pass and the next one throws.
            if (FNext < FSteps.size())
                FSteps[FNext++]();
            else if (++FOverrun > 50)
                throw std::runtime_error("the modal loop did not end");
        });
    }
    // Takes the handler away before the steps it refers to are destroyed.
    ~IdleScript() { Application->SetOnIdle(nullptr); }
    // Counts the steps started, which shows how far the script came before the modal loop ended.
    std::size_t StepsRun() const { return FNext; }

  private:
    std::vector<std::function<void()>> FSteps;
    std::size_t FNext = 0;
    int FOverrun = 0;
};

// Sets up a shown main form with the focus on its ArrowTaker, and a dialog box that is built but
// left for each test to show.
class ModalTest : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        // The first form made through CreateForm becomes the main form, the one whose closing ends
        // the program.
        Application->CreateForm(FMain);
        FMain->SetBounds(100, 100, 435, 248);
        FTaker = Add<ArrowTaker>(FMain, 8, 8, 50, 20);
        FMainButton = Add<TButton>(FMain, 8, 40, 75, 25);
        FMainButton->SetOnClick([this](TObject*) { ++FMainClicks; });
        FMain->Show();
        Run();

        FBox = NewForm(200, 150);
        FBox->SetPosition(poScreenCenter);
        FBox->SetBorderStyle(bsDialog);
        // Made before the button, so the memo is first in tab order and receives the focus when
        // the box opens.
        FMemo = Add<TMemo>(FBox, 8, 8, 150, 60);
        FOk = Add<TButton>(FBox, 8, 80, 75, 25);
        // A click on a button with a result ends the modal showing, and ShowModal returns that
        // result.
        FOk->SetModalResult(mrOk);
    }
    TForm* FMain = nullptr;
    ArrowTaker* FTaker = nullptr;
    TButton* FMainButton = nullptr;
    int FMainClicks = 0;
    TForm* FBox = nullptr;
    TMemo* FMemo = nullptr;
    TButton* FOk = nullptr;
};

// The first step tries a click, a key and a close request on the main form; the second runs at a
// later idle moment and ends the showing properly.
TEST_F(ModalTest, TheOtherFormTakesNoInputUntilAButtonWithAResultEndsTheShowing) {
    TWinControl* focusInBox = nullptr;
    IdleScript script({
        [&] {
            focusInBox = FBox->ActiveControl();
            Click(FMain, FMainButton);
            FScreen->PressKey(FMain->WindowHandle(), VK_TAB);
            FScreen->RequestClose(FMain->WindowHandle());
        },
        [&] { Click(FBox, FOk); },
    });
    EXPECT_EQ(FBox->ShowModal(), mrOk);
    // Had the close request to the main form ended the showing, the second step would not have
    // run.
    EXPECT_EQ(script.StepsRun(), 2u);
    EXPECT_EQ(focusInBox, FMemo) << "the first control in tab order takes the focus";
    EXPECT_EQ(FMainClicks, 0);
    EXPECT_FALSE(FBox->Visible());
    EXPECT_TRUE(FMain->Visible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(platform::Desktop::Instance().ActiveForm(), FMain);
    EXPECT_EQ(FMain->ActiveControl(), FTaker) << "the focus comes back where it was";
    EXPECT_TRUE(FTaker->Focused());
    Click(FMain, FMainButton);
    Run();
    EXPECT_EQ(FMainClicks, 1) << "the main form takes input again";
}

// Three showings are ended by a close request, which counts as mrCancel, each leaving the focus on
// the button. The fourth checks that the box still opens afresh.
TEST_F(ModalTest, ClosingTheBoxEndsTheShowingAndItCanBeShownAgainAnyNumberOfTimes) {
    for (int showing = 0; showing < 3; ++showing) {
        IdleScript script({[&] {
            FOk->SetFocus(); // leave the box in another state than it opened in
            FScreen->RequestClose(FBox->WindowHandle());
        }});
        EXPECT_EQ(FBox->ShowModal(), mrCancel) << "showing " << showing;
        // Closing leaves the active control as it was; it goes back to the first one when the box
        // is next shown.
        EXPECT_EQ(FBox->ActiveControl(), FOk);
    }
    // Tab moves from the memo to the button. Space is sent one idle moment later, when the button
    // has the focus, and clicks it.
    IdleScript script({[&] {
                           EXPECT_EQ(FBox->ActiveControl(), FMemo);
                           FScreen->PressKey(FBox->WindowHandle(), VK_TAB);
                       },
                       [&] { FScreen->PressKey(FBox->WindowHandle(), VK_SPACE); }});
    EXPECT_EQ(FBox->ShowModal(), mrOk);
}

// The button is pressed and not released, so the control holds the mouse capture when the box
// opens. It must be told that the drag is over, or it would go on waiting for a release.
TEST_F(ModalTest, AModalShowingCancelsADragInTheOtherForm) {
    int releases = 0;
    TPoint releasedAt{};
    FTaker->SetOnMouseUp([&](TObject*, TMouseButton button, TShiftState, int x, int y) {
        if (button == mbLeft) ++releases, releasedAt = {x, y};
    });
    FScreen->MouseDown(FMain->WindowHandle(), MouseButtonId::Left, 10, 10);
    Run();
    ASSERT_EQ(platform::Desktop::Instance().CaptureControl(), FTaker);
    IdleScript script({[&] { Click(FBox, FOk); }});
    FBox->ShowModal();
    EXPECT_EQ(releases, 1);
    // The release comes with a point outside the control, which tells it apart from a real one at
    // 10, 10.
    EXPECT_EQ(releasedAt, (TPoint{-1, -1}));
    EXPECT_EQ(platform::Desktop::Instance().CaptureControl(), nullptr);
}

TEST_F(FormsTest, TheCloseKindBitmapButtonClosesItsFormOnceWithoutItsClickEvent) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    TForm* other = NewForm();
    TBitBtn* close = Add<TBitBtn>(other, 8, 8, 75, 25);
    close->SetKind(bkClose);
    EXPECT_EQ(close->Caption(), "&Close");
    // The button carries no modal result, so it closes the form by itself, and that works for a
    // form shown without ShowModal.
    EXPECT_EQ(close->ModalResult(), mrNone);
    int closes = 0, clicks = 0;
    other->SetOnClose([&](TObject*, TCloseAction&) { ++closes; });
    close->SetOnClick([&](TObject*) { ++clicks; });
    main->Show();
    other->Show();
    Run();
    Click(other, close);
    Run();
    // One close and no click event: the close kind acts in place of the handler. As this is not
    // the main form, the program goes on.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(FormsTest, ClosingTheMainFormEndsRun) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    EXPECT_NE(main->WindowHandle(), 0u) << "the main form's window is made at once";
    EXPECT_FALSE(FScreen->Window(main->WindowHandle()).Visible);
    TBitBtn* close = Add<TBitBtn>(main, 8, 8, 75, 25);
    close->SetKind(bkClose);
    int steps = 0;
    // Clicks the button at the first idle moment. If closing did not end Run, the handler would be
    // called again and terminate the application after 50 calls.
    Application->SetOnIdle([&](TObject*, bool& done) {
        done = false;
        if (++steps == 1)
            Click(main, close);
        else if (steps > 50)
            Application->Terminate(); // never hang
    });
    Application->Run();
    Application->SetOnIdle(nullptr);
    // Run returned before another idle moment came, so the click ended it and not the limit.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormsTest, TheSystemCloseKeystrokeClosesAFormAsItsTitleBarDoes) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    TForm* other = NewForm();
    Add<TButton>(other, 8, 8, 75, 25);
    main->Show();
    other->Show();
    Run();
    // Ctrl+Alt+F4 and plain F4 are tried first and must leave the form open.
    FScreen->PressKey(other->WindowHandle(), platform::VK_F4,
                      platform::sbAltKey | platform::sbCtrlKey);
    FScreen->PressKey(other->WindowHandle(), platform::VK_F4);
    Run();
    EXPECT_TRUE(other->Visible()) << "only Alt+F4 closes";
    FScreen->PressKey(other->WindowHandle(), platform::VK_F4, platform::sbAltKey);
    Run();
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(Application->Terminated());
    FScreen->PressKey(main->WindowHandle(), platform::VK_F4, platform::sbAltKey);
    Run();
    EXPECT_TRUE(Application->Terminated()) << "closing the main form ends the program";
}

TEST_F(FormsTest, AnExceptionInAClickHandlerIsReportedAndTheProgramGoesOn) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    TButton* button = Add<TButton>(main, 8, 8, 75, 25);
    int clicks = 0;
    button->SetOnClick([&](TObject*) {
        // Throws on the first click only, so that a second click can show the handler still
        // working.
        if (++clicks == 1) throw EInvalidOperation("The handler failed");
    });
    main->Show();
    Run();
    const std::size_t formsBefore = TForm::Forms().size();
    testing::internal::CaptureStderr();
    // Standard error is captured just around this click, so the comparison is with the exact text
    // reported for it.
    Click(main, button);
    Run();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "The handler failed\n");
    ASSERT_EQ(TForm::Forms().size(), formsBefore + 1) << "a message box";
    // A newly made form is added at the end of the list, so the last entry is the message box.
    TForm* box = TForm::Forms().back();
    EXPECT_TRUE(box->Visible());
    bool shown = false;
    for (int i = 0; i < box->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(box->Components(i)))
            shown = shown || label->Caption() == "The handler failed";
    EXPECT_TRUE(shown);
    // The message box is still open here; the click gets through, so the box does not block the
    // main form.
    Click(main, button);
    Run();
    EXPECT_EQ(clicks, 2);
}

namespace {

// Records its 3-D look each time a stored property is assigned, and each notification.
class Probe3D : public TCustomControl {
  public:
    explicit Probe3D(TComponent* owner) : TCustomControl(owner) {}
    const char* ClassName() const override { return "TProbe3D"; }
    // The static local registers the class once, on the first call. That call must come before a
    // description naming TProbe3D is read, as the reader finds classes by their registered name.
    static const platform::ClassInfo& StaticClassInfo() {
        static const platform::ClassInfo& info = platform::RegisterClass(
            {"TProbe3D",
             &TCustomControl::StaticClassInfo(),
             [](TComponent* owner) -> TComponent* { return Create<Probe3D>(owner); },
             {platform::IntegerProperty<Probe3D>("Marker", &Probe3D::Marker,
                                                 &Probe3D::SetMarker)}});
        return info;
    }
    // The value is of no interest: the getter returns 0 and the setter ignores its argument,
    // recording the look at the time of the call.
    int Marker() const { return 0; }
    void SetMarker(int) { Ctl3DWhileLoading.push_back(Ctl3D()); }
    std::vector<bool> Ctl3DWhileLoading;
    int Notifications = 0;

  protected:
    void CMCtl3DNotify(TMessage& message) override {
        TCustomControl::CMCtl3DNotify(message);
        ++Notifications;
    }
};

} // namespace

// The stored Marker is assigned twice, giving two records, both without the 3-D look. The form's
// look arrives after them, in a single notification.
TEST_F(FormsTest, AControlFollowsItsFormsThreeDLookOnceItsStoredPropertiesAreAssigned) {
    Probe3D::StaticClassInfo();
    TForm* form = Create<TForm>(Application);
    platform::ReadComponentText(*form, R"(object Form9: TForm
  object Probe: TProbe3D
    Marker = 1
    Marker = 2
  end
end
)",
                                "TEST");
    auto* probe = dynamic_cast<Probe3D*>(form->FindComponent("Probe"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Ctl3DWhileLoading, (std::vector<bool>{false, false}));
    EXPECT_TRUE(probe->Ctl3D());
    EXPECT_EQ(probe->Notifications, 1);

    // Made in code, it follows at once when placed on the form.
    Probe3D* placed = Create<Probe3D>(form);
    // Being owned by the form is not enough; the look comes with the parent.
    EXPECT_FALSE(placed->Ctl3D());
    placed->SetParent(form);
    EXPECT_TRUE(placed->Ctl3D());
    EXPECT_EQ(placed->Notifications, 1);
}

// A description read into a form made in code fills the fields it published, as a form class's
// own description does; a field that cannot be filled is an error at the line that shows why.
TEST_F(FormsTest, ReadingIntoAFormMadeInCodeFillsItsPublishedFieldsOrSaysWhichCannotBe) {
    const char* description = R"(object Mixer: TForm
  object RedBox: TPanel
    object OkButton: TButton
    end
  end
end
)";
    struct Case {
        const char* Field;
        bool AsButton; // else as a panel
        const char* Message;
    };
    // clang-format off
    const Case cases[] = {
        {"OkButton", true, ""},
        {"RedBox", false, ""},
        {"Missing", true, "Error reading mixer.dfm line 1: no component Missing for the field of TForm"},
        {"RedBox", true, "Error reading mixer.dfm line 2: RedBox is a TPanel, but TForm declares a TButton"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A fresh form for each case keeps the fields and components of earlier ones out of the
        // way.
        auto form = CreateOwned<TForm>(nullptr);
        TButton* button = nullptr;
        TPanel* panel = nullptr;
        if (c.AsButton)
            form->PublishField(c.Field, button);
        else
            form->PublishField(c.Field, panel);
        std::string error;
        try {
            platform::ReadComponentText(*form, description, "mixer.dfm");
        } catch (const EReadError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.Message) << c.Field;
        // The cases that expect an error end here, as no filled field is promised for them.
        if (*c.Message) continue;
        TComponent* filled = c.AsButton ? static_cast<TComponent*>(button) : panel;
        EXPECT_NE(filled, nullptr) << c.Field;
        // The field points at the very component the form finds by name, even for OkButton, which
        // is stored inside RedBox.
        EXPECT_EQ(filled, form->FindComponent(c.Field)) << c.Field;
    }
}

// Colours and integers may be written in hexadecimal, with the range checks of decimal ones.
TEST_F(FormsTest, HexadecimalValuesAreReadWhereverAnIntegerMayStand) {
    auto form = CreateOwned<TForm>(nullptr);
    platform::ReadComponentText(*form, R"(object Mixer: TForm
  Color = $0080FF
  Tag = -$10
  object RedBox: TPanel
    Color = $80000005
  end
end
)",
                                "mixer.dfm");
    EXPECT_EQ(form->Color(), 0x0080FFu);
    EXPECT_EQ(form->Tag(), -16);
    // This value is above the largest signed 32-bit integer, yet a colour accepts it.
    EXPECT_EQ(form->RequireComponent<TPanel>("RedBox").Color(), clWindow);

    auto other = CreateOwned<TForm>(nullptr);
    try {
        platform::ReadComponentText(*other, "object Mixer: TForm\n  Color = $100000000\nend\n",
                                    "mixer.dfm");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Error reading mixer.dfm line 2: Color: colour out of range");
    }
}
