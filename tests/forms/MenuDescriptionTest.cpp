// Popup menus in form descriptions: items nested in their menu and parent items, a control's
// PopupMenu naming the menu wherever it is stored, the text written back as it was read, and a
// menu of a description opened by the right button with its handler bound by name.
#include "FormsFixture.h"
#include "platform/controls/Menus.h"
#include "platform/forms/FormReader.h"

namespace {

// The menu as a form description stores it, indented as it stands inside a form.
const std::string StoredMenu = "  object PopupMenu1: TPopupMenu\n"
                               "    Left = 8\n"
                               "    Top = 8\n"
                               "    object Open1: TMenuItem\n"
                               "      Caption = '&Open'\n"
                               "      ShortCut = 16463\n"
                               "      OnClick = Open1Click\n"
                               "    end\n"
                               "    object N1: TMenuItem\n"
                               "      Caption = '-'\n"
                               "    end\n"
                               "    object More1: TMenuItem\n"
                               "      Caption = '&More'\n"
                               "      object Sub1: TMenuItem\n"
                               "        Caption = 'Sub'\n"
                               "      end\n"
                               "    end\n"
                               "  end\n";
const std::string StoredPanel = "  object Panel1: TPanel\n"
                                "    Left = 0\n"
                                "    Top = 0\n"
                                "    Width = 185\n"
                                "    Height = 41\n"
                                "    PopupMenu = PopupMenu1\n"
                                "    TabOrder = 0\n"
                                "  end\n";

class MenuDescriptionTest : public FormsTest {
  protected:
    // A form that publishes Open1Click, read from `inside` stored in "Form9: TForm".
    TForm* Read(const std::string& inside) {
        TForm* form = Create<TForm>(Application);
        form->PublishMethod("Open1Click", TNotifyEvent([this](TObject*) { ++FOpenClicks; }));
        platform::ReadComponentText(*form, "object Form9: TForm\n" + inside + "end\n", "TEST");
        return form;
    }
    int FOpenClicks = 0;
};

TEST_F(MenuDescriptionTest, ItemsNestInTheirMenuAndTheControlNamesItBeforeOrAfter) {
    for (const std::string& inside : {StoredMenu + StoredPanel, StoredPanel + StoredMenu}) {
        SCOPED_TRACE(inside);
        TForm* form = Read(inside);
        auto& menu = form->RequireComponent<TPopupMenu>("PopupMenu1");
        EXPECT_EQ(form->RequireComponent<TPanel>("Panel1").PopupMenu(), &menu);
        ASSERT_EQ(menu.Items()->Count(), 3);
        TMenuItem* open = menu.Items()->Items(0);
        EXPECT_EQ(open, form->FindComponent<TMenuItem>("Open1"));
        EXPECT_EQ(open->Owner(), form); // owned by the form, belonging to the menu
        EXPECT_EQ(open->ShortCut(), scCtrl + 'O');
        EXPECT_TRUE(menu.Items()->Items(1)->IsLine());
        TMenuItem* more = menu.Items()->Items(2);
        ASSERT_EQ(more->Count(), 1);
        EXPECT_EQ(more->Items(0)->Caption(), "Sub");
        EXPECT_EQ(more->Items(0)->GetParentMenu(), &menu);
        EXPECT_EQ(menu.DesignLeft(), 8);
        open->Click();
        EXPECT_EQ(FOpenClicks, 1);
        FOpenClicks = 0;
        Free(form);
    }
}

TEST_F(MenuDescriptionTest, TheTextWrittenBackIsTheTextRead) {
    TForm* form = Read(StoredMenu + StoredPanel);
    const std::string written = platform::WriteComponentText(*form);
    EXPECT_NE(written.find(StoredMenu + StoredPanel), std::string::npos) << written;
    Free(form);
    TForm* again = Create<TForm>(Application);
    again->PublishMethod("Open1Click", TNotifyEvent([](TObject*) {}));
    platform::ReadComponentText(*again, written, "WRITTEN");
    EXPECT_EQ(platform::WriteComponentText(*again), written);

    // Items are written in their menu's order, which need not be the order they were made in.
    TMenuItem* first = Create<TMenuItem>(again);
    first->SetName("First1");
    again->RequireComponent<TPopupMenu>("PopupMenu1").Items()->Insert(0, first);
    TMenuItem* inner = Create<TMenuItem>(again);
    inner->SetName("Inner1");
    again->RequireComponent<TMenuItem>("More1").Insert(0, inner);
    const std::string reordered = platform::WriteComponentText(*again);
    EXPECT_LT(reordered.find("First1"), reordered.find("Open1")) << reordered;
    EXPECT_LT(reordered.find("Inner1"), reordered.find("Sub1")) << reordered;
    EXPECT_NE(reordered.find("      object Inner1: TMenuItem\n      end\n"), std::string::npos)
        << reordered;
    Free(again);
}

TEST_F(MenuDescriptionTest, AFreedMenuClearsThePopupMenuOfItsControls) {
    TForm* form = Read(StoredPanel + StoredMenu);
    auto& panel = form->RequireComponent<TPanel>("Panel1");
    Free(form->FindComponent<TPopupMenu>("PopupMenu1"));
    EXPECT_EQ(panel.PopupMenu(), nullptr);
    EXPECT_EQ(form->FindComponent("Open1"), nullptr); // its items went with it
    EXPECT_EQ(platform::WriteComponentText(*form).find("PopupMenu"), std::string::npos);
    Free(form);
}

TEST_F(MenuDescriptionTest, WhatCannotHoldWhatIsAnErrorAtItsLine) {
    const struct {
        std::string Inside;
        const char* Error;
    } cases[] = {
        {"  object Panel1: TPanel\n    object Item1: TMenuItem\n    end\n  end\n",
         "Error reading TEST line 3: Item1 is a menu item, and Panel1 cannot hold menu items"},
        {"  object Item1: TMenuItem\n  end\n",
         "Error reading TEST line 2: Item1 is a menu item, and Form9 cannot hold menu items"},
        {"  object PopupMenu1: TPopupMenu\n    Left = 0\n    Top = 0\n"
         "    object Button1: TButton\n    end\n  end\n",
         "Error reading TEST line 5: Button1 is a control, and PopupMenu1 cannot hold controls"},
        {"  object Panel1: TPanel\n    PopupMenu = Panel1\n  end\n",
         "Error reading TEST line 3: PopupMenu names Panel1, a TPanel, not a TPopupMenu"},
        {"  object PopupMenu1: TPopupMenu\n    Alignment = paMiddle\n  end\n",
         "Error reading TEST line 3: paMiddle is not a member of Alignment"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Inside);
        TForm* form = Create<TForm>(Application);
        try {
            platform::ReadComponentText(*form, "object Form9: TForm\n" + c.Inside + "end\n",
                                        "TEST");
            ADD_FAILURE() << "read";
        } catch (const EReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.Error);
        }
        Free(form);
    }
}

// What the end-to-end test of the real window does, on the headless screen: the menu of a
// description opens under the right button and its item runs the handler named in it.
TEST_F(MenuDescriptionTest, AMenuOfADescriptionOpensAndRunsItsHandler) {
    TForm* form = Read(StoredMenu + StoredPanel);
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    Run();
    const auto& panel = form->RequireComponent<TPanel>("Panel1");
    const TPoint p = panel.ClientToWindow({20, 20});
    FScreen->Click(form->WindowHandle(), platform::MouseButtonId::Right, p.X, p.Y);
    Run();
    platform::MenuSession& menus = platform::Desktop::Instance().Menus();
    ASSERT_TRUE(menus.Active());
    EXPECT_EQ((TPoint{menus.Level(0)->Left(), menus.Level(0)->Top()}),
              panel.ClientToScreen({20, 20}));
    FScreen->PressKey(form->WindowHandle(), 'O');
    Run();
    EXPECT_FALSE(menus.Active());
    EXPECT_EQ(FOpenClicks, 1);
    Free(form);
}

} // namespace
