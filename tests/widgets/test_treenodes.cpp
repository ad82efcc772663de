/*
 * Exercises the tree node class alone, with a plain component in place of the tree view. Build
 * turns a short notation such as "a(x y) b" into linked nodes, and Shape writes nodes back in that
 * notation while checking their links, so a test can build a TTree, act on nodes found by name and
 * compare the resulting text. Many tests run a table of such cases, with a new tree for each row.
 * Counted nodes share one static counter, which the fixture expects to be back at zero after each
 * test, so a node taken out of its tree must be linked again or freed by the test.
 */
#include "rtl_exceptions.h"
#include "zvl_treenode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Counts live nodes (so a test sees what was freed) and change notifications.
class TCountedNode : public TzvlTreeNode {
public:
    TCountedNode() { ++Live; }
    ~TCountedNode() override { --Live; }
    // Shared by all counted nodes and never reset: a leak in one test also shows in the tests that
    // run after it in the same process.
    static inline int Live = 0;
    int Changes = 0;

protected:
    // Overrides the node's change hook, so the count is kept for each node separately and needs no
    // view.
    void Changed() override { ++Changes; }
};

// Adds the children described by S to AParent: names separated by blanks,
// a node's own children in parentheses, as in "a(a1(g) a2) b".
void Build(TzvlTreeNode* AParent, const char*& S)
{
    // S is a reference to the caller's pointer, so a nested call moves the outer one forward too.
    // The loop stops at ")" without consuming it; the caller that saw the "(" steps over it. An
    // empty string adds nothing.
    while (*S && *S != ')') {
        if (*S == ' ') {
            ++S;
            continue;
        }
        std::string Name;
        while (*S && *S != ' ' && *S != '(' && *S != ')') Name += *S++;
        TzvlTreeNode* N = New<TCountedNode>();
        N->SetText(Name);
        // The tree has to be set before linking: AppendChild refuses a node of another tree, and a
        // linked node can no longer be given a different tree on its own.
        N->SetTree(AParent->Tree());
        AParent->AppendChild(N);
        if (*S == '(') {
            ++S;
            Build(N, S);
            if (*S == ')') ++S;
        }
    }
}

// The children of P in the notation Build reads. A broken link shows as "!"
// after the node, a wrong LastChild as " !last".
std::string Shape(const TzvlTreeNode* P)
{
    std::string R;
    const TzvlTreeNode* Prev = nullptr;
    for (const TzvlTreeNode* N = P->FirstChild(); N; N = N->Next()) {
        if (!R.empty()) R += ' ';
        R += N->Text();
        // The walk follows Next only, so the links back are compared here at every step.
        if (N->Parent() != P || N->Prev() != Prev) R += '!';
        if (N->FirstChild()) R += '(' + Shape(N) + ')';
        Prev = N;
    }
    // Prev is now the last node visited, or nil when there were no children, in which case
    // LastChild must be nil as well.
    if (Prev != P->LastChild()) R += " !last";
    return R;
}

// A hidden root under a stand-in for the tree view, with uniquely named nodes.
struct TTree {
    TComponent* View = New<TComponent>(nullptr);
    TzvlTreeNode* Root = New<TCountedNode>();

    explicit TTree(const char* AShape = "")
    {
        Root->SetText("root");
        Root->SetTree(View);
        Build(Root, AShape);
    }
    ~TTree()
    {
        // Freeing the root takes its whole subtree along. View may already be nil here, when a
        // test has destroyed it early.
        Free(Root);
        Free(View);
    }
    TzvlTreeNode* operator[](const std::string& Name) const
    {
        // The root is nobody's child, so its name is answered directly. Other names give the first
        // match in the tree, or nil; a node that has been unlinked can no longer be found this
        // way.
        return Name == "root" ? Root : Root->FindChild(Name, true);
    }
};

class TreeNodes : public ::testing::Test {
protected:
    // Runs after the test body, when its local trees are already destroyed. A positive count means
    // a leak, a negative one a node destroyed twice.
    void TearDown() override { EXPECT_EQ(TCountedNode::Live, 0) << "nodes leaked or freed twice"; }
};

TEST_F(TreeNodes, NewNodeIsCollapsedWithoutImagesAndResolvesTheNamedDefaults)
{
    auto* N = New<TzvlTreeNode>();
    EXPECT_TRUE(N->Collapsed());
    EXPECT_FALSE(N->HasChildren());
    EXPECT_EQ(N->ImageIndex(), -1);
    EXPECT_EQ(N->StateImageIndex(), -1);
    EXPECT_EQ(N->Data(), nullptr);
    EXPECT_EQ(N->Tree(), nullptr);
    EXPECT_EQ(N->TextColor(), clUnset);
    // A node without a parent answers with the named colour itself, not with a resolved RGB value.
    // The numbers are written out here so that a change to the constants is noticed.
    EXPECT_EQ(N->ParentTextColor(), 0x80000008u);
    EXPECT_EQ(N->ParentSelColor(), 0x8000000Cu);
    EXPECT_EQ(N->ParentSelTextColor(), 0x8000000Du);
    EXPECT_EQ(N->ParentInactSelColor(), 0x8000000Eu);
    EXPECT_EQ(N->ParentInactSelTextColor(), 0x8000000Fu);
    Free(N);
}

TEST_F(TreeNodes, ColoursComeFromTheNearestAncestorWithAnOwnValue)
{
    // Setter and getter are held as member pointers, so the same steps run for all five colours.
    // Top is the answer when neither the node nor an ancestor has a value.
    struct TColour {
        const char* Name;
        void (TzvlTreeNode::*Set)(TzvlColor);
        TzvlColor (TzvlTreeNode::*Get)() const;
        TzvlColor Top;
    };
    const TColour Colours[] = {
        {"text", &TzvlTreeNode::SetTextColor, &TzvlTreeNode::ParentTextColor, clText1},
        {"sel", &TzvlTreeNode::SetSelColor, &TzvlTreeNode::ParentSelColor, clSelection},
        {"seltext", &TzvlTreeNode::SetSelTextColor, &TzvlTreeNode::ParentSelTextColor, clSelectionText},
        {"inactsel", &TzvlTreeNode::SetInactSelColor, &TzvlTreeNode::ParentInactSelColor, clInactiveSel},
        {"inactseltext", &TzvlTreeNode::SetInactSelTextColor, &TzvlTreeNode::ParentInactSelTextColor,
         clInactiveSelText},
    };
    for (const TColour& C : Colours) {
        SCOPED_TRACE(C.Name);
        TTree T("a(b(c)) d");
        TzvlTreeNode *A = T["a"], *B = T["b"], *Leaf = T["c"];
        EXPECT_EQ((Leaf->*C.Get)(), C.Top);
        (A->*C.Set)(0xFF112233);
        EXPECT_EQ((Leaf->*C.Get)(), 0xFF112233u);
        EXPECT_EQ((T["d"]->*C.Get)(), C.Top);  // a sibling branch is untouched
        (B->*C.Set)(clLinkText);               // a named colour is an own value too
        EXPECT_EQ((Leaf->*C.Get)(), clLinkText);
        EXPECT_EQ((A->*C.Get)(), 0xFF112233u);
        (Leaf->*C.Set)(0xFF000001);
        // Despite its name the getter looks at the node itself first; only clUnset sends it on to
        // the parent.
        EXPECT_EQ((Leaf->*C.Get)(), 0xFF000001u);
        (Leaf->*C.Set)(clUnset);
        (B->*C.Set)(clUnset);
        // With c and b unset again, the search climbs past both and finds the value of a, which
        // was left in place.
        EXPECT_EQ((Leaf->*C.Get)(), 0xFF112233u);
    }
}

TEST_F(TreeNodes, BuildingKeepsTheLinksCountsAndDepth)
{
    struct TCase {
        const char* Shape;
        int Count;
        int Depth;
    };
    // Count covers direct children only, while Depth counts levels including the node itself. In
    // "a(b(c(d))) e" the root has 2 children and a depth of 5: root, a, b, c, d. A root without
    // children has depth 1.
    const TCase Cases[] = {
        {"", 0, 1},
        {"a", 1, 2},
        {"a b c", 3, 2},
        {"a(b(c(d))) e", 2, 5},
        {"a(a1 a2(x)) b(b1)", 2, 4},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Shape);
        TTree T(C.Shape);
        EXPECT_EQ(Shape(T.Root), C.Shape);
        EXPECT_EQ(T.Root->Count(), C.Count);
        EXPECT_EQ(T.Root->Depth(), C.Depth);
        EXPECT_EQ(T.Root->HasChildren(), C.Count > 0);
    }
}

TEST_F(TreeNodes, AppendTextAddsALastChildOfTheSameTree)
{
    TTree T("a");
    // AppendText returns the new node, so calls can be chained downwards, and each new node takes
    // over the tree of its parent.
    TzvlTreeNode* B = T.Root->AppendText("b");
    TzvlTreeNode* X = B->AppendText("x");
    EXPECT_EQ(Shape(T.Root), "a b(x)");
    EXPECT_EQ(T.Root->LastChild(), B);
    EXPECT_EQ(X->Tree(), T.View);
    EXPECT_TRUE(B->HasChildren());
}

TEST_F(TreeNodes, AppendingTakesTheNodeFromWhereverItWas)
{
    struct TCase {
        const char* Shape;
        const char* Node;
        const char* Parent;
        bool ViaSetParent;
        const char* Expected;
    };
    // The node is unlinked before it is appended, so appending a child to its own parent moves it
    // to the end: "a b c" becomes "b c a". SetParent with the same parent leaves the order alone.
    const TCase Cases[] = {
        {"a b c", "a", "root", false, "b c a"},
        {"a b c", "b", "root", false, "a c b"},
        {"a b c", "c", "root", false, "a b c"},
        {"a(x y) b", "x", "b", false, "a(y) b(x)"},
        {"a(x y) b", "y", "root", false, "a(x) b y"},
        {"a(x y) b", "x", "b", true, "a(y) b(x)"},
        {"a b c", "a", "root", true, "a b c"},  // same parent: stays where it is
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Shape) + ": " + C.Node + " to " + C.Parent);
        TTree T(C.Shape);
        if (C.ViaSetParent) T[C.Node]->SetParent(T[C.Parent]);
        else T[C.Parent]->AppendChild(T[C.Node]);
        EXPECT_EQ(Shape(T.Root), C.Expected);
        EXPECT_TRUE(T[C.Parent]->HasChildren());
    }
}

TEST_F(TreeNodes, FindChildMatchesWholeTextsDepthFirst)
{
    struct TCase {
        const char* From;
        const char* Text;
        bool Recursive;
        const char* Found;  // "parent/node", or "" for none
    };
    const TCase Cases[] = {
        {"root", "g", true, "a1/g"},  // a grandchild before a later sibling of its parent
        {"root", "g", false, "root/g"},
        {"root", "G", true, "root/G"},
        {"root", "a", true, "root/a"},
        {"root", "a2", false, ""},
        {"root", "a2", true, "a/a2"},
        {"root", "", true, ""},
        {"a1", "a2", true, ""},  // never leaves the subtree
        {"a", "g", true, "a1/g"},
    };
    // "g" occurs twice, below a1 and below the root, which is why the result is compared together
    // with its parent's name. "g" and "G" show that case matters.
    TTree T("a(a1(g) a2) b g G");
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.From) + " " + C.Text + (C.Recursive ? " recursive" : ""));
        const TzvlTreeNode* N = T[C.From]->FindChild(C.Text, C.Recursive);
        EXPECT_EQ(N ? N->Parent()->Text() + "/" + N->Text() : "", C.Found);
    }
}

TEST_F(TreeNodes, MoveToPlacesTheNodeByMode)
{
    struct TCase {
        const char* Shape;
        const char* Node;
        const char* Dest;
        TzvlNodeMoveMode Mode;
        const char* Expected;
        bool DestHasChildren;
    };
    // HasChildren is a flag of its own and is not derived from the child list. When x, the only
    // child of a, is moved out to become the last sibling, a still reports true.
    const TCase Cases[] = {
        {"a b c", "c", "a", nmBefore, "c a b", false},
        {"a b c", "a", "c", nmBefore, "b a c", false},
        {"a(x(y)) b", "y", "b", nmBefore, "a(x) y b", false},
        {"a b c", "a", "c", nmAsLastSibling, "b c a", false},
        {"a(x) b", "x", "a", nmAsLastSibling, "a b x", true},
        {"a b c", "c", "a", nmAsFirstSibling, "c a b", false},
        {"a(x) b(y)", "y", "x", nmAsFirstSibling, "a(y x) b", false},
        {"a(x) b c", "c", "a", nmAsLastChild, "a(x c) b", true},
        {"a b c", "c", "a", nmAsLastChild, "a(c) b", true},
        {"a(x(y)) b", "a", "b", nmAsLastChild, "b(a(x(y)))", true},
        {"a(x) b c", "c", "a", nmAsFirstChild, "a(c x) b", true},
        // Only appending marks the receiving node as having children.
        {"a b c", "c", "a", nmAsFirstChild, "a(c) b", false},
        {"a b", "a", "", nmBefore, "a b", false},  // no destination: nothing happens
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Shape) + ": " + C.Node + " to " + C.Dest + " mode " + std::to_string(C.Mode));
        TTree T(C.Shape);
        // An empty name stands for a nil destination, which MoveTo must accept without doing
        // anything.
        TzvlTreeNode* Dest = *C.Dest ? T[C.Dest] : nullptr;
        T[C.Node]->MoveTo(Dest, C.Mode);
        EXPECT_EQ(Shape(T.Root), C.Expected);
        if (Dest) {
            EXPECT_EQ(Dest->HasChildren(), C.DestHasChildren);
        }
    }
}

TEST_F(TreeNodes, MovesThatWouldBreakTheTreeAreRefusedAndChangeNothing)
{
    // Lies outside the move modes so that one Mode field can select either call.
    constexpr int Append = -1;  // Dest->AppendChild(Node) instead of MoveTo
    struct TCase {
        const char* Node;
        const char* Dest;  // "other": a node of another tree
        int Mode;
        const char* Message;  // checked when given
    };
    // The rows cover a node moved into or next to itself or its own descendants, which would form
    // a cycle, places beside the root, moves of the root itself, and nodes of two different trees.
    const TCase Cases[] = {
        {"a", "y", nmAsLastChild, nullptr},
        {"a", "x", nmAsFirstChild, nullptr},
        {"a", "a", nmAsLastChild, nullptr},
        {"a", "y", nmBefore, nullptr},
        {"a", "a", nmBefore, nullptr},
        {"a", "y", nmAsLastSibling, nullptr},
        {"b", "root", nmBefore, nullptr},          // the root has no siblings
        {"b", "root", nmAsFirstSibling, nullptr},
        {"root", "b", nmAsLastChild, nullptr},     // the hidden root never moves
        {"a", "y", Append, nullptr},
        {"a", "a", Append, nullptr},
        {"root", "x", Append, nullptr},
        {"b", "other", nmAsLastChild, "Nodes must be of the same tree"},
        {"b", "other", Append, "Nodes must be of the same tree"},
        {"other", "a", Append, "Nodes must be of the same tree"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Node) + " to " + C.Dest + " mode " + std::to_string(C.Mode));
        TTree T("a(x(y)) b");
        // Has a view of its own, so its node "o" really belongs to a different tree.
        TTree Other("o");
        auto Pick = [&](const std::string& Name) { return Name == "other" ? Other["o"] : T[Name]; };
        TzvlTreeNode *Node = Pick(C.Node), *Dest = Pick(C.Dest);
        try {
            if (C.Mode == Append) Dest->AppendChild(Node);
            else Node->MoveTo(Dest, TzvlNodeMoveMode(C.Mode));
            // This records a failure without throwing, so the shape checks below still run and
            // show what the move did.
            ADD_FAILURE() << "not refused";
        } catch (const Exception& E) {
            if (C.Message) {
                EXPECT_STREQ(E.what(), C.Message);
            }
        }
        // The refusal has to come before the node is unlinked. Otherwise the node would be missing
        // from the shape even though the call threw.
        EXPECT_EQ(Shape(T.Root), "a(x(y)) b");
        EXPECT_EQ(Shape(Other.Root), "o");
    }
}

TEST_F(TreeNodes, DeletingAndUnlinkingNodes)
{
    enum TOp { Delete, ClearIt, Unlink, Orphan, UnlinkFromRoot };
    struct TCase {
        TOp Op;
        const char* Node;
        const char* Expected;
        int Freed;
    };
    // Freed counts destroyed nodes: deleting a takes x and y with it, 3 in all, while clearing a
    // frees only the 2 children. Unlinking frees none. The name "b1" beside "b" makes sure that
    // only the node named is touched.
    const TCase Cases[] = {
        {Delete, "b", "a(x y) b1 c", 1},
        {Delete, "a", "b b1 c", 3},  // its subtree goes with it
        {Delete, "c", "a(x y) b b1", 1},
        {Delete, "x", "a(y) b b1 c", 1},
        {ClearIt, "a", "a b b1 c", 2},
        {Unlink, "x", "a(y) b b1 c", 0},
        {Orphan, "y", "a(x) b b1 c", 0},
        {UnlinkFromRoot, "x", "a(x y) b b1 c", 0},  // not a child of the root: ignored
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Node) + " op " + std::to_string(C.Op));
        TTree T("a(x y) b b1 c");
        // Taken after the tree is built, so the difference counts only what the operation
        // destroys.
        const int Before = TCountedNode::Live;
        TzvlTreeNode* N = T[C.Node];
        switch (C.Op) {
        // A node that is freed takes itself out of its parent's list; Shape then checks that its
        // neighbours were joined up.
        case Delete: Free(N); break;
        case ClearIt:
            N->Clear();
            EXPECT_FALSE(N->HasChildren());
            EXPECT_EQ(N->Count(), 0);
            break;
        case Unlink: N->Parent()->UnlinkChild(N); break;
        case Orphan: N->SetParent(nullptr); break;
        case UnlinkFromRoot: T.Root->UnlinkChild(N); break;
        }
        EXPECT_EQ(Shape(T.Root), C.Expected);
        EXPECT_EQ(Before - TCountedNode::Live, C.Freed);
        // N may be read again only for these operations. After Delete it points to a destroyed
        // node.
        if (C.Op == Unlink || C.Op == Orphan) {
            EXPECT_EQ(N->Parent(), nullptr);
            EXPECT_EQ(N->Next(), nullptr);
            EXPECT_EQ(N->Prev(), nullptr);
            Free(N);  // the caller owns an unlinked node
        }
    }
}

TEST_F(TreeNodes, OnlyChangesOfDrawnValuesNotify)
{
    struct TCase {
        const char* Name;
        std::function<void(TzvlTreeNode&)> Set;
        int Changes;  // after setting the same value twice
    };
    // Each setter runs twice with the same value. A count of 1 means that the first write notified
    // and the repeat did not; 0 means that not even the first write did, although the value may
    // have changed.
    const TCase Cases[] = {
        {"text", [](TzvlTreeNode& N) { N.SetText("t"); }, 1},
        {"collapse", [](TzvlTreeNode& N) { N.Collapse(); }, 0},  // already collapsed
        {"expand", [](TzvlTreeNode& N) { N.Expand(); }, 1},
        {"has children", [](TzvlTreeNode& N) { N.SetHasChildren(true); }, 1},
        {"text colour", [](TzvlTreeNode& N) { N.SetTextColor(1); }, 1},
        {"sel colour", [](TzvlTreeNode& N) { N.SetSelColor(1); }, 1},
        {"sel text colour", [](TzvlTreeNode& N) { N.SetSelTextColor(1); }, 1},
        {"inactive sel colour", [](TzvlTreeNode& N) { N.SetInactSelColor(1); }, 0},
        {"inactive sel text colour", [](TzvlTreeNode& N) { N.SetInactSelTextColor(1); }, 0},
        {"image", [](TzvlTreeNode& N) { N.SetImageIndex(3); }, 0},
        {"state image", [](TzvlTreeNode& N) { N.SetStateImageIndex(3); }, 0},
        {"data", [](TzvlTreeNode& N) { N.SetData(&N); }, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto* N = New<TCountedNode>();
        C.Set(*N);
        C.Set(*N);
        EXPECT_EQ(N->Changes, C.Changes);
        Free(N);
    }
}

TEST_F(TreeNodes, TreeMembershipCoversWholeSubtreesAndForgetsADestroyedView)
{
    TTree T("a");
    TTree Loose("p(q(r)) s");
    // Kept in a variable because the lookup by name stops finding p once it is unlinked.
    TzvlTreeNode* P = Loose["p"];
    Loose.Root->UnlinkChild(P);

    // A linked node cannot be given to another tree on its own.
    EXPECT_THROW(Loose["s"]->SetTree(T.View), Exception);
    EXPECT_THROW(T["a"]->SetTree(Loose.View), Exception);

    // Must come before the append, since p still belongs to the other view after unlinking. It
    // reaches the descendants too, as the check on r shows.
    P->SetTree(T.View);
    T["a"]->AppendChild(P);  // the whole subtree now belongs to T
    T["q"]->MoveTo(T["a"], nmBefore);
    EXPECT_EQ(Shape(T.Root), "q(r) a(p)");
    EXPECT_EQ(T["r"]->Tree(), T.View);

    // Clears the pointer as well, so the destructor of TTree does not free the view a second time.
    // The nodes outlive their view and now report no tree.
    FreeAndNil(T.View);
    EXPECT_EQ(T.Root->Tree(), nullptr);
    EXPECT_EQ(T["r"]->Tree(), nullptr);
    // All nodes have nil as their tree now, so the same-tree check still passes.
    T["r"]->MoveTo(T["p"], nmAsLastChild);  // the nodes still agree with each other
    EXPECT_EQ(Shape(T.Root), "q a(p(r))");
}

TEST_F(TreeNodes, DeepTreesAreWalkedAndFreedWithoutDeepRecursion)
{
    // Deep enough that one nested call per level could exhaust the stack. The tree is therefore
    // built in a loop, and Build and Shape, which recurse, are not used on it.
    constexpr int Levels = 100000;
    TTree T;
    TzvlTreeNode* N = T.Root;
    for (int I = 0; I < Levels; ++I) N = N->AppendText(I == Levels - 1 ? "bottom" : "n");
    T.Root->SetTextColor(0xFF445566);
    // One more than the number of appended nodes, because the root counts as a level.
    EXPECT_EQ(T.Root->Depth(), Levels + 1);
    EXPECT_EQ(T.Root->FindChild("bottom", true), N);
    // The bottom node has no colour of its own, so the lookup climbs all 100000 levels to the
    // root. The tree is freed when T goes out of scope, which is part of the test too.
    EXPECT_EQ(N->ParentTextColor(), 0xFF445566u);
}

} // namespace
