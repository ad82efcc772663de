/*
 * Gives objects their class name and components their ownership tree, names and end-of-life
 * notices. An owner holds its components in insertion order and frees them last first; looking up
 * a name scans that list while it is short and uses a hash index once it has grown. Free runs
 * BeforeDestruction and then the destructor, and both lead to Destroying, which acts once: it
 * calls the forget hooks and empties every TRefLink still pointing at the component. Names change
 * through SetName, which keeps the owner's index in step and then calls the rename hooks.
 */
#include "rtl_object.h"

#include "rtl_exceptions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <unordered_map>

std::string TObject::ClassName() const
{
    // typeid gives the dynamic type, so a derived object reports its own class. The demangled text
    // is allocated with malloc and needs free; if demangling fails the mangled name is used.
    const char* Mangled = typeid(*this).name();
    int Status = 0;
    std::unique_ptr<char, void (*)(void*)> Plain(abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status), std::free);
    std::string Name = Status == 0 && Plain ? Plain.get() : Mangled;
    // Helpers in namespaces keep only their own name, as Pascal would show it.
    auto Colon = Name.rfind("::");
    return Colon == std::string::npos ? Name : Name.substr(Colon + 2);
}

void TObject::Dispatch(TzvlMessage&) {}

namespace zvl {

namespace {
std::vector<TForgetProc>& ForgetHooks()
{
    // Never destroyed: components freed during exit still call the hooks.
    static auto* Hooks = new std::vector<TForgetProc>;
    return *Hooks;
}
} // namespace

// Registering a hook twice has no effect. Destroying walks this same vector while calling the
// hooks, so a hook must not add another one.
void AddForgetHook(TForgetProc Proc)
{
    auto& H = ForgetHooks();
    if (std::find(H.begin(), H.end(), Proc) == H.end()) H.push_back(Proc);
}

namespace {
std::vector<TRenameProc>& RenameHooks()
{
    static auto* Hooks = new std::vector<TRenameProc>;
    return *Hooks;
}
} // namespace

void AddRenameHook(TRenameProc Proc)
{
    auto& H = RenameHooks();
    if (std::find(H.begin(), H.end(), Proc) == H.end()) H.push_back(Proc);
}

// Puts the link at the head of the target's list. It must not be in a list already: call Detach
// first, since the old neighbours are not updated here.
void TRefLink::Attach(TComponent* Target)
{
    FTarget = nullptr;
    if (!Target || Target->FDestroyingDone) return;  // a dying target is already gone
    FTarget = Target;
    FPrev = nullptr;
    FNext = Target->FRefs;
    if (FNext) FNext->FPrev = this;
    Target->FRefs = this;
}

void TRefLink::Detach()
{
    // Also covers a link whose target has died, because Destroying has set FTarget to null.
    if (!FTarget) return;
    if (FPrev) FPrev->FNext = FNext;
    else FTarget->FRefs = FNext;
    if (FNext) FNext->FPrev = FPrev;
    FPrev = FNext = nullptr;
    FTarget = nullptr;
}

} // namespace zvl

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Does nothing after Free, which has been here through BeforeDestruction; it serves components
    // that are deleted directly or live on the stack.
    Destroying();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::BeforeDestruction()
{
    Destroying();
}

void TComponent::Destroying()
{
    if (FDestroyingDone) return;
    FComponentState.Include(csDestroying);
    // Set before the hooks run: a nested call returns at once, and Attach refuses new links, so
    // the loop below comes to an end.
    FDestroyingDone = true;
    for (zvl::TForgetProc P : zvl::ForgetHooks()) P(this);
    while (FRefs) {
        zvl::TRefLink* L = FRefs;
        FRefs = L->FNext;
        if (FRefs) FRefs->FPrev = nullptr;
        L->FPrev = L->FNext = nullptr;
        L->FTarget = nullptr;
    }
}

TComponent* TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index (" + std::to_string(Index) + ") out of bounds");
    return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const
{
    if (!FOwner) return -1;
    const auto& L = FOwner->FComponents;
    auto It = std::find(L.begin(), L.end(), this);
    return It == L.end() ? -1 : static_cast<int>(It - L.begin());
}

static bool SameTextAscii(const std::string& A, const std::string& B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
           });
}

// Must fold names the way SameTextAscii compares them, since FindComponent uses one or the other
// depending on the number of components: "ok1" and "OK1" both become "OK1".
static std::string NameKey(const std::string& AName)
{
    std::string K = AName;
    for (char& C : K)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return K;
}

// Below this many owned components a search is cheaper than an index.
constexpr std::size_t IndexedFrom = 32;

struct TComponent::TNameIndex {
    std::unordered_map<std::string, TComponent*> First;
    // Some name is owned twice (a component moved in from another owner):
    // losing the first of a name then means searching for the next.
    bool Duplicates = false;
};

void TComponent::IndexName(TComponent* AComponent) const
{
    if (!FNameIndex || AComponent->FName.empty()) return;
    // emplace keeps the entry that is there, so the component indexed first goes on answering for
    // a repeated name.
    if (!FNameIndex->First.emplace(NameKey(AComponent->FName), AComponent).second) FNameIndex->Duplicates = true;
}

void TComponent::UnindexName(TComponent* AComponent, const std::string& AName)
{
    if (!FNameIndex || AName.empty()) return;
    const std::string Key = NameKey(AName);
    auto It = FNameIndex->First.find(Key);
    // The entry may belong to another component of the same name, and then it has to stay.
    if (It == FNameIndex->First.end() || It->second != AComponent) return;
    FNameIndex->First.erase(It);
    if (!FNameIndex->Duplicates) return;
    for (TComponent* C : FComponents)
        if (C != AComponent && SameTextAscii(C->FName, AName)) {
            FNameIndex->First.emplace(Key, C);
            return;
        }
}

TComponent* TComponent::FindComponent(const std::string& AName) const
{
    if (AName.empty()) return nullptr;
    // With 31 components and no index the list is scanned; at 32 the index is built. Once built it
    // is used even if the number falls again.
    if (!FNameIndex && FComponents.size() < IndexedFrom) {
        for (TComponent* C : FComponents)
            if (SameTextAscii(C->FName, AName)) return C;
        return nullptr;
    }
    if (!FNameIndex) {
        FNameIndex = std::make_unique<TNameIndex>();
        FNameIndex->First.reserve(FComponents.size());
        for (TComponent* C : FComponents) IndexName(C);
    }
    const auto It = FNameIndex->First.find(NameKey(AName));
    return It == FNameIndex->First.end() ? nullptr : It->second;
}

bool IsValidIdent(const std::string& Ident)
{
    // "Button1" and "_x" are valid, "1Button" and "a.b" are not.
    if (Ident.empty()) return false;
    auto Alpha = [](unsigned char C) { return std::isalpha(C) || C == '_'; };
    if (!Alpha(static_cast<unsigned char>(Ident[0]))) return false;
    return std::all_of(Ident.begin() + 1, Ident.end(), [&](char C) {
        return Alpha(static_cast<unsigned char>(C)) || std::isdigit(static_cast<unsigned char>(C));
    });
}

// Both checks throw before anything is changed. The empty name is always allowed, so an owner can
// hold many unnamed components.
void TComponent::SetName(const std::string& NewName)
{
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("\"" + NewName + "\" is not a valid component name");
    if (FOwner && !NewName.empty()) {
        TComponent* Other = FOwner->FindComponent(NewName);
        // A change of case only, "ok1" to "OK1", finds the component itself and is let through.
        if (Other && Other != this)
            throw EComponentError("Duplicate name: A component named \"" + NewName + "\" already exists");
    }
    const std::string Old = FName;
    if (FOwner) FOwner->UnindexName(this, Old);
    FName = NewName;
    // IndexName reads FName, so it has to follow the assignment; the hooks come last and see the
    // new name, with the old one passed along.
    if (FOwner) FOwner->IndexName(this);
    for (zvl::TRenameProc P : zvl::RenameHooks()) P(this, Old);
}

void TComponent::SetState(TComponentStateItem Item, bool Value)
{
    if (Value) FComponentState.Include(Item);
    else FComponentState.Exclude(Item);
}

void TComponent::SetDesigning(bool Value, bool Recursive)
{
    SetState(csDesigning, Value);
    if (!Recursive) return;
    for (TComponent* C : FComponents) C->SetDesigning(Value, true);
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner == this) return;
    // Leaves the old owner first, so a component is never in two lists and freed by both. Names
    // are not compared with those already here.
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    IndexName(AComponent);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner != this) return;
    // The last made goes first when an owner frees its components.
    auto It = !FComponents.empty() && FComponents.back() == AComponent
                  ? FComponents.end() - 1
                  : std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (It != FComponents.end()) FComponents.erase(It);
    AComponent->FOwner = nullptr;
    UnindexName(AComponent, AComponent->FName);
}

void TComponent::DestroyComponents()
{
    // The loop takes components out without calling UnindexName, so the index is dropped as a
    // whole beforehand.
    FNameIndex.reset();
    // The list is read afresh each time because freeing one component may remove others from it.
    // FOwner is cleared before Free so that the destructor does not call back into
    // RemoveComponent.
    while (!FComponents.empty()) {
        TComponent* C = FComponents.back();
        FComponents.pop_back();
        C->FOwner = nullptr;
        Free(C);
    }
}

void Free(TObject* Obj)
{
    if (!Obj) return;
    // Runs while the object is still whole, so virtual calls made from the forget hooks reach the
    // derived class; in ~TComponent the derived parts are already gone.
    Obj->BeforeDestruction();
    delete Obj;
}
