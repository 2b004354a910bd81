#pragma once
// platform::Accessible: how an object of the program shows itself to assistive technologies
// (screen readers), in terms of no particular accessibility toolkit.
//
// Controls describe themselves by overriding the Get... members (TControl gives the defaults)
// and report what changes through NotifyAccessible. A bridge (platform/access) presents both
// on the desktop's accessibility bus; while no bridge observes, NotifyAccessible is one test of
// a null pointer and nothing else happens.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AccessibleRole : std::uint8_t {
    Application,
    Frame,
    Dialog,
    Panel,
    PushButton,
    Label,
    Text,
    Image,
    Slider,
    Unknown
};

enum class AccessibleState : std::uint8_t {
    Enabled, // takes input, itself and with every parent
    Focusable,
    Focused,
    Visible,
    Showing, // visible up to a shown window
    Active,  // a window that is the active window
    Modal,
    Resizable,
    Horizontal,
    Vertical,
    MultiLine,
    ReadOnly,
};

struct AccessibleStates {
    std::uint32_t Bits = 0;
    bool Contains(AccessibleState s) const { return Bits & Bit(s); }
    AccessibleStates& Set(AccessibleState s, bool on = true) {
        Bits = on ? Bits | Bit(s) : Bits & ~Bit(s);
        return *this;
    }
    friend bool operator==(const AccessibleStates&, const AccessibleStates&) = default;

  private:
    static std::uint32_t Bit(AccessibleState s) { return 1u << static_cast<unsigned>(s); }
};

// Screen pixels: the left, top, width and height of the object on the desktop, in the device
// pixels a screen reader sees (the logical ones times the screen's scale).
struct AccessibleBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const AccessibleBounds&, const AccessibleBounds&) = default;
};

// A numeric value in a range, such as a trackbar's position.
struct AccessibleValue {
    double Current = 0, Minimum = 0, Maximum = 0, Increment = 0;
    std::string Text; // the value as the program words it ("50 %"); empty: the number says it
    friend bool operator==(const AccessibleValue&, const AccessibleValue&) = default;
};

// Something the user can do to the object (click a button). `mnemonic` is the character key
// that does it with Alt held (0: none), already lower case.
struct AccessibleAction {
    std::string Name;
    std::string Description;
    char32_t Mnemonic = 0;
    friend bool operator==(const AccessibleAction&, const AccessibleAction&) = default;
};

class Accessible {
  public:
    virtual AccessibleRole GetAccessibleRole() const = 0;
    virtual std::string GetAccessibleName() const = 0;
    virtual AccessibleStates GetAccessibleStates() const = 0;
    virtual Accessible* GetAccessibleParent() const = 0;
    virtual int GetAccessibleChildCount() const = 0;
    virtual Accessible* GetAccessibleChild(int index) const = 0; // nullptr out of range
    virtual AccessibleBounds GetAccessibleBounds() const = 0;
    // Moves the keyboard focus here; false when the object cannot take it.
    virtual bool FocusForAccess() { return false; }

    // The optional parts: a value, actions, a text. What an object has does not change.
    virtual std::optional<AccessibleValue> GetAccessibleValue() const { return std::nullopt; }
    // Sets the value as the user would; values outside the range are taken at its ends, and a
    // value that is no number is refused (false).
    virtual bool SetAccessibleValue(double /*value*/) { return false; }
    virtual std::vector<AccessibleAction> GetAccessibleActions() const { return {}; }
    // Does action `index` at once; false when there is no such action or it cannot be done now.
    virtual bool DoAccessibleAction(int /*index*/) { return false; }
    virtual std::optional<std::string> GetAccessibleText() const { return std::nullopt; } // UTF-8

  protected:
    ~Accessible() = default;
};

enum class AccessibleEvent : std::uint8_t {
    FocusGained, // the object took the keyboard focus
    ValueChanged,
    StateChanged, // one of the states may differ (enabled, visible, ...)
    NameChanged,
    TextChanged,  // the object's text was replaced or edited
    ChildAdded,   // `other` is the child
    ChildRemoved, // `other` is the child, already gone from the list
    WindowOpened, // a window was shown
    WindowClosed, // a window was hidden or destroyed
    WindowActivated,
    WindowDeactivated,
    Destroyed, // the object is going away: not to be asked anything any more
};

class AccessibilityObserver {
  public:
    virtual void AccessibleChanged(Accessible& source, AccessibleEvent event,
                                   Accessible* other) = 0;

  protected:
    ~AccessibilityObserver() = default;
};

namespace detail {
inline AccessibilityObserver* accessibilityObserver = nullptr;
}

// The one observer (a bridge), or nullptr.
inline void SetAccessibilityObserver(AccessibilityObserver* observer) {
    detail::accessibilityObserver = observer;
}
inline AccessibilityObserver* GetAccessibilityObserver() {
    return detail::accessibilityObserver;
}

inline void NotifyAccessible(Accessible& source, AccessibleEvent event,
                             Accessible* other = nullptr) {
    if (AccessibilityObserver* observer = detail::accessibilityObserver)
        observer->AccessibleChanged(source, event, other);
}

// Tells `event` of `root` and of every object below it, parents first: what a parent's Enabled
// or Visible changes, its descendants' states change with it. Iterative, for any depth.
inline void NotifyAccessibleWithin(Accessible& root, AccessibleEvent event) {
    AccessibilityObserver* observer = detail::accessibilityObserver;
    if (!observer) return;
    std::vector<Accessible*> pending{&root};
    while (!pending.empty()) {
        Accessible* object = pending.back();
        pending.pop_back();
        observer->AccessibleChanged(*object, event, nullptr);
        for (int i = object->GetAccessibleChildCount() - 1; i >= 0; --i)
            if (Accessible* child = object->GetAccessibleChild(i)) pending.push_back(child);
    }
}

} // namespace platform
