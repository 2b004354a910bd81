/*
 * Reads and drives other programs' accessible objects through blocking libatspi calls, turning
 * errors into plain results such as an empty string, nullopt or false. ConnectAtspi has to succeed
 * before the rest is used. FindApplication then gives the root from which ChildrenOf and the
 * descendant searches walk down to the objects that the readers, SetValue and DoAction take.
 * Events go another way: Iterate dispatches them from GLib's default main context, and
 * AtspiEventLog::Received stores them for WaitFor to search.
 */
#include "e2e/AtspiClient.h"

#include <thread>

namespace e2e {

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Takes a GError and drops it; true when there was none.
bool Clear(GError*& error) {
    // Read before g_clear_error, which frees the error and nulls the pointer, so the caller can
    // pass the same variable to its next call.
    const bool ok = error == nullptr;
    g_clear_error(&error);
    return ok;
}

// Takes ownership of a GLib string: copies it and frees the original. Null becomes an empty
// string.
std::string TakeString(gchar* text) {
    std::string taken = text ? text : "";
    g_free(text);
    return taken;
}

void Iterate() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

} // namespace

bool ConnectAtspi(std::string& why) {
    // The static runs atspi_init on the first call only, so a failure stays for the whole process.
    // 0 means success and 1 that the library was already initialised; both count as connected.
    static const int result = atspi_init();
    // An answer within two seconds, or the call fails instead of hanging the test.
    atspi_set_timeout(2000, 10000);
    if (result != 0 && result != 1) {
        why = "atspi_init failed with " + std::to_string(result);
        return false;
    }
    return true;
}

void PumpAtspi(std::chrono::milliseconds duration) {
    const auto deadline = Clock::now() + duration;
    do {
        Iterate();
        std::this_thread::sleep_for(10ms);
    } while (Clock::now() < deadline);
}

bool RegistryAnswers(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        AtspiObject desktop(atspi_get_desktop(0));
        GError* error = nullptr;
        if (desktop) atspi_accessible_get_child_count(desktop.get(), &error);
        // Without a desktop no call was made and error is still null, so Clear alone would report
        // success.
        if (desktop && Clear(error)) return true;
        if (Clock::now() >= deadline) return false;
        PumpAtspi(100ms);
    }
}

AtspiObject FindApplication(const std::string& name, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    AtspiObject desktop(atspi_get_desktop(0));
    while (desktop) {
        // Drops what libatspi has cached for the desktop, so that a program registered since the
        // last pass can show up among its children.
        atspi_accessible_clear_cache(desktop.get());
        for (AtspiObject& app : ChildrenOf(desktop.get()))
            if (NameOf(app.get()) == name) return std::move(app);
        if (Clock::now() >= deadline) break;
        PumpAtspi(100ms);
    }
    return nullptr;
}

std::string NameOf(AtspiAccessible* object) {
    GError* error = nullptr;
    std::string name = TakeString(atspi_accessible_get_name(object, &error));
    Clear(error);
    return name;
}

AtspiRole RoleOf(AtspiAccessible* object) {
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(object, &error);
    return Clear(error) ? role : ATSPI_ROLE_INVALID;
}

bool HasState(AtspiAccessible* object, AtspiStateType state) {
    AtspiStateSet* set = atspi_accessible_get_state_set(object);
    if (!set) return false;
    const bool has = atspi_state_set_contains(set, state);
    g_object_unref(set);
    return has;
}

std::vector<AtspiObject> ChildrenOf(AtspiAccessible* object) {
    std::vector<AtspiObject> children;
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(object, &error);
    if (!Clear(error)) return children;
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, &error);
        // A child that fails or is null is left out, so a position in the list need not be the
        // child's index on the bus.
        if (Clear(error) && child) children.emplace_back(child);
    }
    return children;
}

std::vector<AtspiObject> DescendantsWithRole(AtspiAccessible* object, AtspiRole role) {
    std::vector<AtspiObject> found;
    for (AtspiObject& child : ChildrenOf(object)) {
        // The recursion has to come before the move below, which leaves child null. Its results
        // are appended after the child, which keeps parents ahead of their descendants.
        std::vector<AtspiObject> below = DescendantsWithRole(child.get(), role);
        if (RoleOf(child.get()) == role) found.push_back(std::move(child));
        for (AtspiObject& b : below)
            found.push_back(std::move(b));
    }
    return found;
}

AtspiObject DescendantNamed(AtspiAccessible* object, AtspiRole role, const std::string& name) {
    for (AtspiObject& candidate : DescendantsWithRole(object, role))
        if (NameOf(candidate.get()) == name) return std::move(candidate);
    return nullptr;
}

std::optional<AtspiValueReading> ValueOf(AtspiAccessible* object) {
    AtspiValue* value = atspi_accessible_get_value_iface(object);
    if (!value) return std::nullopt;
    GError* error = nullptr;
    AtspiValueReading reading;
    reading.Current = atspi_value_get_current_value(value, &error);
    // After a failure the later calls get nullptr, because a GError that is already set must not
    // be passed again. The first error is kept and turns the whole reading into nullopt.
    reading.Minimum = atspi_value_get_minimum_value(value, error ? nullptr : &error);
    reading.Maximum = atspi_value_get_maximum_value(value, error ? nullptr : &error);
    reading.Increment = atspi_value_get_minimum_increment(value, error ? nullptr : &error);
    g_object_unref(value);
    if (!Clear(error)) return std::nullopt;
    return reading;
}

std::optional<std::string> ValueTextOf(AtspiAccessible* object) {
    AtspiValue* value = atspi_accessible_get_value_iface(object);
    if (!value) return std::nullopt;
    GError* error = nullptr;
    gchar* text = atspi_value_get_text(value, &error);
    g_object_unref(value);
    if (!Clear(error)) return std::nullopt;
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

bool SetValue(AtspiAccessible* object, double number) {
    AtspiValue* value = atspi_accessible_get_value_iface(object);
    if (!value) return false;
    GError* error = nullptr;
    const bool set = atspi_value_set_current_value(value, number, &error);
    g_object_unref(value);
    // Clear comes first so that the error is freed even when set is false.
    return Clear(error) && set;
}

std::optional<AtspiExtents> ScreenExtentsOf(AtspiAccessible* object) {
    AtspiComponent* component = atspi_accessible_get_component_iface(object);
    if (!component) return std::nullopt;
    GError* error = nullptr;
    AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
    g_object_unref(component);
    if (!Clear(error) || !rect) return std::nullopt;
    const AtspiExtents extents{rect->x, rect->y, rect->width, rect->height};
    g_boxed_free(ATSPI_TYPE_RECT, rect);
    return extents;
}

std::vector<AtspiActionInfo> ActionsOf(AtspiAccessible* object) {
    std::vector<AtspiActionInfo> actions;
    AtspiAction* action = atspi_accessible_get_action_iface(object);
    if (!action) return actions;
    GError* error = nullptr;
    const gint count = atspi_action_get_n_actions(action, &error);
    // Clear(error) judges the count call on the first turn and the previous action's calls after
    // that. Standing before i < count, it also frees an error left by the last action. A failing
    // action is still listed but ends the loop, so positions in the list match the index DoAction
    // takes.
    for (gint i = 0; Clear(error) && i < count; ++i) {
        AtspiActionInfo info;
        info.Name = TakeString(atspi_action_get_action_name(action, i, &error));
        info.KeyBinding =
            TakeString(atspi_action_get_key_binding(action, i, error ? nullptr : &error));
        actions.push_back(info);
    }
    g_object_unref(action);
    return actions;
}

bool DoAction(AtspiAccessible* object, int index) {
    AtspiAction* action = atspi_accessible_get_action_iface(object);
    if (!action) return false;
    GError* error = nullptr;
    const bool done = atspi_action_do_action(action, index, &error);
    g_object_unref(action);
    return Clear(error) && done;
}

std::optional<std::string> TextOf(AtspiAccessible* object) {
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text) return std::nullopt;
    GError* error = nullptr;
    std::string content = TakeString(atspi_text_get_text(text, 0, -1, &error));
    g_object_unref(text);
    if (!Clear(error)) return std::nullopt;
    return content;
}

AtspiEventLog::AtspiEventLog(const std::vector<std::string>& types) : FTypes(types) {
    // The listener hands this back to Received as a raw pointer, so the log must stay at one
    // address while it is registered.
    FListener = atspi_event_listener_new(&AtspiEventLog::Received, this, nullptr);
    for (const std::string& type : FTypes) {
        GError* error = nullptr;
        atspi_event_listener_register(FListener, type.c_str(), &error);
        Clear(error);
    }
}

AtspiEventLog::~AtspiEventLog() {
    // Every type is deregistered before the listener is released, so that no later event reaches
    // Received with a dangling self.
    for (const std::string& type : FTypes) {
        GError* error = nullptr;
        atspi_event_listener_deregister(FListener, type.c_str(), &error);
        Clear(error);
    }
    g_object_unref(FListener);
}

// The callback owns the event and frees it at the end, so the log keeps copies, and the source's
// name has to be asked for before that.
void AtspiEventLog::Received(AtspiEvent* event, void* self) {
    Heard heard;
    heard.Type = event->type ? event->type : "";
    heard.Source = event->source ? NameOf(event->source) : "";
    heard.Detail1 = event->detail1;
    static_cast<AtspiEventLog*>(self)->FHeard.push_back(heard);
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

bool AtspiEventLog::WaitFor(const std::function<bool(const Heard&)>& wanted,
                            std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Delivery comes before the search, and the search before the deadline test, so a zero
        // timeout still sees events already pending. The search covers everything kept since the
        // last Forget, including events from earlier waits.
        Iterate();
        for (const Heard& heard : FHeard)
            if (wanted(heard)) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
}

std::string AtspiEventLog::Describe() const {
    std::string text = "events heard:";
    for (const Heard& heard : FHeard)
        text += "\n  " + heard.Type + " from '" + heard.Source + "' (" +
                std::to_string(heard.Detail1) + ")";
    return text;
}

} // namespace e2e
