#include "platform/controls/Component.h"
#include "platform/controls/Registry.h"
#include <algorithm>
#include <cctype>

namespace platform {

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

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

TComponent::~TComponent() {
    if (FAlive) *FAlive = false;
    state_.Include(csDestroying);
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        last->owner_ = nullptr;
        Free(last);
    }
    if (owner_) owner_->RemoveComponent(this);
}

std::shared_ptr<const bool> TComponent::AliveFlag() {
    if (!FAlive) FAlive = std::make_shared<bool>(true);
    return FAlive;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (platform::SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this) return;
    if (component->owner_) component->owner_->RemoveComponent(component);
    if (!component->name_.empty() && FindComponent(component->name_))
        throw EComponentError("A component named " + component->name_ + " already exists");
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) return;
    components_.erase(it);
    component->owner_ = nullptr;
}

void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (!name.empty() && !platform::IsValidIdent(name))
        throw EComponentError("Component name \"" + name + "\" is not a valid identifier");
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw EComponentError("A component named " + name + " already exists");
    }
    name_ = name;
}

void TComponent::SetDesigning(bool designing, bool includeOwned) {
    if (designing)
        state_.Include(csDesigning);
    else
        state_.Exclude(csDesigning);
    if (includeOwned)
        for (TComponent* c : components_)
            c->SetDesigning(designing, true);
}

void TComponent::SetBoundHandler(const std::string& eventName, const std::string& methodName) {
    auto it = std::find_if(boundHandlers_.begin(), boundHandlers_.end(),
                           [&](const auto& e) { return platform::SameText(e.first, eventName); });
    if (methodName.empty()) {
        if (it != boundHandlers_.end()) boundHandlers_.erase(it);
    } else if (it != boundHandlers_.end()) {
        it->second = methodName;
    } else {
        boundHandlers_.emplace_back(eventName, methodName);
    }
}

std::string TComponent::BoundHandler(const std::string& eventName) const {
    for (const auto& [event, method] : boundHandlers_)
        if (platform::SameText(event, eventName)) return method;
    return {};
}

void TComponent::PublishMethod(const std::string& name, std::any method) {
    if (!platform::IsValidIdent(name))
        throw EComponentError("Method name \"" + name + "\" is not a valid identifier");
    for (auto& [n, m] : methods_)
        if (platform::SameText(n, name)) {
            m = std::move(method);
            return;
        }
    methods_.emplace_back(name, std::move(method));
}

std::any TComponent::MethodAddress(const std::string& name) const {
    for (const auto& [n, m] : methods_)
        if (platform::SameText(n, name)) return m;
    return {};
}

const platform::ClassInfo& TComponent::StaticClassInfo() {
    using namespace platform;
    static const ClassInfo& info = RegisterClass(ClassInfo{
        "TComponent",
        nullptr,
        nullptr, // abstract: never made from a description
        {IntegerProperty<TComponent>("Tag", &TComponent::Tag, &TComponent::SetTag, 0)},
    });
    return info;
}
