#pragma once
// The open popup menu: its levels, the selection in each, and the input that drives them. The
// desktop holds the one session, as it holds the one drag, and hands it every event first
// while a menu is open; the menu never takes the activation or the focus, so the focused
// control keeps both and sees none of the menu's keys.
//
//   Keys: Up and Down move the selection of the deepest level (wrapping, past separators and
//   disabled items); Right opens the selected item's submenu and selects its first item; Left
//   closes a submenu; Enter or Space chooses the selected item (a submenu item opens it);
//   Escape closes one level; a mnemonic letter chooses its item (a submenu item opens it).
//   Mouse: hovering selects and, after SubmenuPauseMs, opens a submenu or closes the one of an
//   item left; a release over an enabled item chooses it; a press outside every level closes
//   the menu and goes no further.
//
// Choosing closes every level, then runs the item's OnClick from the loop (posted). The menu
// closes when the active form changes or the program loses the activation, and when the menu,
// the control it was opened for or an item it shows is freed.
#include "platform/controls/MenuWindow.h"
#include "platform/controls/Timers.h"
#include "platform/screen/Screen.h"
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// How long the pointer rests on an item before its submenu opens (or the one open closes).
constexpr int SubmenuPauseMs = 400;

class MenuSession {
  public:
    MenuSession() = default;
    MenuSession(const MenuSession&) = delete;
    MenuSession& operator=(const MenuSession&) = delete;
    ~MenuSession();

    // Closes the menu open, raises `menu`'s OnPopup and opens its first level at
    // `desktopPoint`, placed by its Alignment and kept inside the work area (moved to the left
    // of the point, or above it, where it would leave it). Nothing opens when the screen shows
    // no popups or no item is visible.
    void Open(TPopupMenu* menu, TPoint desktopPoint);
    bool Active() const { return !FLevels.empty(); }
    TPopupMenu* Menu() const { return Active() ? FMenu : nullptr; }
    // The open levels, the first level first.
    int LevelCount() const { return static_cast<int>(FLevels.size()); }
    TMenuWindow* Level(int index) const { return FLevels.at(static_cast<std::size_t>(index)); }
    // Closes every level; nothing is chosen.
    void CloseAll();

    // An event, before anything else sees it: true when it was the menu's. While a menu is
    // open that is every key and mouse event; after it closed, the release of a key pressed
    // while it was open and the characters typed meanwhile.
    bool TakeEvent(const Event& event);

    // Told the Hint of the item selected deepest whenever that changes, and an empty one as
    // the menu closes (the application shows it as its own Hint).
    void SetOnHint(std::function<void(const std::string& hint)> handler) {
        FOnHint = std::move(handler);
    }

    // What is freed or changed while the menu is open.
    void MenuDestroyed(const TPopupMenu* menu);
    void ItemDestroyed(const TMenuItem* item);
    void ControlDestroyed(const TControl* control);
    void WindowDestroyed(WindowId id);
    // `layout`: the item's place or size may have changed, and the menu closes; otherwise the
    // levels are drawn again.
    void ItemChanged(const TMenuItem* item, bool layout);

  private:
    bool TakeKey(const Event& event);
    bool TakeMouse(const Event& event);
    void KeyDown(int key);
    void MoveSelection(int step);
    // Opens the submenu of the item selected at `level`, selecting its first item or none.
    void OpenSubmenu(int level, bool selectFirst);
    // Closes the levels after `level`.
    void CloseAfter(int level);
    // The item at `level`, index `index`, chosen: opens its submenu, or closes the menu and
    // posts its click.
    void Choose(int level, int index, bool selectFirst);
    void Hover(TPoint desktopPoint);
    void HoverPaused(int level);
    // Each level before `level` selects the item whose submenu is the next level again.
    bool RestoreParentsOf(int level);
    void StopHoverTimer();
    // The deepest level under the point, -1 when none; `index` the item there (-1: none).
    int LevelAt(TPoint desktopPoint, int& index) const;
    TMenuWindow* NewLevel(TMenuItem* parent);
    // Tells OnHint when the deepest selected item's Hint is no longer the one told last.
    void ReportHint();
    // The window of the control the menu opens for, else the active form's.
    WindowId OwnerWindow() const;

    TPopupMenu* FMenu = nullptr;
    std::vector<TMenuWindow*> FLevels; // owned: freed as they close
    TimerId FHoverTimer = 0;
    WindowId FOwner = 0;     // the window the levels stay above
    std::set<int> FHeldKeys; // pressed while the menu was open, released since not yet
    std::function<void(const std::string&)> FOnHint;
    std::string FHint; // told last
};

} // namespace platform
