/*
 * Checks the life cycle of components: New runs a hook after construction, Free runs one before
 * destruction, and an owner takes its children down with it. Probe classes record these calls in a
 * shared log, which a test compares as one sequence. Further tests cover references that turn null
 * when their target goes, names and their lookup within an owner, and a cast compared with
 * dynamic_cast. Components are mostly made with New and released with Free, because the hooks
 * depend on that pair.
 */
#include "rtl_cast.h"
#include "rtl_exceptions.h"
#include "rtl_object.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Null means that nothing is recorded, so probes may live and die outside a recording. It points
// at a local vector of the test and must be reset before that vector goes.
std::vector<std::string>* Log = nullptr;

// Writes one log entry at each stage of its life, tagged with its label.
class TProbe : public TComponent {
public:
    TProbe(TComponent* AOwner, std::string ATag) : TComponent(AOwner), FLabel(std::move(ATag)) {}
    ~TProbe() override
    {
        if (Log) Log->push_back("~" + FLabel);
    }
    void AfterConstruction() override
    {
        // ClassName is logged to show that the hook runs on the finished object and not from
        // within a base constructor, where the type would still be the base.
        if (Log) Log->push_back("after " + FLabel + " " + ClassName());
    }
    void BeforeDestruction() override
    {
        if (Log) Log->push_back("before " + FLabel);
        TComponent::BeforeDestruction();
    }

private:
    std::string FLabel;
};

// Constructs normally and fails only in the hook, when the object is already complete and belongs
// to its owner.
class TFailing : public TComponent {
public:
    using TComponent::TComponent;
    void AfterConstruction() override { throw EComponentError("no"); }
};

} // namespace

TEST(TComponent, OwnerFreesChildrenLastCreatedFirstAfterVirtualHooks)
{
    std::vector<std::string> L;
    Log = &L;
    auto* Root = New<TProbe>(nullptr, "root");
    auto* A = New<TProbe>(Root, "a");
    New<TProbe>(Root, "b");
    New<TProbe>(A, "a1");
    EXPECT_EQ(Root->ComponentCount(), 2);
    EXPECT_EQ(A->ComponentIndex(), 0);
    Free(Root);
    Log = nullptr;
    // An owner logs its own destructor before its children are touched, since the probe's
    // destructor body runs ahead of the base class part. Children go last created first, b before
    // a, and a1 follows only after its own owner a.
    std::vector<std::string> Want = {"after root TProbe", "after a TProbe", "after b TProbe", "after a1 TProbe",
                                     "before root", "~root", "before b", "~b", "before a", "~a",
                                     "before a1", "~a1"};
    EXPECT_EQ(L, Want);
}

TEST(TComponent, FreeingAChildRemovesItFromItsOwner)
{
    auto* Root = New<TComponent>(nullptr);
    auto* A = New<TComponent>(Root);
    auto* B = New<TComponent>(Root);
    Free(A);
    ASSERT_EQ(Root->ComponentCount(), 1);
    // B moves from index 1 to 0 when A leaves, so index 1 is now out of range.
    EXPECT_EQ(Root->Components(0), B);
    EXPECT_THROW(Root->Components(1), EListError);
    Free(Root);
}

TEST(TComponentRef, BecomesNullWhenTargetIsFreedAndSurvivesCopies)
{
    auto* A = New<TComponent>(nullptr);
    TComponentRef<TComponent> R1 = A;
    // A copy has to register with the target in its own right, as does the assigned R3 below;
    // otherwise it would keep a dangling pointer after Free(A).
    TComponentRef<TComponent> R2 = R1;
    TComponentRef<TComponent> R3;
    R3 = R2;
    {
        TComponentRef<TComponent> Temp = A;  // unlinks itself on scope exit
    }
    EXPECT_EQ(R3.Get(), A);
    Free(A);
    EXPECT_FALSE(R1);
    EXPECT_EQ(R2.Get(), nullptr);
    EXPECT_EQ(R3.Get(), nullptr);
}

TEST(TComponentRef, RetargetingUnlinksFromTheOldTarget)
{
    auto* A = New<TComponent>(nullptr);
    auto* B = New<TComponent>(nullptr);
    TComponentRef<TComponent> R = A;
    R = B;
    // R no longer belongs to A, so freeing A must not clear it.
    Free(A);
    EXPECT_EQ(R.Get(), B);
    Free(B);
    EXPECT_EQ(R.Get(), nullptr);
}

namespace {
std::vector<TComponent*> Forgotten;
void RememberForgotten(TComponent* C) { Forgotten.push_back(C); }
} // namespace

TEST(TComponent, ForgetHooksHearEveryDestructionOnce)
{
    // The hook is not removed at the end of this test, so the vector it fills has to live as long
    // as the program.
    zvl::AddForgetHook(RememberForgotten);
    Forgotten.clear();
    auto* Root = New<TComponent>(nullptr);
    auto* Child = New<TComponent>(Root);
    Free(Root);
    ASSERT_EQ(Forgotten.size(), 2u);
    // The objects are gone by now; the pointers are compared but not followed. The owner is
    // reported before its child.
    EXPECT_EQ(Forgotten[0], Root);
    EXPECT_EQ(Forgotten[1], Child);
}

TEST(TComponent, NamesMustBeIdentifiersAndUniqueAmongSiblings)
{
    auto* Root = New<TComponent>(nullptr);
    auto* A = New<TComponent>(Root);
    auto* B = New<TComponent>(Root);
    A->SetName("Button1");
    // Names are compared without regard to case, so this clashes with Button1.
    EXPECT_THROW(B->SetName("button1"), EComponentError);
    EXPECT_THROW(B->SetName("1abc"), EComponentError);
    EXPECT_THROW(B->SetName("a-b"), EComponentError);
    // A NUL (a damaged unit) is shown, not the end of the message.
    try {
        // The length is passed because a plain literal would end at the NUL and give the valid
        // name "w".
        B->SetName(std::string("w\0x", 3));
        ADD_FAILURE() << "a NUL was taken";
    } catch (const EComponentError& E) {
        EXPECT_EQ(E.Message(), "\"w#0x\" is not a valid component name");
    }
    B->SetName("_Edit2");
    EXPECT_EQ(Root->FindComponent("EDIT2"), nullptr);
    EXPECT_EQ(Root->FindComponent("_edit2"), B);
    A->SetName("Button1");  // same name again is no change
    Free(Root);
}

// An owner of many components answers from its index: names follow renames,
// removals and components moved in from another owner, the first in
// creation order wins, and the creation order itself stays as it was.
TEST(TComponent, AnOwnerOfManyFindsEachByItsNameAsItIsNow)
{
    auto* Root = New<TComponent>(nullptr);
    auto* Other = New<TComponent>(nullptr);
    std::vector<TComponent*> Made;
    for (int I = 0; I < 100; ++I) {
        Made.push_back(New<TComponent>(Root));
        Made.back()->SetName("c" + std::to_string(I));
    }
    EXPECT_EQ(Root->FindComponent("C42"), Made[42]);
    // The old name must stop matching and the new one start, both for lookup and for the clash
    // check on Made[7] below.
    Made[42]->SetName("Answer");
    EXPECT_EQ(Root->FindComponent("c42"), nullptr);
    EXPECT_EQ(Root->FindComponent("ANSWER"), Made[42]);
    EXPECT_THROW(Made[7]->SetName("answer"), EComponentError);
    // An empty name is allowed and takes the component out of lookup, though it stays owned.
    Made[7]->SetName("");
    EXPECT_EQ(Root->FindComponent("c7"), nullptr);
    Free(Made[9]);
    EXPECT_EQ(Root->FindComponent("c9"), nullptr);
    // A namesake moved in stands behind the first, and takes over when it goes.
    auto* Namesake = New<TComponent>(Other);
    // Named while it still belongs to Other, because SetName under Root would refuse a second c10.
    // InsertComponent accepts the duplicate.
    Namesake->SetName("c10");
    Root->InsertComponent(Namesake);
    EXPECT_EQ(Root->FindComponent("c10"), Made[10]);
    Root->RemoveComponent(Made[10]);
    EXPECT_EQ(Root->FindComponent("c10"), Namesake);
    // After its removal Made[10] has no owner to free it; handing it to Other lets Free(Other) do
    // so.
    Other->InsertComponent(Made[10]);
    EXPECT_EQ(Other->FindComponent("c10"), Made[10]);
    // 100 made, less the freed Made[9] and the removed Made[10], plus the namesake, gives 99.
    // Made[99] has moved down by two to index 97, and the namesake comes last.
    EXPECT_EQ(Root->ComponentCount(), 99);
    EXPECT_EQ(Root->Components(0), Made[0]);
    EXPECT_EQ(Root->Components(97), Made[99]);
    EXPECT_EQ(Root->Components(98), Namesake);
    Free(Root);
    Free(Other);
}

TEST(TComponent, DesigningStateReachesEveryOwnedComponent)
{
    auto* Root = New<TComponent>(nullptr);
    auto* A = New<TComponent>(Root);
    auto* A1 = New<TComponent>(A);
    Root->SetDesigning(true);
    // A1 is two levels below Root, so the state has to be passed on from owner to owner.
    EXPECT_TRUE(A1->IsDesigning());
    Root->SetDesigning(false);
    EXPECT_FALSE(A->IsDesigning());
    Free(Root);
}

TEST(New, AfterConstructionFailureFreesTheObject)
{
    auto* Root = New<TComponent>(nullptr);
    EXPECT_THROW(New<TFailing>(Root), EComponentError);
    // The caller never receives a pointer, so New has to free the object, which also takes it off
    // the owner's list.
    EXPECT_EQ(Root->ComponentCount(), 0);
    Free(Root);
}

namespace {

// A second base before the component part, so that the component does not
// start where the object does; and one class that is no widget-like part.
class TMixin {
public:
    virtual ~TMixin() = default;
    // Gives the base some data, with values that would read wrongly through a pointer that was not
    // moved.
    int Pad[3] = {1, 2, 3};
};
class TPart : public TComponent {
public:
    using TComponent::TComponent;
    int Mark = 7;
};
class TMixedPart : public TMixin, public TPart {
public:
    using TPart::TPart;
};
// Passes the cast to TPart like TMixedPart but fails the one to TMixin, whereas TPlain fails both.
class TOtherPart : public TPart {
public:
    using TPart::TPart;
};
class TPlain : public TComponent {
public:
    using TComponent::TComponent;
};

} // namespace

TEST(FastCast, AgreesWithDynamicCastWhateverClassCameBefore)
{
    TMixedPart Mixed(nullptr);
    TOtherPart Other(nullptr);
    TPlain Plain(nullptr);
    // The order repeats classes and switches between them, so an answer remembered from the
    // previous object and wrongly reused would disagree with dynamic_cast.
    TComponent* const Objects[] = {&Mixed, &Mixed, &Plain, &Mixed, &Other, &Other, &Plain, &Plain, &Mixed};
    for (TComponent* C : Objects) {
        SCOPED_TRACE(C->ClassName());
        EXPECT_EQ(zvl::FastCast<TPart>(C), dynamic_cast<TPart*>(C));
        EXPECT_EQ(zvl::FastCast<TMixin>(C), dynamic_cast<TMixin*>(C)) << "a cross cast too";
        const TComponent* K = C;
        EXPECT_EQ(zvl::FastCast<const TPart>(K), dynamic_cast<const TPart*>(K));
    }
    TComponent* const AsComponent = &Mixed;
    // Compared as void pointers to see the bare addresses; equal ones would mean that this layout
    // does not test the pointer adjustment.
    ASSERT_NE(static_cast<void*>(zvl::FastCast<TMixin>(AsComponent)), static_cast<void*>(AsComponent))
        << "the cast moves the pointer";
    EXPECT_EQ(zvl::FastCast<TMixin>(AsComponent)->Pad[2], 3);
    EXPECT_EQ(zvl::FastCast<TPart>(AsComponent)->Mark, 7);
    EXPECT_EQ(zvl::FastCast<TPart>(static_cast<TComponent*>(nullptr)), nullptr);
}
