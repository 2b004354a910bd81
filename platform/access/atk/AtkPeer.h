#pragma once
// The ATK objects that stand for the program's Accessible objects ("peers"), and what the
// bridge gives them. Every call into the program is guarded: a control that throws is
// reported through the host, and the bus gets an empty answer.
#include "platform/access/detail/AccessibilityBridge.h"

#include <atk/atk.h>
#include <string>

namespace platform::atk {

struct PeerData {
    Accessible* Target = nullptr; // nullptr once the object has been destroyed
    bool IsRoot = false;
    AccessibleStates States; // as last told to the bus
    // Answers that ATK hands out as borrowed strings live here until the next question.
    std::string Name, ActionName, ActionDescription, KeyBinding;
    gint Characters = 0; // the length of the text as last told to the bus
};

// A new peer for `target` (one reference, the caller's). The interfaces it offers follow
// what the object has: value, actions, text, and the window signals for frames and dialogs.
AtkObject* NewPeer(Accessible& target, bool isRoot);
// The data of one of our peers; nullptr for any other object.
PeerData* DataOf(gpointer object);
// The length of an object's text in characters (0 without a text).
gint CharactersOf(const Accessible& target);

AtkRole RoleOf(AccessibleRole role);
// Adds the ATK states for `states` of an object with `role` to `set`.
void AddStates(AtkStateSet* set, AccessibleRole role, AccessibleStates states);

// Provided by the bridge.
AtkObject* PeerOf(Accessible* object); // made on first use; nullptr for nullptr
AtkObject* RootPeer();
const AccessibilityHost& Host();

// Runs `ask` on the live target of `object`; `fallback` when the object is gone or throws.
template <class Result, class Ask> Result Guarded(gpointer object, Result fallback, Ask ask) {
    PeerData* data = DataOf(object);
    if (!data || !data->Target) return fallback;
    try {
        return ask(*data->Target, *data);
    } catch (const std::exception& error) {
        if (Host().Report) Host().Report(error);
    } catch (...) {
    }
    return fallback;
}

} // namespace platform::atk
