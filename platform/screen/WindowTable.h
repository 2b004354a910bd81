#pragma once
// Windows by id, keeping the one found last for the next look-up: calls in a row name the same
// window (every mouse event, every drawing report, every present). The table is the only way to
// erase a window, and erasing forgets what it kept, so no path can leave it on a freed window.
#include "platform/screen/Screen.h"
#include <map>
#include <utility>

namespace platform {

template <class State> class WindowTable {
  public:
    // The window `id`, or null.
    State* Find(WindowId id) const {
        if (FFound && id == FFoundId) return FFound;
        const auto it = FWindows.find(id);
        if (it == FWindows.end()) return nullptr;
        FFound = const_cast<State*>(&it->second);
        FFoundId = id;
        return FFound;
    }
    bool Contains(WindowId id) const { return Find(id) != nullptr; }
    // Adds `id` with `state`; an id already held keeps its state.
    State& Add(WindowId id, State state = {}) {
        return FWindows.try_emplace(id, std::move(state)).first->second;
    }
    void Erase(WindowId id) {
        FWindows.erase(id);
        FFound = nullptr;
    }
    void Clear() {
        FWindows.clear();
        FFound = nullptr;
    }

    // Every window in the order of the ids, as (id, state) pairs.
    auto begin() { return FWindows.begin(); }
    auto end() { return FWindows.end(); }
    auto begin() const { return FWindows.begin(); }
    auto end() const { return FWindows.end(); }

  private:
    std::map<WindowId, State> FWindows;
    mutable State* FFound = nullptr; // null: none kept
    mutable WindowId FFoundId = 0;
};

} // namespace platform
