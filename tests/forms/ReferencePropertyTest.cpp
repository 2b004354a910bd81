// A property that refers to another component of the form: read by name once the whole
// description is read, written by name, and cleared when the component it names is freed.
#include "FormsFixture.h"
#include "platform/forms/FormReader.h"

namespace {

// Two components of the test's own: a note, and a link that refers to one.
class TNote : public TComponent {
  protected:
    // Inherited constructors keep the access they have in TComponent, whatever section the using
    // stands in. This friend declaration lets Create reach the protected members here.
    template <class C, class... A> friend C* Create(A&&...);
    using TComponent::TComponent;

  public:
    const char* ClassName() const override { return "TNote"; }
    static const platform::ClassInfo& StaticClassInfo() {
        // The static local registers the class once, on the first call. Evaluating the Parent
        // initializer obtains TComponent's info before this class is registered.
        static const platform::ClassInfo& info = platform::RegisterClass(
            {.Name = "TNote",
             .Parent = &TComponent::StaticClassInfo(),
             .Create = [](TComponent* owner) -> TComponent* { return Create<TNote>(owner); },
             .Properties = {}});
        return info;
    }
};

// SetNote and Notification together keep one rule: FNote is either null or a note asked to tell
// this link when it is freed.
class TNoteLink : public TComponent {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    using TComponent::TComponent;
    void Notification(TComponent* component, TOperation operation) override {
        // Both tests matter: a notice about some other component, or for another operation, must
        // leave the reference alone.
        if (operation == opRemove && component == FNote) FNote = nullptr;
        TComponent::Notification(component, operation);
    }

  public:
    const char* ClassName() const override { return "TNoteLink"; }
    static const platform::ClassInfo& StaticClassInfo() {
        static const platform::ClassInfo& info = platform::RegisterClass(
            {.Name = "TNoteLink",
             .Parent = &TComponent::StaticClassInfo(),
             .Create = [](TComponent* owner) -> TComponent* { return Create<TNoteLink>(owner); },
             .Properties = {platform::ComponentProperty<TNoteLink, TNote>("Note", &TNoteLink::Note,
                                                                          &TNoteLink::SetNote)}});
        return info;
    }
    TNote* Note() const { return FNote; }
    void SetNote(TNote* note) {
        // The old note must be released before FNote is overwritten, or it would go on notifying a
        // link that has moved on. Null is accepted on either side, and setting the same note again
        // ends with the link registered.
        if (FNote) FNote->RemoveFreeNotification(this);
        FNote = note;
        if (FNote) FNote->FreeNotification(this);
    }

  private:
    TNote* FNote = nullptr;
};

class ReferencePropertyTest : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        // Descriptions give classes as text, so both must be registered before a test reads one.
        // Later calls just return the same info.
        TNote::StaticClassInfo();
        TNoteLink::StaticClassInfo();
    }
    TForm* Read(const std::string& inside) {
        TForm* form = Create<TForm>(Application);
        platform::ReadComponentText(*form, "object Form9: TForm\n" + inside + "end\n", "TEST");
        return form;
    }
};

TEST_F(ReferencePropertyTest, ANameResolvesToTheComponentWhereverItIsStored) {
    const struct {
        const char* Name;
        const char* Inside;
    } cases[] = {
        {"named before the note is read",
         "  object Link1: TNoteLink\n    Note = Note1\n  end\n  object Note1: TNote\n  end\n"},
        {"named after it, in another case",
         "  object Note1: TNote\n  end\n  object Link1: TNoteLink\n    Note = NOTE1\n  end\n"},
        {"named from inside a panel",
         "  object Panel1: TPanel\n    object Link1: TNoteLink\n      Note = Note1\n    end\n"
         "  end\n  object Note1: TNote\n  end\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm* form = Read(c.Inside);
        auto& link = form->RequireComponent<TNoteLink>("Link1");
        EXPECT_EQ(link.Note(), form->FindComponent<TNote>("Note1"));
        // Without this check, two null pointers would compare equal above and the case would pass
        // with nothing resolved.
        EXPECT_NE(link.Note(), nullptr);
        Free(form);
    }
}

TEST_F(ReferencePropertyTest, ANameThatFindsNothingOrTheWrongClassIsAnErrorAtItsLine) {
    const struct {
        const char* Inside;
        const char* Error;
    } cases[] = {
        {"  object Link1: TNoteLink\n    Note = Note2\n  end\n  object Note1: TNote\n  end\n",
         "Error reading TEST line 3: Note names Note2, which Form9 does not hold"},
        {"  object Note1: TNote\n  end\n  object Link1: TNoteLink\n    Tag = 1\n    Note = Form9\n"
         "  end\n",
         "Error reading TEST line 6: Note names Form9, a TForm, not a TNote"},
        {"  object Link1: TNoteLink\n    Note = 'Note1'\n  end\n",
         "Error reading TEST line 3: Note needs a component name, not a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Inside);
        // Made here instead of through Read, because an exception leaving Read would lose the
        // pointer needed to free the form.
        TForm* form = Create<TForm>(Application);
        try {
            platform::ReadComponentText(
                *form, std::string("object Form9: TForm\n") + c.Inside + "end\n", "TEST");
            ADD_FAILURE() << "read";
        } catch (const EReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.Error);
        }
        Free(form);
    }
}

TEST_F(ReferencePropertyTest, TheNameIsWrittenAndReadBack) {
    TForm* form = Read("  object Link1: TNoteLink\n    Note = Note1\n  end\n"
                       "  object Link2: TNoteLink\n  end\n  object Note1: TNote\n  end\n");
    const std::string written = platform::WriteComponentText(*form);
    // Matching through to `end` shows that Note is the only property written; for Link2 below,
    // that a null reference writes no line at all.
    EXPECT_NE(written.find("object Link1: TNoteLink\n    Note = Note1\n  end"), std::string::npos)
        << written;
    EXPECT_NE(written.find("object Link2: TNoteLink\n  end"), std::string::npos) << written;
    Free(form);
    TForm* again = Create<TForm>(Application);
    platform::ReadComponentText(*again, written, "WRITTEN");
    EXPECT_EQ(again->RequireComponent<TNoteLink>("Link1").Note(),
              again->FindComponent<TNote>("Note1"));
    // A reference left out of the text stays null.
    EXPECT_EQ(again->RequireComponent<TNoteLink>("Link2").Note(), nullptr);
    Free(again);
}

TEST_F(ReferencePropertyTest, FreeingTheNamedComponentClearsTheReference) {
    TForm* form = Read("  object Link1: TNoteLink\n    Note = Note1\n  end\n"
                       "  object Link2: TNoteLink\n    Note = Note1\n  end\n"
                       "  object Note1: TNote\n  end\n  object Note2: TNote\n  end\n");
    auto& link1 = form->RequireComponent<TNoteLink>("Link1");
    auto& link2 = form->RequireComponent<TNoteLink>("Link2");
    link2.SetNote(form->FindComponent<TNote>("Note2")); // no longer hears of Note1
    Free(form->FindComponent<TNote>("Note1"));
    EXPECT_EQ(link1.Note(), nullptr);
    EXPECT_EQ(link2.Note(), form->FindComponent<TNote>("Note2"));
    // Neither the freed object nor Link1's cleared reference may leave the name in the text.
    EXPECT_EQ(platform::WriteComponentText(*form).find("Note1"), std::string::npos);
    // A link freed first leaves nothing behind in the note it named.
    Free(&link2);
    // If Link2 were still registered with Note2, this would notify a component that is already
    // gone.
    Free(form->FindComponent<TNote>("Note2"));
    Free(form);
}

} // namespace
