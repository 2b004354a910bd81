/*
 * Implements the ownership tree, naming and handler tables that components share. An owner's list
 * holds raw pointers, and each entry's owner field points back; inserting, removing and destroying
 * change both sides together. A second, symmetric list links components that refer to each other,
 * so that either one's destruction reaches the other. Component, event and method names are looked
 * up by linear search through one case-insensitive comparison.
 */
#include "platform/controls/Component.h"
#include "platform/controls/Registry.h"
#include <algorithm>
#include <cctype>

namespace platform {

bool SameText(const std::string& a, const std::string& b) {
    // The size test comes first because this form of std::equal would otherwise read past a
    // shorter `b`. Taking unsigned char matters: tolower is undefined for negative values.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// "Button1" and "_x" pass; "1Button", "a-b" and the empty string do not.
bool IsValidIdent(const std::string& name) {
    if (name.empty()) return false;
    auto isStart = [](unsigned char c) { return std::isalpha(c) || c == '_'; };
    if (!isStart(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

} // namespace platform

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

// Derived destructors have already run here, so a component notified from this body can compare
// the pointer but can no longer cast it to its former class.
TComponent::~TComponent() {
    if (FAlive) *FAlive = false;
    FState.Include(csDestroying);
    // Those that hold a reference to this one drop it before anything else of it goes.
    while (!FFreeNotifies.empty()) {
        // Both sides are unlinked before the call, so neither list still names the other while
        // Notification runs. The back is read afresh each round because a notified component may
        // change the list.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        std::erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Unlinking before Free keeps the child's destructor from calling RemoveComponent on this
        // list. Components inserted as A, B, C are freed as C, B, A.
        FComponents.pop_back();
        last->FOwner = nullptr;
        Free(last);
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Checking one side is enough, since the two lists are always changed as a pair; asking twice
    // adds nothing.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(component);
        component->FFreeNotifies.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    std::erase(FFreeNotifies, component);
    std::erase(component->FFreeNotifies, this);
}

// The flag is shared, so a holder can still read it after the component is gone.
std::shared_ptr<const bool> TComponent::AliveFlag() {
    if (!FAlive) FAlive = std::make_shared<bool>(true);
    return FAlive;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (platform::SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::ThrowNotFoundAs(const std::string& name, const TComponent* found,
                                 const std::string& wanted) const {
    if (!found) {
        const std::string owner = FName.empty() ? std::string(ClassName()) : FName;
        throw EComponentError(owner + " has no component named " + name + " (wanted a " + wanted +
                              ")");
    }
    throw EComponentError(found->FName + " is a " + found->ClassName() + ", not a " + wanted);
}

void TComponent::InsertComponent(TComponent* component) {
    // Without the same-owner test, a named component inserted again would clash with itself.
    if (!component || component->FOwner == this) return;
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    if (!component->FName.empty() && FindComponent(component->FName))
        throw EComponentError("A component named " + component->FName + " already exists");
    FComponents.push_back(component);
    component->FOwner = this;
}

// Only unlinks: the component is not freed, and one that is not in the list is ignored.
void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it == FComponents.end()) return;
    FComponents.erase(it);
    component->FOwner = nullptr;
}

void TComponent::SetName(const std::string& name) {
    // This comparison is exact, so changing "edit1" to "Edit1" goes on; the lookup below then
    // finds this component itself, which is no clash.
    if (name == FName) return;
    if (!name.empty() && !platform::IsValidIdent(name))
        throw EComponentError("Component name \"" + name + "\" is not a valid identifier");
    if (FOwner && !name.empty()) {
        TComponent* other = FOwner->FindComponent(name);
        if (other && other != this)
            throw EComponentError("A component named " + name + " already exists");
    }
    FName = name;
}

void TComponent::SetDesigning(bool designing, bool includeOwned) {
    if (designing)
        FState.Include(csDesigning);
    else
        FState.Exclude(csDesigning);
    if (includeOwned)
        for (TComponent* c : FComponents)
            c->SetDesigning(designing, true);
}

void TComponent::SetBoundHandler(const std::string& eventName, const std::string& methodName) {
    auto it = std::find_if(FBoundHandlers.begin(), FBoundHandlers.end(),
                           [&](const auto& e) { return platform::SameText(e.first, eventName); });
    // An empty method name unbinds the event; otherwise an event keeps one entry, whose method is
    // replaced.
    if (methodName.empty()) {
        if (it != FBoundHandlers.end()) FBoundHandlers.erase(it);
    } else if (it != FBoundHandlers.end()) {
        it->second = methodName;
    } else {
        FBoundHandlers.emplace_back(eventName, methodName);
    }
}

std::string TComponent::BoundHandler(const std::string& eventName) const {
    for (const auto& [event, method] : FBoundHandlers)
        if (platform::SameText(event, eventName)) return method;
    return {};
}

// Publishing a name again, in whatever case, replaces the method but keeps the first spelling.
void TComponent::PublishMethod(const std::string& name, std::any method) {
    if (!platform::IsValidIdent(name))
        throw EComponentError("Method name \"" + name + "\" is not a valid identifier");
    for (auto& [n, m] : FMethods)
        if (platform::SameText(n, name)) {
            m = std::move(method);
            return;
        }
    FMethods.emplace_back(name, std::move(method));
}

std::any TComponent::MethodAddress(const std::string& name) const {
    for (const auto& [n, m] : FMethods)
        if (platform::SameText(n, name)) return m;
    return {};
}

const platform::ClassInfo& TComponent::StaticClassInfo() {
    using namespace platform;
    // The static local makes registration happen once, on the first call, however often Create
    // asks.
    static const ClassInfo& info = RegisterClass({
        .Name = "TComponent",
        .Create = nullptr, // abstract: never made from a description
        .Properties = {IntegerProperty<TComponent>("Tag", &TComponent::Tag, &TComponent::SetTag,
                                                   0)},
    });
    return info;
}
