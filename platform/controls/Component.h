#pragma once
// TObject and TComponent: ownership, names and component state; Create, the one factory;
// Owned, the handle that frees a top-level component.
#include "platform/graphics/Exceptions.h"
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TObject {
  public:
    virtual ~TObject() = default;
    // Runs once the constructors of every class have finished (see Create): the place for
    // construction steps that must reach a descendant's overrides.
    virtual void AfterConstruction() {}
    // Runs before the destructors, while the object is still its final class.
    virtual void BeforeDestruction() {}
    virtual const char* ClassName() const { return "TObject"; }
};

namespace platform {
struct ClassInfo;
const std::string& ClassNameOf(const ClassInfo& cls);
// Compares ASCII letters without regard to case, as component and property names are compared.
bool SameText(const std::string& a, const std::string& b);
bool IsValidIdent(const std::string& name);
} // namespace platform

// A component name that is not an identifier, or that its owner already holds.
class EComponentError : public Exception {
  public:
    using Exception::Exception;
};

enum TComponentStateFlag : std::uint8_t {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning
};

struct TComponentState {
    std::uint8_t Bits = 0;
    bool Contains(TComponentStateFlag f) const { return Bits & (1u << f); }
    void Include(TComponentStateFlag f) { Bits |= static_cast<std::uint8_t>(1u << f); }
    void Exclude(TComponentStateFlag f) { Bits &= static_cast<std::uint8_t>(~(1u << f)); }
};

// What Notification tells of another component: only that it is being destroyed.
enum TOperation : std::uint8_t { opRemove };

// Every component class declares its constructors protected and makes Create its friend:
//   protected:
//       template <class C, class... A> friend C* Create(A&&...);
//       explicit TButton(TComponent* owner);
// so `new TButton(owner)`, which would skip AfterConstruction, does not compile. A class of a
// program does the same.
class TComponent : public TObject {
  protected:
    template <class C, class... A> friend C* Create(A&&...);
    explicit TComponent(TComponent* owner);

  public:
    // Destroys the owned components, the last created first.
    ~TComponent() override;
    const char* ClassName() const override { return "TComponent"; }
    // Published: Tag.
    static const platform::ClassInfo& StaticClassInfo();

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    TComponent* FindComponent(const std::string& name) const; // among the owned, ignoring case
    // The owned component `name` as a T: null when none has that name or it is not a T.
    template <class T> T* FindComponent(const std::string& name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }
    // The owned component `name` as a T; raises EComponentError naming the component and the
    // class when none has that name or it is not a T.
    template <class T> T& RequireComponent(const std::string& name) const {
        TComponent* found = FindComponent(name);
        if (T* typed = dynamic_cast<T*>(found)) return *typed;
        ThrowNotFoundAs(name, found, platform::ClassNameOf(T::StaticClassInfo()));
    }
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    const std::string& Name() const { return FName; }
    // Empty, or an identifier no other component of the owner carries (ignoring case); raises
    // EComponentError otherwise.
    virtual void SetName(const std::string& name);
    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t tag) { FTag = tag; }

    // The component this one belongs to beside its owner, under which a description nests it:
    // a control's parent, a menu item's parent item or menu. nullptr: none, so it is stored
    // inside its owner (the description's root).
    virtual TComponent* ParentComponent() const { return nullptr; }
    // Puts this component into `parent`, as a description that nests it there asks (the form
    // reader calls it once the component is named). Raises std::invalid_argument when `parent`
    // cannot hold it. The default belongs to no parent: a non-visual component stays with its
    // owner wherever it was stored.
    virtual void SetParentComponent(TComponent* /*parent*/) {}
    // The place of `child` (whose ParentComponent is this one) among this component's children,
    // in which the writer stores them; the default leaves them in creation order.
    virtual int ChildOrder(const TComponent* /*child*/) const { return 0; }

    TComponentState ComponentState() const { return FState; }
    // Design mode: the component sits in a form designer, not in a running program.
    void SetDesigning(bool designing, bool includeOwned = true);
    bool IsDesigning() const { return FState.Contains(csDesigning); }
    // The form reader sets csLoading before the stored properties and calls Loaded after them.
    void BeginLoading() { FState.Include(csLoading); }
    virtual void Loaded() { FState.Exclude(csLoading); }

    // The names of handlers bound from a form description, by event property, so that a
    // description written back stores them again.
    void SetBoundHandler(const std::string& eventName, const std::string& methodName);
    std::string BoundHandler(const std::string& eventName) const;

    // Published methods, by which stored handler names are bound. A form publishes each of its
    // handlers as the std::function of its event type, e.g.
    //   PublishMethod("Button1Click", TNotifyEvent([this](TObject* s) { Button1Click(s); }));
    // MethodAddress returns that value (empty when no method has the name, ignoring case).
    void PublishMethod(const std::string& name, std::any method);
    virtual std::any MethodAddress(const std::string& name) const;

    // Asks that `component` hear (Notification, opRemove) when this one is destroyed, and this
    // one when it is: a component that holds a reference to another asks this of it, so that
    // the reference never outlives its target. Each side forgets the other when either goes.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // A flag that stays true while this component lives and turns false when it is destroyed,
    // for a holder that is not its only owner (see Owned).
    std::shared_ptr<const bool> AliveFlag();

  protected:
    // A component this one asked about (FreeNotification) is being destroyed; an override
    // drops its references to it, then calls the inherited one.
    virtual void Notification(TComponent* /*component*/, TOperation /*operation*/) {}

    TComponentState FState;

  private:
    [[noreturn]] void ThrowNotFoundAs(const std::string& name, const TComponent* found,
                                      const std::string& wanted) const;

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::string FName;
    std::intptr_t FTag = 0;
    std::vector<std::pair<std::string, std::string>> FBoundHandlers;
    std::vector<std::pair<std::string, std::any>> FMethods;
    std::shared_ptr<bool> FAlive; // made by the first AliveFlag call
    std::vector<TComponent*> FFreeNotifies;
};

// The one way to make a component: registers its class (through T::StaticClassInfo, so that a
// program's class is known before a description naming it is read), constructs, then runs
// AfterConstruction so that build steps reach the final class's overrides. If a step throws,
// the half-built object is freed and the error passes on.
template <class T, class... Args> T* Create(Args&&... args) {
    if constexpr (requires { T::StaticClassInfo(); }) T::StaticClassInfo();
    T* object = new T(std::forward<Args>(args)...);
    try {
        object->AfterConstruction();
    } catch (...) {
        delete object;
        throw;
    }
    return object;
}

// Frees an object made by Create (nullptr is allowed).
inline void Free(TObject* object) {
    if (object) {
        object->BeforeDestruction();
        delete object;
    }
}

// The deleter of Owned: frees the component unless it was destroyed already.
class FreeIfAlive {
  public:
    FreeIfAlive() = default;
    explicit FreeIfAlive(std::shared_ptr<const bool> alive) : FAlive(std::move(alive)) {}
    void operator()(TComponent* component) const {
        if (FAlive && *FAlive) Free(component);
    }
    // False once the component has been destroyed, by the handle or by anyone else.
    bool Alive() const { return FAlive && *FAlive; }

  private:
    std::shared_ptr<const bool> FAlive;
};

// An owning handle for a top-level component (a form or control made without an owner, the
// application): the component is freed when the handle goes, so a program cannot forget it.
// The rule with owners: the component is freed exactly once, by whichever goes first.
// - The handle goes first: it frees the component, which leaves its owner's list.
// - An owner frees the component first (the component was made with or later given an owner
//   that is destroyed before the handle): the handle sees that and frees nothing; from then on
//   it holds a pointer that must not be used (get_deleter().Alive() tells).
template <class T> using Owned = std::unique_ptr<T, FreeIfAlive>;

// Create<T>(args...), held by an Owned<T>.
template <class T, class... Args> Owned<T> CreateOwned(Args&&... args) {
    T* object = Create<T>(std::forward<Args>(args)...);
    return Owned<T>(object, FreeIfAlive(object->AliveFlag()));
}
