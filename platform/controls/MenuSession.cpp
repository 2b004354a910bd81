/*
 * Runs one popup menu as a stack of windows, FLevels, with the root first and each open submenu
 * after its parent. Open builds the root; TakeEvent hands keys and mouse to TakeKey and TakeMouse,
 * which select, open, close or choose. The keys act on the deepest level, the mouse on the level
 * under it, and RestoreParentsOf keeps the levels above selecting the items they were opened from.
 * Choosing a command closes the menu first and posts the click. A destroyed menu, item, owner
 * window or opening control closes it too.
 */
#include "platform/controls/MenuSession.h"
#include "platform/controls/Desktop.h"
#include "platform/controls/Mnemonic.h"
#include "platform/screen/Saturate.h"
#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Where a window of `size` starting at `start` along one axis lies inside [low, high): at
// `flipped` (the other side of its point or item) when it would pass `high`, and never before
// `low`.
int KeptInside(std::int64_t start, int size, std::int64_t flipped, int low, int high) {
    // In a range of 0 to 800, a window of 100 starting at 750 passes the end and takes its flipped
    // place, say 650. A flipped place of -20 becomes 0, so a window too large for the range keeps
    // its start visible.
    if (start + size > high) start = flipped;
    return SaturateToInt(std::max<std::int64_t>(start, low));
}

} // namespace

MenuSession::~MenuSession() = default;

void MenuSession::Open(TPopupMenu* menu, TPoint desktopPoint) {
    CloseAll();
    if (!menu) return;
    const auto alive = menu->AliveFlag();
    menu->DoPopup();
    // OnPopup may have freed the menu, so it is not touched again before this check.
    if (!*alive) return;
    CloseAll(); // OnPopup may have opened another
    Desktop& desktop = Desktop::Instance();
    const Screen& screen = desktop.GetScreen();
    // Looked at only after OnPopup, which may have changed the items.
    if (!screen.ShowsPopups() || !menu->Items()->HasSubmenu()) return;
    desktop.CancelCapture(); // the menu takes the mouse now

    FMenu = menu;
    // OwnerWindow reads FMenu, so this follows the assignment above.
    FOwner = OwnerWindow();
    TMenuWindow* window = NewLevel(menu->Items());
    const int width = window->Width(), height = window->Height();
    std::int64_t left = desktopPoint.X;
    // At X 300 with a width of 80, paRight starts at 220 and paCenter at 260.
    if (menu->Alignment() == paRight) left -= width;
    if (menu->Alignment() == paCenter) left -= width / 2;
    const ScreenRect area = screen.WorkArea();
    const TPoint at{
        KeptInside(left, width, std::int64_t{desktopPoint.X} - width, area.Left, area.Right),
        KeptInside(desktopPoint.Y, height, std::int64_t{desktopPoint.Y} - height, area.Top,
                   area.Bottom)};
    FLevels.push_back(window);
    window->ShowAt(at, FOwner);
}

void MenuSession::CloseAll() {
    StopHoverTimer();
    FMenu = nullptr;
    FOwner = 0;
    // The fields are emptied before the windows are freed, so a call that comes back meanwhile
    // finds no menu and no levels. The deepest window is freed first.
    const std::vector<TMenuWindow*> levels = std::exchange(FLevels, {});
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        Free(*it);
    ReportHint();
}

void MenuSession::ReportHint() {
    std::string hint;
    // The deepest selection wins; a submenu with nothing selected leaves the hint of its parent's
    // item.
    for (auto it = FLevels.rbegin(); it != FLevels.rend(); ++it)
        if ((*it)->Selected() >= 0) {
            hint = (*it)->Shown((*it)->Selected())->Hint();
            break;
        }
    if (hint == FHint) return;
    // Stored before the call, so a report made from within the handler compares with the new hint.
    FHint = hint;
    if (FOnHint) FOnHint(FHint);
}

void MenuSession::CloseAfter(int level) {
    // Keeps levels 0 to `level`: with three open, CloseAfter(0) frees level 2, then level 1.
    while (LevelCount() > level + 1) {
        TMenuWindow* window = FLevels.back();
        FLevels.pop_back();
        Free(window);
    }
}

TMenuWindow* MenuSession::NewLevel(TMenuItem* parent) {
    // Created without an owner, so the session must free it, in CloseAfter or CloseAll.
    auto* window = Create<TMenuWindow>(nullptr);
    window->SetParentItem(parent);
    return window;
}

WindowId MenuSession::OwnerWindow() const {
    const TControl* control = FMenu ? FMenu->PopupComponent() : nullptr;
    const TWinControl* form = control ? control->TopLevel() : Desktop::Instance().ActiveForm();
    return form ? form->WindowHandle() : 0;
}

// --- Input ---

bool MenuSession::TakeEvent(const Event& event) {
    bool taken = false;
    switch (event.Type) {
    case EventType::KeyDown:
    case EventType::KeyUp:
    case EventType::Char:
        // Keys go on even with no menu open, because the release of a key the menu took can arrive
        // after it closed.
        taken = TakeKey(event);
        break;
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseMove:
    case EventType::MouseWheel:
        taken = Active() && TakeMouse(event);
        break;
    default:
        break;
    }
    // A menu that closed has reported its hint in CloseAll.
    if (taken && Active()) ReportHint();
    return taken;
}

bool MenuSession::TakeKey(const Event& event) {
    switch (event.Type) {
    case EventType::KeyUp:
        // Enter that chooses an item closes the menu on its press; its release is still taken
        // here, so no control gets a release without the press. The erase comes first so that it
        // happens in either case.
        return FHeldKeys.erase(event.Key) > 0 || Active();
    case EventType::Char: // typed by a key the menu had
        return Active() || !FHeldKeys.empty();
    default:
        break;
    }
    if (!Active()) {
        FHeldKeys.clear(); // a new key: whatever the menu held was released unseen
        return false;
    }
    // Recorded before KeyDown, which may close the menu.
    FHeldKeys.insert(event.Key);
    KeyDown(event.Key);
    return true;
}

void MenuSession::KeyDown(int key) {
    StopHoverTimer();
    const int deepest = LevelCount() - 1;
    // The pointer may have selected another item in a parent level while its submenu stayed open;
    // the keys go on from the submenu.
    RestoreParentsOf(deepest);
    TMenuWindow* level = FLevels.back();
    const int selected = level->Selected();
    switch (key) {
    case VK_UP:
        MoveSelection(-1);
        break;
    case VK_DOWN:
        MoveSelection(1);
        break;
    case VK_RIGHT:
        if (selected >= 0 && level->Shown(selected)->HasSubmenu()) OpenSubmenu(deepest, true);
        break;
    case VK_LEFT:
        if (deepest > 0) CloseAfter(deepest - 1);
        break;
    case VK_ESCAPE:
        if (deepest > 0)
            CloseAfter(deepest - 1);
        else
            CloseAll();
        break;
    case VK_RETURN:
    case VK_SPACE:
        if (selected >= 0) Choose(deepest, selected, true);
        break;
    default:
        for (int i = 0; i < level->ShownCount(); ++i)
            if (TMenuWindow::Selectable(level->Shown(i)) &&
                IsAccel(static_cast<char32_t>(key), level->Shown(i)->Caption())) {
                // The first match is chosen, and the loop must stop there, since Choose may free
                // `level`.
                Choose(deepest, i, true);
                break;
            }
        break;
    }
}

void MenuSession::MoveSelection(int step) {
    TMenuWindow* level = FLevels.back();
    const int count = level->ShownCount();
    int index = level->Selected();
    for (int tried = 0; tried < count; ++tried) {
        // Wraps round: with five items, up from 0 gives (0 - 1 + 5) % 5 = 4. With nothing
        // selected, down starts at 0 and up at 4. If no item can be selected, the selection stays
        // as it was.
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (TMenuWindow::Selectable(level->Shown(index))) {
            level->SetSelected(index);
            return;
        }
    }
}

void MenuSession::OpenSubmenu(int level, bool selectFirst) {
    // Deeper levels go first, so the new window lands directly after its parent in FLevels.
    CloseAfter(level);
    TMenuWindow* parent = FLevels.at(static_cast<std::size_t>(level));
    const int selected = parent->Selected();
    if (selected < 0 || !parent->Shown(selected)->HasSubmenu()) return;
    TMenuWindow* window = NewLevel(parent->Shown(selected));
    const TRect item = parent->ItemRect(selected).Offset(parent->Left(), parent->Top());
    const int width = window->Width(), height = window->Height();
    const ScreenRect area = Desktop::Instance().GetScreen().WorkArea();
    // Beside the parent level, its first item level with the item; the frames overlap.
    using menumetrics::Inset;
    // Without room on the right it goes to the left, its right edge Inset pixels inside the
    // parent's left edge.
    const TPoint at{KeptInside(std::int64_t{parent->BoundsRect().Right} - Inset, width,
                               std::int64_t{parent->Left()} + Inset - width, area.Left, area.Right),
                    KeptInside(std::int64_t{item.Top} - Inset, height,
                               std::int64_t{item.Bottom} + Inset - height, area.Top, area.Bottom)};
    FLevels.push_back(window);
    window->ShowAt(at, FOwner);
    if (selectFirst) MoveSelection(1);
}

void MenuSession::Choose(int level, int index, bool selectFirst) {
    TMenuWindow* window = FLevels.at(static_cast<std::size_t>(level));
    TMenuItem* item = window->Shown(index);
    if (!TMenuWindow::Selectable(item)) return;
    if (item->HasSubmenu()) {
        const bool open = level + 1 < LevelCount() && FLevels[level + 1]->ParentItem() == item;
        // A submenu already open for this item stays as it is, with its selection.
        if (open) return;
        window->SetSelected(index);
        OpenSubmenu(level, selectFirst);
        return;
    }
    CloseAll();
    // The click runs later from the loop, so the alive flag covers an item destroyed in between.
    Desktop::Instance().Post([item, alive = item->AliveFlag()] {
        if (*alive) item->Click();
    });
}

bool MenuSession::TakeMouse(const Event& event) {
    const TWinControl* form = Desktop::Instance().FormOfWindow(event.Window);
    if (!form) return true;
    // Levels are compared on the desktop, so a point given in one window's coordinates can be
    // tested against the others.
    const TPoint origin = form->ClientOriginOnScreen();
    const TPoint at{SaturateToInt(std::int64_t{origin.X} + event.X),
                    SaturateToInt(std::int64_t{origin.Y} + event.Y)};
    int index = -1;
    const int level = LevelAt(at, index);
    switch (event.Type) {
    case EventType::MouseMove:
        Hover(at);
        break;
    case EventType::MouseDown:
        if (level < 0)
            CloseAll(); // and the press goes no further
        else
            Hover(at);
        break;
    case EventType::MouseUp:
        // A release off the items does nothing, so the menu stays open after it.
        if (level >= 0 && index >= 0) {
            StopHoverTimer();
            RestoreParentsOf(level);
            Choose(level, index, false);
        }
        break;
    default:
        break;
    }
    return true;
}

void MenuSession::Hover(TPoint desktopPoint) {
    int index = -1;
    const int level = LevelAt(desktopPoint, index);
    if (level < 0) { // off the menu: the deepest level selects nothing
        // The parents keep the items whose submenus are open; only the deepest level loses its
        // selection.
        RestoreParentsOf(LevelCount() - 1);
        StopHoverTimer();
        FLevels.back()->SetSelected(-1);
        return;
    }
    // On the way to a submenu the pointer may cross a neighbouring item, which selects it and
    // starts a pause. Reaching the submenu selects the parent's item again and stops that pause,
    // so the submenu stays.
    if (RestoreParentsOf(level)) StopHoverTimer();
    TMenuWindow* window = FLevels[static_cast<std::size_t>(level)];
    if (index >= 0 && !TMenuWindow::Selectable(window->Shown(index))) index = -1;
    if (index == window->Selected()) return; // the pause under way goes on
    window->SetSelected(index);
    StopHoverTimer();
    const bool submenuOpen = level + 1 < LevelCount();
    const bool opens = index >= 0 && window->Shown(index)->HasSubmenu();
    // A pause is needed only when there is a submenu to close or one to open.
    if (submenuOpen || opens)
        FHoverTimer = Desktop::Instance().StartTimer(SubmenuPauseMs, [this, level] {
            // The timer has run, so its id is dropped before anything below tries to stop it.
            FHoverTimer = 0;
            HoverPaused(level);
        });
}

void MenuSession::HoverPaused(int level) {
    // The level may have closed during the pause.
    if (level >= LevelCount()) return;
    TMenuWindow* window = FLevels[static_cast<std::size_t>(level)];
    const int selected = window->Selected();
    const TMenuItem* item = selected >= 0 ? window->Shown(selected) : nullptr;
    // The right submenu is already open. With nothing selected `item` is null, and an open submenu
    // is closed below.
    if (level + 1 < LevelCount() && FLevels[level + 1]->ParentItem() == item) return;
    CloseAfter(level);
    if (item && item->HasSubmenu()) OpenSubmenu(level, false);
    // This runs from a timer, outside TakeEvent, so it reports the hint itself.
    ReportHint();
}

bool MenuSession::RestoreParentsOf(int level) {
    bool changed = false;
    // For level 2 this sets levels 0 and 1; `level` itself keeps its selection. The result tells
    // Hover whether a parent had strayed.
    for (int k = 0; k < level && k + 1 < LevelCount(); ++k) {
        TMenuWindow* window = FLevels[static_cast<std::size_t>(k)];
        const int index = window->IndexOfShown(FLevels[k + 1]->ParentItem());
        if (window->Selected() == index) continue;
        window->SetSelected(index);
        changed = true;
    }
    return changed;
}

void MenuSession::StopHoverTimer() {
    if (FHoverTimer) Desktop::Instance().StopTimer(std::exchange(FHoverTimer, 0));
}

int MenuSession::LevelAt(TPoint desktopPoint, int& index) const {
    // From the deepest up, because the frames overlap and the submenu's window must win there.
    for (int i = LevelCount() - 1; i >= 0; --i) {
        const TMenuWindow* window = FLevels[static_cast<std::size_t>(i)];
        if (!window->BoundsRect().Contains(desktopPoint.X, desktopPoint.Y)) continue;
        index = window->ItemAt({desktopPoint.X - window->Left(), desktopPoint.Y - window->Top()});
        return i;
    }
    index = -1;
    return -1;
}

// --- What is freed or changed ---

void MenuSession::MenuDestroyed(const TPopupMenu* menu) {
    if (Active() && menu == FMenu) CloseAll();
}

void MenuSession::ItemDestroyed(const TMenuItem* item) {
    // The levels hold pointers to the items, so losing one that belongs to the open menu closes it
    // all.
    if (Active() && item->GetParentMenu() == FMenu) CloseAll();
}

void MenuSession::ControlDestroyed(const TControl* control) {
    if (!Active()) return;
    const TControl* opened = FMenu->PopupComponent();
    // The control that opened the menu may go along with a parent, hence the test for lying
    // within.
    if (opened && opened->IsWithin(control)) CloseAll();
}

void MenuSession::WindowDestroyed(WindowId id) {
    if (Active() && id == FOwner) CloseAll();
}

void MenuSession::ItemChanged(const TMenuItem* item, bool layout) {
    if (!Active() || item->GetParentMenu() != FMenu) return;
    // The levels are not laid out again while open; a layout change closes the menu. Other changes
    // only drop a selection that is no longer allowed and repaint.
    if (layout) {
        CloseAll();
        return;
    }
    for (TMenuWindow* window : FLevels) {
        const int selected = window->Selected();
        if (selected >= 0 && !TMenuWindow::Selectable(window->Shown(selected)))
            window->SetSelected(-1);
        window->Invalidate();
    }
}

} // namespace platform
