// The stored form descriptions: faults in a copy of the main form's description are refused with
// a message naming the source, the line and the fault; a form class without a description does
// not come into being; the loaded main form written out and read back gives the same form.
#include "DemoFixture.h"

#include "platform/controls/Registry.h"
#include "platform/graphics/Exceptions.h"

#include <algorithm>
#include <string>
#include <variant>

using namespace demotest;

namespace {

// The 1-based line of `text` that holds `what`.
int LineOf(const std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    if (at == std::string::npos) throw std::runtime_error("the description holds no " + what);
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Works on its own copy, taken by value, and changes every occurrence. When `from` is absent it
// throws, since a case would otherwise feed the reader an unchanged description.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    if (text.find(from) == std::string::npos)
        throw std::runtime_error("the description holds no " + from);
    ReplaceAll(text, from, to);
    return text;
}

// Turns a property value into text so that two values can be compared and a mismatch printed.
// String lists and binary data show only their size, so two of equal length look the same here.
std::string Show(const platform::PropertyValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using V = std::decay_t<decltype(held)>;
            // The branches must be `if constexpr`: the lambda is compiled once for each type the
            // variant can hold, and a number or a Boolean has no `size()` for the last branch.
            if constexpr (std::is_same_v<V, std::int64_t>)
                return std::to_string(held);
            else if constexpr (std::is_same_v<V, bool>)
                return held ? "True" : "False";
            else if constexpr (std::is_same_v<V, std::string>)
                return "'" + held + "'";
            else if constexpr (std::is_same_v<V, std::vector<std::string>>)
                return std::to_string(held.size()) + " strings";
            else
                return std::to_string(held.size()) + " bytes";
        },
        value);
}

// A form class with no stored description of its own; the name returned by `ClassName` is the one
// the error message is expected to carry.
class TForm9 : public TForm {
  public:
    explicit TForm9(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "TForm9"; }
};

} // namespace

TEST_F(DemoProgram, AMalformedDescriptionIsRefusedNamingTheLineAndTheFault) {
    const std::string good = MainFormTextForPlainForm();
    const int lines = static_cast<int>(std::count(good.begin(), good.end(), '\n'));
    struct Case {
        const char* Fault;
        std::string Text;
        int Line;
        std::string What;
    };
    // Lines are looked up in `good`, not in the faulty text. That works because each replacement
    // stays within one line and so shifts no numbers. Where a replacement hits several components,
    // the first one is what the reader meets, and `LineOf` finds that same one.
    const Case cases[] = {
        {"unknown class", Replaced(good, ": TButton\n", ": TButtton\n"),
         LineOf(good, "object Button1"), "unknown class TButtton"},
        {"unknown property", Replaced(good, "    TickSize = 8", "    TickSise = 8"),
         LineOf(good, "    TickSize = 8"), "TVexoTrackBar has no property TickSise"},
        {"a string for a number", Replaced(good, "    ThumbSize = 12", "    ThumbSize = '12'"),
         LineOf(good, "    ThumbSize = 12"), "ThumbSize needs a number, not a string"},
        {"a name for a Boolean", Replaced(good, "    Enabled = False", "    Enabled = Perhaps"),
         LineOf(good, "    Enabled = False"), "Enabled needs True or False, not a name"},
        {"no such member",
         Replaced(good, "    ThumbStyle = tsMediumPointer", "    ThumbStyle = tsHugePointer"),
         LineOf(good, "    ThumbStyle = tsMediumPointer"),
         "tsHugePointer is not a member of ThumbStyle"},
        {"unknown handler",
         Replaced(good, "    OnClick = Button1Click", "    OnClick = Button2Click"),
         LineOf(good, "    OnClick = Button1Click"),
         "TForm has no method Button2Click for OnClick"},
        {"missing end", good.substr(0, good.rfind("end")),
         lines + 1 - (good.back() == '\n' ? 1 : 0),
         "missing 'end' of object Form1 (opened on line 1)"},
        {"text after the end", good + "end\n", lines + 1, "text after the final 'end'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fault);
        // Taken anew for each case, so a form left behind is blamed on the case that left it.
        const std::size_t formsBefore = TForm::Forms().size();
        try {
            ReadIntoPlainForm(c.Text, "TFORM1");
            ADD_FAILURE() << "the description was read";
        } catch (const EReadError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Error reading TFORM1 line " + std::to_string(c.Line) + ": " + c.What);
        }
        // `ReadIntoPlainForm` owns the half-read form through a local `FormPtr`, so the exception
        // destroys it on the way out and the count must be back where it was.
        EXPECT_EQ(TForm::Forms().size(), formsBefore) << "the refused form stays in the program";
    }
}

TEST_F(DemoProgram, AFormClassWithoutADescriptionIsNotCreated) {
    const std::size_t formsBefore = TForm::Forms().size();
    // Starts as null so that the check after the failed creation can tell whether the variable was
    // assigned.
    TForm9* form9 = nullptr;
    try {
        Application->CreateForm(form9);
        ADD_FAILURE() << "the form was created";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(std::string(e.what()), "Resource TForm9 not found") << "named by the class";
    }
    EXPECT_EQ(form9, nullptr);
    EXPECT_EQ(TForm::Forms().size(), formsBefore);
    // `SetUp` created Form1 first; a failed creation must not take over its place as main form.
    EXPECT_EQ(Application->MainForm(), Form1);
}

TEST_F(DemoProgram, TheLoadedMainFormWrittenOutAndReadBackIsTheSameForm) {
    const std::string written = platform::WriteComponentText(*Form1);
    std::string plain = written;
    ReplaceAll(plain, "object Form1: TForm1", "object Form1: TForm");
    // Stops here if the root was not renamed, because the text is about to be read into a plain
    // TForm.
    ASSERT_NE(plain, written) << "the written root is not Form1: TForm1:\n" << written;
    const FormPtr copy = ReadIntoPlainForm(plain, "written Form1");

    // An ASSERT rather than an EXPECT: the loop below indexes both forms by the original's count.
    ASSERT_EQ(copy->ComponentCount(), Form1->ComponentCount());
    // A failed ASSERT inside the lambda leaves only the lambda, so the remaining components are
    // still compared.
    auto compare = [](const TComponent& original, const TComponent& read) {
        SCOPED_TRACE(original.Name());
        const platform::ClassInfo* cls = platform::FindClass(original.ClassName());
        ASSERT_NE(cls, nullptr);
        for (const platform::PropertyInfo* property : platform::AllProperties(*cls)) {
            // Only properties that can be both read and written are compared.
            if (!property->Read || !property->Write) continue;
            EXPECT_EQ(Show(property->Read(read)), Show(property->Read(original))) << property->Name;
        }
    };
    // The roots are compared apart from the loop, without their class names, which differ on
    // purpose: TForm1 against TForm.
    compare(*Form1, *copy);
    for (int i = 0; i < Form1->ComponentCount(); ++i) {
        const TComponent& original = *Form1->Components(i);
        const TComponent& read = *copy->Components(i);
        EXPECT_EQ(read.Name(), original.Name());
        EXPECT_EQ(std::string(read.ClassName()), original.ClassName());
        compare(original, read);
    }
    // The handlers are bound again by name.
    EXPECT_TRUE(dynamic_cast<TButton&>(*copy->FindComponent("Button1")).OnClick());
    // Checks the handler's name, where the line before shows only that some handler is bound.
    EXPECT_EQ(copy->FindComponent("BitBtn1")->BoundHandler("OnClick"), "BitBtn1Click");
    // And writing the copy gives the same text.
    EXPECT_EQ(platform::WriteComponentText(*copy), plain);
}

// The program's own loading path with a faulty description in place of "TFORM1": the error
// names the line, the form does not come into being, and the forms loaded before keep all
// they had.
TEST_F(DemoProgram, AFaultyMainFormDescriptionLeavesTheLoadedFormsWhole) {
    // A second form of the class needs a name of its own beside Form1.
    const std::string good =
        Replaced(StoredDescription("TFORM1"), "object Form1: TForm1", "object Form2: TForm1");
    struct Case {
        const char* Fault;
        std::string Text;
        int Line;
        std::string What;
    };
    const Case cases[] = {
        {"a published component missing",
         Replaced(good, "object Button1: TButton", "object Button7: TButton"), 1,
         "no component Button1 for the field of TForm1"},
        {"a published component of another class",
         Replaced(good, "object Button1: TButton", "object Button1: TPanel"),
         LineOf(good, "object Button1"), "Button1 is a TPanel, but TForm1 declares a TButton"},
        {"a form stored inside the form",
         Replaced(good, "object Button1: TButton", "object Button1: TForm1"),
         LineOf(good, "object Button1"),
         "Button1 is a form (TForm1), and a form cannot be stored inside another"},
    };
    // The form must be shown and painted before the snapshot, or there would be no finished
    // picture to compare with.
    ShowMainForm();
    const Snapshot before(MainPixels());
    const int components = Form1->ComponentCount();
    const std::size_t forms = TForm::Forms().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fault);
        // Stands in for the stored description until the end of this pass. It is given a pointer
        // into `c.Text`, which outlives it because `cases` lasts for the whole test.
        const platform::ScopedResource standIn(
            "TFORM1", platform::ResourceKind::RawData,
            {reinterpret_cast<const unsigned char*>(c.Text.data()), c.Text.size()});
        TForm1* another = nullptr;
        try {
            Application->CreateForm(another);
            ADD_FAILURE() << "the form was created";
        } catch (const EReadError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Error reading TFORM1 line " + std::to_string(c.Line) + ": " + c.What);
        }
        EXPECT_EQ(another, nullptr);
        EXPECT_EQ(TForm::Forms().size(), forms);
        EXPECT_EQ(Application->MainForm(), Form1);
        EXPECT_EQ(Form1->ComponentCount(), components);
        // Handles queued messages first, so that a repaint caused by the failed load would show in
        // the pixels. The empty list then allows no pixel to differ.
        Settle();
        EXPECT_TRUE(SameOutside(before, MainPixels(), {}));
    }
    EXPECT_EQ(Replaced(StoredDescription("TFORM1"), "object Form1:", "object Form2:"), good)
        << "the program's own description is back";
}
