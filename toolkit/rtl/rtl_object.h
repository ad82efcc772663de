// rtl_object: the root object, components and weak component references.
// Components are made by New<T>, which runs AfterConstruction once the final
// class exists, and go away through Free, which runs BeforeDestruction while
// virtual calls still reach the final class. An owner frees what it owns.
#pragma once

#include "rtl_set.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TzvlMessage;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The C++ class name of the most derived class ("TzvlButton").
    std::string ClassName() const;

    // Message-number table: a class that handles codes switches on them and
    // passes every other code to its base class. The root ignores the message.
    virtual void Dispatch(TzvlMessage& Msg);

    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TComponentStateItem { csLoading, csDesigning, csDestroying, csUpdating };
using TComponentState = TSet<TComponentStateItem>;

class TComponent;

namespace zvl {

// Intrusive link from a weak reference to its target; the target clears every
// link when its destruction begins.
class TRefLink {
public:
    TRefLink() = default;
    TRefLink(const TRefLink&) = delete;
    TRefLink& operator=(const TRefLink&) = delete;

protected:
    void Attach(TComponent* Target);
    void Detach();
    TComponent* FTarget = nullptr;

private:
    friend class ::TComponent;
    TRefLink* FPrev = nullptr;
    TRefLink* FNext = nullptr;
};

// Called at the start of every component's destruction, for process-wide
// places (the message queue, focus, popups...) to forget the object.
using TForgetProc = void (*)(TComponent* Dying);
void AddForgetHook(TForgetProc Proc);

// Called after a component's name changed, for indexes of names kept
// outside the component's owner (a form designer's widgets).
using TRenameProc = void (*)(TComponent* Renamed, const std::string& OldName);
void AddRenameHook(TRenameProc Proc);

} // namespace zvl

// A non-owning link to a component that becomes null when it is destroyed.
template <typename T>
class TComponentRef : private zvl::TRefLink {
public:
    TComponentRef() = default;
    TComponentRef(T* Target) { Attach(Target); }
    TComponentRef(const TComponentRef& O) : TRefLink() { Attach(O.Get()); }
    TComponentRef& operator=(const TComponentRef& O)
    {
        if (this != &O) Set(O.Get());
        return *this;
    }
    TComponentRef& operator=(T* Target)
    {
        Set(Target);
        return *this;
    }
    ~TComponentRef() { Detach(); }

    T* Get() const { return static_cast<T*>(FTarget); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return FTarget != nullptr; }
    bool operator==(const T* P) const { return Get() == P; }
    void Set(T* Target)
    {
        if (Get() == Target) return;
        Detach();
        Attach(Target);
    }
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const;
    const std::vector<TComponent*>& ComponentList() const { return FComponents; }
    int ComponentIndex() const;
    // The first owned component of that name in creation order, compared
    // without case; an owner of many components answers from an index.
    TComponent* FindComponent(const std::string& AName) const;

    const std::string& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or that a
    // component of the same owner already has (compared without case).
    virtual void SetName(const std::string& NewName);
    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t Value) { FTag = Value; }

    const TComponentState& ComponentState() const { return FComponentState; }
    bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
    bool IsLoading() const { return FComponentState.Contains(csLoading); }
    bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
    // Sets or clears csDesigning here and in every owned component, recursively.
    void SetDesigning(bool Value, bool Recursive = true);
    void SetLoading(bool Value) { SetState(csLoading, Value); }
    void SetUpdating(bool Value) { SetState(csUpdating, Value); }

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Frees the owned components, last created first.
    void DestroyComponents();

    void BeforeDestruction() override;

protected:
    void SetState(TComponentStateItem Item, bool Value);
    // Marks the component as dying, tells the forget hooks and clears every
    // weak reference to it. Runs once; Free and the destructor both call it.
    void Destroying();

private:
    friend class zvl::TRefLink;
    struct TNameIndex;
    void IndexName(TComponent* AComponent) const;
    void UnindexName(TComponent* AComponent, const std::string& AName);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    // Made by the first search among many owned components, then kept.
    mutable std::unique_ptr<TNameIndex> FNameIndex;
    std::string FName;
    std::intptr_t FTag = 0;
    TComponentState FComponentState;
    zvl::TRefLink* FRefs = nullptr;
    bool FDestroyingDone = false;
};

bool IsValidIdent(const std::string& Ident);

// Frees an object: BeforeDestruction, then delete. Free(nullptr) does nothing.
void Free(TObject* Obj);

template <typename T>
void FreeAndNil(T*& Obj)
{
    T* O = Obj;
    Obj = nullptr;
    Free(O);
}

// The one way to make an object: construct, then AfterConstruction. An
// exception from AfterConstruction frees the half-made object and propagates.
template <typename T, typename... Args>
T* New(Args&&... A)
{
    T* Obj = new T(std::forward<Args>(A)...);
    try {
        Obj->AfterConstruction();
    } catch (...) {
        Free(Obj);
        throw;
    }
    return Obj;
}
