// Components: the factory, ownership, names; the registry of published properties.
#include "platform/controls/Control.h"
#include "platform/controls/Registry.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace platform;

namespace {

// The destructors and Build overrides append here, so its order is the order of construction and
// destruction. It outlives each test, so a test that checks it clears it first, and again after
// any set-up whose entries it does not want to list.
std::vector<std::string> events;

// A base whose constructor cannot reach Build's override; AfterConstruction can.
class Built : public TComponent {
  public:
    // Logs nothing itself, so what a test sees of construction comes from Build alone. Create
    // hands on the arguments after the owner, which is how the tag gets here.
    explicit Built(TComponent* owner, std::string tag = "")
        : TComponent(owner), FTag(std::move(tag)) {}
    // This body runs before TComponent's destructor, so an owner's entry comes ahead of those of
    // the components it still owns.
    ~Built() override { events.push_back("destroy " + FTag); }
    // The constructors have finished by now, so the virtual call lands in the most derived
    // override. The same call inside Built's constructor would run Built::Build even for a
    // Refined.
    void AfterConstruction() override { Build(); }
    // Leaves the tag out, so the builds of several plain Built objects look alike in the log;
    // tests tell them apart by their destroy entries.
    virtual void Build() { events.push_back("Built::Build"); }

  protected:
    std::string FTag;
};

class Refined : public Built {
  public:
    using Built::Built;
    // Logs the tag too, which shows that the constructor's arguments are already stored when the
    // build step runs.
    void Build() override { events.push_back("Refined::Build " + FTag); }
};

// Throws once the constructor has completed, so a whole object exists and has to be destroyed,
// unlike a throw from a constructor.
class Failing : public Built {
  public:
    using Built::Built;
    void Build() override { throw std::runtime_error("build failed"); }
};

TEST(ComponentTest, CreateReachesTheDescendantsOverrideDuringConstruction) {
    events.clear();
    Built* c = Create<Refined>(nullptr, "x");
    EXPECT_THAT(events, ElementsAre("Refined::Build x"));
    Free(c);
}

TEST(ComponentTest, CreateFreesTheObjectWhenABuildStepThrows) {
    events.clear();
    // A plain TComponent writes nothing to the log, so the entries checked below come from the
    // failed object alone.
    auto owner = CreateOwned<TComponent>(nullptr);
    EXPECT_THROW(Create<Failing>(owner.get(), "f"), std::runtime_error);
    EXPECT_THAT(events, ElementsAre("destroy f"));
    // The failed component must also have left its owner's list; an entry left behind would make
    // the owner free it a second time.
    EXPECT_EQ(owner->ComponentCount(), 0);
}

TEST(ComponentTest, OwnerDestroysOwnedComponentsLastCreatedFirst) {
    events.clear();
    auto* owner = Create<Built>(nullptr, "owner");
    auto* a = Create<Built>(owner, "a");
    // Owned by a and not by owner, so the tree is two levels deep and the count below leaves it
    // out.
    Create<Built>(a, "a.1");
    Create<Built>(owner, "b");
    auto* c = Create<Built>(owner, "c");
    Free(c); // removes itself from its owner
    // Of a, b and c only a and b remain.
    EXPECT_EQ(owner->ComponentCount(), 2);
    // Drops the five build entries and "destroy c", so what follows is the work of Free(owner)
    // alone.
    events.clear();
    Free(owner);
    // The owner logs first, then its list is freed from the back: b, then a, whose own destruction
    // reaches a.1.
    EXPECT_THAT(events, ElementsAre("destroy owner", "destroy b", "destroy a", "destroy a.1"));
}

// An Owned handle frees its component exactly once, whichever of the handle and an owner goes
// first, and the component is built as Create builds it.
TEST(ComponentTest, OwnedFreesOnceWhetherTheHandleOrAnOwnerGoesFirst) {
    events.clear();
    {
        // The handle is typed by the base while the object is a Refined, so freeing it relies on
        // Built's virtual destructor.
        Owned<Built> alone = CreateOwned<Refined>(nullptr, "alone");
        EXPECT_THAT(events, ElementsAre("Refined::Build alone"));
        // The deleter keeps track of whether the component still exists; this is what lets a
        // handle cope with an owner that goes first.
        EXPECT_TRUE(alone.get_deleter().Alive());
    }
    EXPECT_THAT(events, ElementsAre("Refined::Build alone", "destroy alone"));

    // The handle goes first: the component leaves its owner, which later frees only itself.
    auto* owner = Create<Built>(nullptr, "owner");
    events.clear();
    {
        Owned<Built> handle = CreateOwned<Built>(owner, "first");
        EXPECT_EQ(owner->ComponentCount(), 1);
    }
    // Leaving the scope freed the component and took it off the owner's list, so Free(owner) below
    // adds just one entry.
    EXPECT_EQ(owner->ComponentCount(), 0);
    Free(owner);
    EXPECT_THAT(events, ElementsAre("Built::Build", "destroy first", "destroy owner"));

    // The owner goes first: the handle learns of it and frees nothing more.
    owner = Create<Built>(nullptr, "owner");
    events.clear();
    // Converting a handle to one of a base class must carry the tracking along, or the check after
    // Free(owner) would fail.
    Owned<TComponent> handle = CreateOwned<Built>(owner, "second");
    Free(owner);
    EXPECT_FALSE(handle.get_deleter().Alive());
    // By now the component is gone. The log checked next holds a single "destroy second", so this
    // reset frees nothing.
    handle.reset();
    EXPECT_THAT(events, ElementsAre("Built::Build", "destroy owner", "destroy second"));

    // Moved, a handle still frees once.
    events.clear();
    Owned<Built> from = CreateOwned<Built>(nullptr, "moved");
    Owned<Built> to = std::move(from);
    // The move emptied this handle, so resetting it does nothing and the component is destroyed by
    // the reset of the other one.
    from.reset();
    to.reset();
    EXPECT_THAT(events, ElementsAre("Built::Build", "destroy moved"));
}

TEST(ComponentTest, NamesAreIdentifiersUniqueAmongTheOwnersComponents) {
    auto owner = CreateOwned<TComponent>(nullptr);
    auto* a = Create<TComponent>(owner.get());
    auto* b = Create<TComponent>(owner.get());
    a->SetName("Button1");
    // Lookup ignores case, which is why "button1" counts as a duplicate of "Button1" in the cases
    // below.
    EXPECT_EQ(owner->FindComponent("BUTTON1"), a);
    EXPECT_EQ(owner->FindComponent("Button2"), nullptr);

    struct Case {
        std::string Name;
        std::string Message;
    };
    // The duplicate is reported in the spelling just tried, not the one already in use. The other
    // two break the identifier rule with a leading digit and with a space.
    for (const Case& c : std::vector<Case>{
             {"button1", "A component named button1 already exists"},
             {"1Button", "Component name \"1Button\" is not a valid identifier"},
             {"Two Words", "Component name \"Two Words\" is not a valid identifier"}}) {
        try {
            b->SetName(c.Name);
            // Reached only when SetName returns normally; without it, a name wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << c.Name << " was accepted";
        } catch (const EComponentError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
    // None of the rejected names may stick: SetName has to check a name before it stores it.
    EXPECT_EQ(b->Name(), "");
    // A leading underscore is allowed, and so is a digit after the first character.
    b->SetName("_Second2");
    EXPECT_EQ(b->Name(), "_Second2");
}

TEST(ComponentTest, ATypedLookupFindsOnlyAComponentOfThatClass) {
    auto owner = CreateOwned<TComponent>(nullptr);
    // The owner needs a name because the error for a missing component quotes it.
    owner->SetName("Form1");
    auto* plain = Create<TComponent>(owner.get());
    plain->SetName("Plain");
    auto* control = Create<TControl>(owner.get());
    control->SetName("Box");

    EXPECT_EQ(owner->FindComponent<TControl>("box"), control);
    // A component of a descendant class satisfies the lookup: Box is a TControl and is found as a
    // TComponent.
    EXPECT_EQ(owner->FindComponent<TComponent>("Box"), control);
    // The typed lookup returns null both for a name of the wrong class and for an unknown name;
    // RequireComponent below tells the two apart by its message.
    EXPECT_EQ(owner->FindComponent<TControl>("Plain"), nullptr);
    EXPECT_EQ(owner->FindComponent<TControl>("Missing"), nullptr);
    EXPECT_EQ(&owner->RequireComponent<TControl>("BOX"), control);

    struct Case {
        const char* Name;
        const char* Message;
    };
    for (const Case& c :
         {Case{"Plain", "Plain is a TComponent, not a TControl"},
          Case{"Missing", "Form1 has no component named Missing (wanted a TControl)"}}) {
        try {
            owner->RequireComponent<TControl>(c.Name);
            ADD_FAILURE() << c.Name << " was found";
        } catch (const EComponentError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
}

TEST(ComponentTest, DesignModeReachesOwnedComponents) {
    auto owner = CreateOwned<TComponent>(nullptr);
    auto* child = Create<TComponent>(owner.get());
    owner->SetDesigning(true);
    EXPECT_TRUE(child->IsDesigning());
    // The second argument says whether owned components follow. Left out above, it let the change
    // reach the child; false here changes the owner alone, so the child stays in design mode.
    owner->SetDesigning(false, false);
    EXPECT_FALSE(owner->IsDesigning());
    EXPECT_TRUE(child->IsDesigning());
}

// --- Registry ---

// Values that are not their positions in the list of names.
enum TShape : std::uint8_t { shNone = 0, shRound = 5, shSquare = 9 };

// Publishes one property for each helper under test, with a plain getter and setter behind it, so
// that a value read or written through the registry can be compared with the field.
class Gadget : public TComponent {
  public:
    explicit Gadget(TComponent* owner) : TComponent(owner) {}
    static const ClassInfo& StaticClassInfo() {
        // The local static registers the class on the first call and just once, so FindClass
        // cannot be counted on to know it before some code has called this. Naming the parent's
        // record in the argument makes sure that one exists first.
        static const ClassInfo& info = RegisterClass(ClassInfo{
            "TGadget",
            &TComponent::StaticClassInfo(),
            [](TComponent* owner) -> TComponent* { return Create<Gadget>(owner); },
            {
                IntegerProperty<Gadget>("Size", &Gadget::Size, &Gadget::SetSize, 10),
                EnumProperty<Gadget>(
                    "Shape", {{shNone, "shNone"}, {shRound, "shRound"}, {shSquare, "shSquare"}},
                    &Gadget::Shape, &Gadget::SetShape, shRound),
                SetProperty<Gadget>("Marks", {"mkA", "mkB", "mkC"}, &Gadget::Marks,
                                    &Gadget::SetMarks, 0),
                ColorProperty<Gadget>("Tint", &Gadget::Tint, &Gadget::SetTint, clBtnFace),
                BooleanProperty<Gadget>("Lit", &Gadget::Lit, &Gadget::SetLit, true),
                StringProperty<Gadget>("Label", &Gadget::Label, &Gadget::SetLabel, ""),
                EventProperty<Gadget>("OnPoke", &Gadget::OnPoke, &Gadget::SetOnPoke),
                EventProperty<Gadget>("OnPress", &Gadget::OnPress, &Gadget::SetOnPress),
            }});
        return info;
    }
    int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }
    TShape Shape() const { return FShape; }
    void SetShape(TShape value) { FShape = value; }
    // A bit mask with one bit per name, in the order the names were published: mkA is bit 0, mkB
    // bit 1 and mkC bit 2.
    std::uint32_t Marks() const { return FMarks; }
    void SetMarks(std::uint32_t value) { FMarks = value; }
    TColor Tint() const { return FTint; }
    void SetTint(TColor value) { FTint = value; }
    bool Lit() const { return FLit; }
    void SetLit(bool value) { FLit = value; }
    const std::string& Label() const { return FLabel; }
    void SetLabel(const std::string& value) { FLabel = value; }
    const TNotifyEvent& OnPoke() const { return FOnPoke; }
    void SetOnPoke(TNotifyEvent value) { FOnPoke = std::move(value); }
    const TMouseEvent& OnPress() const { return FOnPress; }
    void SetOnPress(TMouseEvent value) { FOnPress = std::move(value); }

  private:
    // The initial values here match the defaults published above, such as 10 for Size and shRound
    // for Shape. Change the two together, or a new object will differ from its declared defaults.
    int FSize = 10;
    TShape FShape = shRound;
    std::uint32_t FMarks = 0;
    TColor FTint = clBtnFace;
    bool FLit = true;
    std::string FLabel;
    TNotifyEvent FOnPoke;
    TMouseEvent FOnPress;
};

// A "form" publishing one handler.
class Host : public TComponent {
  public:
    // Wrapping the lambda in TNotifyEvent fixes the type that binding compares with the event's,
    // so OnPoke takes it and OnPress refuses it. The lambda holds this, so the host must outlive
    // any call of the handler.
    explicit Host(TComponent* owner) : TComponent(owner) {
        PublishMethod("GadgetPoke", TNotifyEvent([this](TObject* sender) { Poked = sender; }));
    }
    TObject* Poked = nullptr;
};

// Finds the property through Gadget's record whatever the component's class, so it is meant for
// Gadgets. The root travels in the ReadContext and matters to events, which look up their handler
// there.
void Write(TComponent& c, const std::string& property, PropertyValue value,
           TComponent* root = nullptr) {
    const PropertyInfo* info = FindProperty(Gadget::StaticClassInfo(), property);
    // A failed ASSERT returns from the function it stands in, which is why this helper returns
    // void.
    ASSERT_NE(info, nullptr) << property;
    info->Write(c, value, ReadContext{root});
}

// Turns the outcome into text, so that one comparison covers both a wrong message and a write that
// should have failed but went through. Exceptions other than std::invalid_argument pass on to the
// test.
std::string WriteError(TComponent& c, const std::string& property, PropertyValue value,
                       TComponent* root = nullptr) {
    try {
        Write(c, property, std::move(value), root);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(RegistryTest, HelpersReadAndWriteThroughTheClassesAccessors) {
    Gadget g(nullptr);
    Write(g, "size", std::int64_t{-7});
    // Member names match without regard to case, as property names do. The result is shSquare,
    // whose value 9 is not its position 2, so the enum helper must go by the listed values.
    Write(g, "Shape", std::string("SHSQUARE"));
    // Given in reverse on purpose: mkC sets bit 2 and mkA bit 0, making 0b101 in either order.
    Write(g, "Marks", std::vector<std::string>{"mkC", "mkA"});
    Write(g, "Tint", std::int64_t{clRed});
    Write(g, "Lit", false);
    Write(g, "Label", std::string("hello"));
    // Gadget does not declare Tag; the search goes on to its parent's record, TComponent's.
    Write(g, "Tag", std::int64_t{42});
    EXPECT_EQ(g.Size(), -7);
    EXPECT_EQ(g.Shape(), shSquare);
    EXPECT_EQ(g.Marks(), 0b101u);
    EXPECT_EQ(g.Tint(), clRed);
    EXPECT_FALSE(g.Lit());
    EXPECT_EQ(g.Label(), "hello");
    EXPECT_EQ(g.Tag(), 42);

    const ClassInfo& cls = Gadget::StaticClassInfo();
    // Reading gives the published spelling, not the "SHSQUARE" that was written.
    EXPECT_EQ(FindProperty(cls, "Shape")->Read(g), PropertyValue(std::string("shSquare")));
    // Members come back in published order, not in the order they were written.
    EXPECT_EQ(FindProperty(cls, "Marks")->Read(g),
              PropertyValue(std::vector<std::string>{"mkA", "mkC"}));
    // Defaults are kept in the form that Read returns, so the mask 0 becomes a list without
    // members and shRound becomes its name.
    EXPECT_EQ(FindProperty(cls, "Marks")->DefaultValue, PropertyValue(std::vector<std::string>{}));
    EXPECT_EQ(FindProperty(cls, "Shape")->DefaultValue, PropertyValue(std::string("shRound")));
    EXPECT_EQ(FindProperty(cls, "Tint")->Type, PropertyType::Color);
    EXPECT_EQ(FindProperty(cls, "Nothing"), nullptr);
}

TEST(RegistryTest, ValuesThatDoNotFitAreRejectedWithTheReason) {
    Gadget g(nullptr);
    struct Case {
        std::string Property;
        PropertyValue Value;
        std::string Message;
    };
    // Each case breaks one rule: 1 << 31 is 2147483648, one more than a 32-bit int holds; a colour
    // may not be negative; a Boolean does not accept the integer 1.
    const std::vector<Case> cases{
        {"Size", std::int64_t{1} << 31, "value 2147483648 is out of range for Size"},
        {"Size", std::string("ten"), "an integer expected for Size"},
        {"Tint", std::int64_t{-1}, "value -1 is out of range for Tint"},
        {"Shape", std::string("shOval"), "shOval is not a member of Shape"},
        {"Marks", std::vector<std::string>{"mkD"}, "mkD is not a member of Marks"},
        {"Lit", std::int64_t{1}, "True or False expected for Lit"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteError(g, c.Property, c.Value), c.Message);
    // A rejected write must not touch the object, so both fields still hold their initial values.
    EXPECT_EQ(g.Size(), 10);
    EXPECT_EQ(g.Shape(), shRound);
}

TEST(RegistryTest, EventsBindTheFormsPublishedMethodByName) {
    Host host(nullptr);
    // Owned by the host, so it goes when the host leaves scope and needs no Free here.
    auto* g = Create<Gadget>(&host);
    Write(*g, "OnPoke", std::string("gadgetpoke"), &host);
    // The next line calls the event, so the test has to stop here if nothing was bound.
    ASSERT_TRUE(g->OnPoke());
    g->OnPoke()(g);
    EXPECT_EQ(host.Poked, g);
    // Reads back the name as it was written, not as Host published it.
    EXPECT_EQ(FindProperty(Gadget::StaticClassInfo(), "OnPoke")->Read(*g),
              PropertyValue(std::string("gadgetpoke")));

    // Host registers no class record of its own, so the message gives the class as TComponent.
    EXPECT_EQ(WriteError(*g, "OnPoke", std::string("Missing"), &host),
              "TComponent has no method Missing for OnPoke");
    EXPECT_EQ(WriteError(*g, "OnPress", std::string("GadgetPoke"), &host),
              "method GadgetPoke does not fit the event OnPress");
    // No root is passed here, so there is nowhere to look, and the error says so although the
    // method exists on the host.
    EXPECT_EQ(WriteError(*g, "OnPoke", std::string("GadgetPoke")),
              "no form to find method GadgetPoke for OnPoke");
    // The refused handler was not stored.
    EXPECT_FALSE(g->OnPress());

    Write(*g, "OnPoke", std::string(""), &host);
    EXPECT_FALSE(g->OnPoke());
    EXPECT_EQ(g->BoundHandler("OnPoke"), "");
}

TEST(RegistryTest, ClassesAreFoundIgnoringCaseAndInheritTheirAncestorsProperties) {
    // Called for its side effect: it registers the class, so this test does not depend on another
    // having run before it.
    Gadget::StaticClassInfo();
    const ClassInfo* found = FindClass("tgadget");
    ASSERT_NE(found, nullptr);
    TComponent* made = found->Create(nullptr);
    // The record's creator function must build the class itself and not merely an ancestor.
    EXPECT_NE(dynamic_cast<Gadget*>(made), nullptr);
    Free(made);
    EXPECT_EQ(FindClass("TNoSuchThing"), nullptr);

    std::vector<std::string> names;
    for (const PropertyInfo* p : AllProperties(*found))
        names.push_back(p->Name);
    // Ancestors' properties come first, hence Tag, followed by the class's own in the order they
    // were declared.
    EXPECT_THAT(names, ElementsAre("Tag", "Size", "Shape", "Marks", "Tint", "Lit", "Label",
                                   "OnPoke", "OnPress"));
}

// The registry's parent of each class is the record of its C++ base.
TEST(RegistryTest, EachClassesParentIsItsBaseClass) {
    const std::pair<const ClassInfo*, const ClassInfo*> cases[] = {
        {&TControl::StaticClassInfo(), &TComponent::StaticClassInfo()},
        {&TWinControl::StaticClassInfo(), &TControl::StaticClassInfo()},
        {&TCustomControl::StaticClassInfo(), &TWinControl::StaticClassInfo()},
        {&TGraphicControl::StaticClassInfo(), &TControl::StaticClassInfo()},
    };
    for (const auto& [cls, base] : cases) {
        // Compares addresses, so the parent must be the very record the base class returns, not
        // one that has the same name.
        EXPECT_EQ(cls->Parent, base) << cls->Name;
        TComponent* made = cls->Create(nullptr);
        // Ties the record to its creator: an entry whose function builds some other class would
        // show that class's name here.
        EXPECT_EQ(made->ClassName(), cls->Name);
        Free(made);
    }
}

TEST(RegistryTest, ADescendantRedeclaringAPropertyReplacesItInPlace) {
    const ClassInfo& base = TWinControl::StaticClassInfo();
    // Has no creator, as no object of it is made. It uses TWinControl's accessors unchanged, so
    // the default value of TabStop is all it redeclares.
    const ClassInfo& derived =
        RegisterClass(ClassInfo{"TTabStopByDefault",
                                &base,
                                nullptr,
                                {BooleanProperty<TWinControl>("TabStop", &TWinControl::TabStop,
                                                              &TWinControl::SetTabStop, true)}});
    const auto baseList = AllProperties(base);
    const auto list = AllProperties(derived);
    // An equal size shows that the redeclared property replaced the inherited one instead of being
    // added beside it.
    ASSERT_EQ(list.size(), baseList.size());
    // Returns the position of the named property, or the list's size when it is absent.
    auto index = [](const auto& value, const std::string& name) {
        for (std::size_t i = 0; i < value.size(); ++i)
            if (value[i]->Name == name) return i;
        return value.size();
    };
    EXPECT_EQ(index(list, "TabStop"), index(baseList, "TabStop"));
    EXPECT_EQ(list[index(list, "TabStop")]->DefaultValue, PropertyValue(true));
    // The search by name must agree with the full list and find the descendant's version first.
    EXPECT_EQ(FindProperty(derived, "TabStop")->DefaultValue, PropertyValue(true));
}

// A class that publishes a property its base lacks finds out when it registers, by name.
TEST(RegistryTest, RequirePropertyFindsWhatFindPropertyFindsAndNamesWhatIsMissing) {
    const ClassInfo& cls = TWinControl::StaticClassInfo();
    // The same record comes back, as a reference, since the failure is thrown and not returned as
    // null.
    EXPECT_EQ(&RequireProperty(cls, "tabstop"), FindProperty(cls, "TabStop"));
    try {
        RequireProperty(cls, "Menu");
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "TWinControl publishes no property Menu");
    }
}

TEST(RegistryTest, ControlsPublishTheirPlatformProperties) {
    const ClassInfo& cls = TWinControl::StaticClassInfo();
    // clang-format off
    for (const char* name :
         {"Left", "Top", "Width", "Height", "Enabled", "Visible", "Align", "Color", "ParentColor",
          "Font.Color", "Font.Height", "Font.Name", "Font.Style", "ParentFont", "Hint", "ShowHint",
          "ParentShowHint", "PopupMenu", "Cursor", "DragCursor", "DragMode", "HelpContext", "TabOrder",
          "TabStop", "Ctl3D", "ParentCtl3D", "OnClick", "OnDblClick", "OnMouseDown",
          "OnMouseMove", "OnMouseUp", "OnDragDrop", "OnDragOver", "OnStartDrag", "OnEndDrag",
          "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp", "OnKeyPress"})
        // clang-format on
        EXPECT_NE(FindProperty(cls, name), nullptr) << name;

    auto* c = Create<TWinControl>(nullptr);
    // An empty ReadContext will do, because none of the properties written through this is an
    // event and so no handler is looked up.
    auto write = [&](const char* name, PropertyValue value) {
        FindProperty(cls, name)->Write(*c, value, {});
    };
    write("Align", std::string("alClient"));
    // A dotted name reaches into the control's font. Writing it makes the font the control's own,
    // so ParentFont is false afterwards.
    write("Font.Style", std::vector<std::string>{"fsBold", "fsUnderline"});
    write("Width", std::int64_t{33});
    EXPECT_EQ(c->Align(), alClient);
    EXPECT_TRUE(c->Font().Style().Contains(fsBold));
    EXPECT_TRUE(c->Font().Style().Contains(fsUnderline));
    EXPECT_FALSE(c->ParentFont());
    EXPECT_EQ(c->Width(), 33);
    // Colour is stored only when it is the control's own.
    const PropertyInfo* color = FindProperty(cls, "Color");
    // The new control still takes its colour from its parent setting, so there is nothing of its
    // own to store until SetColor.
    EXPECT_FALSE(color->IsStored(*c));
    c->SetColor(clRed);
    EXPECT_TRUE(color->IsStored(*c));
    Free(c);
}

} // namespace
