/*
 * Checks TStringList through its public calls, mostly by running a table of cases on a list and
 * comparing the resulting strings, indexes or messages with what is expected. Lines copies a list
 * out for comparison, and ErrorOf turns an EListError into its text so that refusals can be
 * compared like values. Ownership is measured with the global Destroyed counter, which TCounted's
 * destructor raises, so it has to be reset before use. TWatchedList logs the virtual edits before
 * passing them on. In the change event test the cases share one list, so their order matters.
 */
#include "rtl_classes.h"
#include "rtl_exceptions.h"
#include "rtl_streams.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Reads by index rather than through Text(), so an empty list gives {} and a list with one blank
// line gives {""}.
std::vector<std::string> Lines(const TStrings& L)
{
    std::vector<std::string> R;
    for (int I = 0; I < L.Count(); ++I) R.push_back(L.Get(I));
    return R;
}

// Catches EListError alone, so another exception type escapes and fails the test. The fixed text
// for a normal return makes a missing exception show up as a plain mismatch.
std::string ErrorOf(const std::function<void()>& Fn)
{
    try {
        Fn();
    } catch (const EListError& E) {
        return E.what();
    }
    return "(no error)";
}

int Destroyed = 0;
class TCounted : public TObject {
public:
    ~TCounted() override { ++Destroyed; }
};

// Records the virtual editing calls that a widget's list would watch.
class TWatchedList : public TStringList {
public:
    // Filled before the inherited call runs, so an edit that then raises is still on record.
    std::vector<std::string> Calls;
    int Add(const std::string& S) override
    {
        Calls.push_back("add " + S);
        return TStringList::Add(S);
    }
    void Insert(int Index, const std::string& S) override
    {
        Calls.push_back("insert " + std::to_string(Index));
        TStringList::Insert(Index, S);
    }
    void Delete(int Index) override
    {
        Calls.push_back("delete " + std::to_string(Index));
        TStringList::Delete(Index);
    }
    void Clear() override
    {
        Calls.push_back("clear");
        TStringList::Clear();
    }
};

} // namespace

TEST(TStringList, TextSplitsAtEveryLineBreakAndEndsEachLineWithLF)
{
    struct Case {
        std::string In;
        std::vector<std::string> Want;
    };
    // CR followed by LF is one break, but LF followed by CR is two, so "\n\r" gives two empty
    // lines. A break at the end closes the last line without starting another: "a\r\nb\r\n" is two
    // lines, not three. The length of 3 keeps the NUL byte, at which a plain literal would stop.
    const Case Cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\rb\n\nc\r\n", {"a", "", "b", "", "c"}},
        {"\n", {""}},
        {"\r\n\r", {"", ""}},
        {"\n\r", {"", ""}},
        {"x\r\n\ny", {"x", "", "y"}},
        {std::string("a\0b", 3), {std::string("a\0b", 3)}},
    };
    for (const auto& C : Cases) {
        TStringList L;
        L.SetText(C.In);
        EXPECT_EQ(Lines(L), C.Want) << "input " << testing::PrintToString(C.In);
        // Text() puts LF after the last line too, whatever breaks came in: "a\rb\r" returns as
        // "a\nb\n".
        std::string Joined;
        for (const auto& S : C.Want) Joined += S + "\n";
        EXPECT_EQ(L.Text(), Joined);
        // The LF form must read back to the same lines, even for one blank line, whose text is a
        // single LF.
        TStringList Again;
        Again.SetText(L.Text());
        EXPECT_EQ(Lines(Again), C.Want);
    }
}

TEST(TStringList, SortedListsApplyDuplicatesAndCaseRules)
{
    struct Case {
        const char* Name;
        TDuplicates Dup;
        bool CaseSensitive;
        std::vector<std::string> Adds;
        // What Add returns each time: the place of the new entry, or that of the entry already
        // there when a duplicate is ignored.
        std::vector<int> WantIndexes;
        std::vector<std::string> Want;
    };
    // In the first case "b" goes to 0, "A" to 0 before it, "a" is dropped and reports 0, "C" goes
    // to 2, and "B" is dropped and reports 1. Without case, letters compare as capitals: "a"
    // counts as 65, ahead of "[" (91) and "_" (95). Folding to lower case would put both of them
    // before it.
    const Case Cases[] = {
        {"ignore", dupIgnore, false, {"b", "A", "a", "C", "B"}, {0, 0, 0, 2, 1}, {"A", "b", "C"}},
        {"accept inserts before equals", dupAccept, false, {"b", "a", "A", "B"}, {0, 0, 0, 2}, {"A", "a", "B", "b"}},
        {"case sensitive keeps both", dupIgnore, true, {"b", "a", "B", "a"}, {0, 0, 0, 1}, {"B", "a", "b"}},
        {"ASCII upper-case order", dupIgnore, false, {"_", "a", "Z", "["}, {0, 0, 1, 2}, {"a", "Z", "[", "_"}},
        {"bytes order when case sensitive", dupIgnore, true, {"a", "Z", "_"}, {0, 0, 1}, {"Z", "_", "a"}},
    };
    for (const auto& C : Cases) {
        TStringList L;
        L.SetSorted(true);
        L.SetDuplicates(C.Dup);
        L.SetCaseSensitive(C.CaseSensitive);
        std::vector<int> Indexes;
        for (const auto& S : C.Adds) Indexes.push_back(L.Add(S));
        EXPECT_EQ(Indexes, C.WantIndexes) << C.Name;
        EXPECT_EQ(Lines(L), C.Want) << C.Name;
    }

    TStringList L;
    L.SetSorted(true);
    L.SetDuplicates(dupError);
    L.Add("Key");
    EXPECT_EQ(ErrorOf([&] { L.Add("KEY"); }), "String list does not allow duplicates");
    EXPECT_EQ(L.Count(), 1);
    int At = -1;
    EXPECT_TRUE(L.Find("kEy", At));
    EXPECT_EQ(At, 0);
    // On a miss Find still sets the index, to the place where the string would be inserted: "z"
    // belongs after "Key", so 1.
    EXPECT_FALSE(L.Find("z", At));
    EXPECT_EQ(At, 1);
    EXPECT_EQ(L.IndexOf("key"), 0);
}

TEST(TStringList, SortingAnExistingListAndChangingItsCaseRuleResorts)
{
    TStringList L;
    L.SetText("b\nB\na\nA\n");
    EXPECT_EQ(L.IndexOf("A"), 2) << "unsorted lists search without case too";
    // b and B are equal here, as are a and A. Each pair keeps its earlier order, which gives a, A,
    // b, B.
    L.SetSorted(true);
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"a", "A", "b", "B"})) << "stable for equal keys";
    // The list must be put in byte order at once, capitals first. Otherwise the Add of "C" would
    // look for its place in an order that follows another rule.
    L.SetCaseSensitive(true);
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"A", "B", "a", "b"}));
    L.Add("C");
    EXPECT_EQ(L.IndexOf("C"), 2);

    TStringList ByLength;
    ByLength.SetText("ccc\na\nbb\n");
    // The callback gets two positions, not strings, and answers with a negative, zero or positive
    // number. The casts come before the subtraction so that 1 minus 3 is -2 and not a wrapped
    // unsigned value.
    ByLength.CustomSort([](TStringList* List, int A, int B) {
        return static_cast<int>(List->Get(A).size()) - static_cast<int>(List->Get(B).size());
    });
    EXPECT_EQ(Lines(ByLength), (std::vector<std::string>{"a", "bb", "ccc"}));
}

TEST(TStringList, SortedListsRefusePositionalEditsAndUnsortedListsRefuseFind)
{
    TStringList L;
    L.SetText("a\nb\n");
    int At = 0;
    EXPECT_EQ(ErrorOf([&] { L.Find("a", At); }), "Cannot use find on unsorted list");
    L.SetSorted(true);
    const std::string Sorted = "Operation not allowed on sorted list";
    // The indexes used here are valid, so the refusal comes from the list being sorted.
    EXPECT_EQ(ErrorOf([&] { L.Insert(0, "c"); }), Sorted);
    EXPECT_EQ(ErrorOf([&] { L.Put(0, "c"); }), Sorted);
    EXPECT_EQ(ErrorOf([&] { L.Exchange(0, 1); }), Sorted);
    EXPECT_EQ(ErrorOf([&] { L.Move(0, 1); }), Sorted);
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"a", "b"}));
}

TEST(TStringList, BadIndexesRaiseTheListIndexError)
{
    TStringList L;
    L.SetText("a\nb\n");
    struct Case {
        // The number the message must name; when a call takes two, as in Exchange(0, 2), it is the
        // bad one.
        int Index;
        std::function<void()> Op;
    };
    // With two entries the valid positions are 0 and 1. Insert also accepts 2, the count, so its
    // first bad index is 3.
    const Case Cases[] = {
        {2, [&] { L.Get(2); }},
        {-1, [&] { L.Get(-1); }},
        {2, [&] { L.Put(2, "x"); }},
        {5, [&] { L.Objects(5); }},
        {3, [&] { L.PutObject(3, nullptr); }},
        {3, [&] { L.Insert(3, "x"); }},
        {-1, [&] { L.Delete(-1); }},
        {2, [&] { L.Exchange(0, 2); }},
        {2, [&] { L.Move(0, 2); }},
        {7, [&] { L.Names(7); }},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ErrorOf(C.Op), "List index (" + std::to_string(C.Index) + ") out of bounds");
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"a", "b"})) << "a refused edit changes nothing";
    L.Insert(2, "c");
    EXPECT_EQ(L.Get(2), "c") << "inserting at Count appends";
}

TEST(TStringList, ChangeEventsFireOnceAtTheOutermostEndOfNestedUpdates)
{
    TStringList L;
    std::string Log;
    L.OnChanging = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &L);
        Log += "<";
    };
    // Logs the count at the moment of the event, which shows that the edit is complete by then.
    L.OnChange = [&](TObject*) { Log += ">" + std::to_string(L.Count()); };

    struct Case {
        const char* Name;
        std::function<void()> Op;
        std::string Want;
    };
    // Each case starts from the list the one before it left. "nested" begins with a, adds b and c,
    // deletes a and adds d, hence 3; "assign" leaves the 2 entries that the next four cases keep.
    const Case Cases[] = {
        {"add", [&] { L.Add("a"); }, "<>1"},
        {"nested", [&] {
             L.BeginUpdate();
             L.Add("b");
             L.BeginUpdate();
             L.Add("c");
             L.Delete(0);
             L.EndUpdate();
             // Marks the inner end. The outer update is still open, so ">" may only come after
             // this bar, while "<" came with the first edit or before.
             Log += "|";
             L.Add("d");
             L.EndUpdate();
         }, "<|>3"},
        {"set text", [&] { L.SetText("x\ny\nz\nw\n"); }, "<>4"},
        {"assign", [&] {
             TStringList Other;
             Other.SetText("1\n2\n");
             L.Assign(Other);
         }, "<>2"},
        {"exchange", [&] { L.Exchange(0, 1); }, "<>2"},
        {"move", [&] { L.Move(0, 1); }, "<>2"},
        {"put", [&] { L.Put(0, "p"); }, "<>2"},
        {"sort", [&] { L.Sort(); }, "<>2"},
        {"clear", [&] { L.Clear(); }, "<>0"},
        {"clear when empty", [&] { L.Clear(); }, ""},
        {"unbalanced end", [&] { L.EndUpdate(); }, ""},
    };
    for (const auto& C : Cases) {
        Log.clear();
        C.Op();
        EXPECT_EQ(Log, C.Want) << C.Name;
        // A stray EndUpdate must not take the count below zero, or the next BeginUpdate would be
        // out of step.
        EXPECT_EQ(L.UpdateCount(), 0) << C.Name;
    }
}

TEST(TStringList, NameValueLinesSplitAtTheFirstEqualsSign)
{
    TStringList L;
    L.SetText("Key=Val=ue\nnoeq\n=x\nk2 = v\nEmpty=\n");
    EXPECT_EQ(L.Names(0), "Key");
    EXPECT_EQ(L.ValueFromIndex(0), "Val=ue");
    EXPECT_EQ(L.Names(1), "");
    EXPECT_EQ(L.ValueFromIndex(1), "");
    EXPECT_EQ(L.Names(2), "");
    EXPECT_EQ(L.ValueFromIndex(2), "x");
    EXPECT_EQ(L.Values("KEY"), "Val=ue");
    EXPECT_EQ(L.Values("k2"), "") << "names are not trimmed";
    EXPECT_EQ(L.IndexOfName("K2 "), 3);
    EXPECT_EQ(L.IndexOfName("noeq"), -1) << "a line without = has no name";
    // Names gives "" for both "noeq" and "=x", but the search for an empty name finds only the
    // line that has an equals sign.
    EXPECT_EQ(L.IndexOfName(""), 2);
    EXPECT_EQ(L.IndexOfName("empty"), 4);

    // Setting by name rewrites the line with the name as passed, so "Key" turns into "key", and an
    // unknown name is appended. Setting by index keeps the name already in the line.
    L.SetValues("key", "new");
    L.SetValues("Added", "1");
    L.SetValueFromIndex(4, "filled");
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"key=new", "noeq", "=x", "k2 = v", "Empty=filled", "Added=1"}));
}

TEST(TStringList, ObjectsTravelWithTheirEntriesAndOwningListsFreeThem)
{
    Destroyed = 0;
    {
        TStringList L;
        L.SetOwnsObjects(true);
        auto* A = New<TCounted>();
        auto* B = New<TCounted>();
        L.AddObject("a", A);
        L.AddObject("b", B);
        L.AddObject("c", New<TCounted>());
        // a, b, c becomes b, c, a by the move and then c, b, a by the exchange, so A ends at 2 and
        // B stays in the middle.
        L.Move(0, 2);
        L.Exchange(0, 1);
        EXPECT_EQ(Lines(L), (std::vector<std::string>{"c", "b", "a"}));
        EXPECT_EQ(L.Objects(2), A);
        EXPECT_EQ(L.IndexOfObject(B), 1);
        EXPECT_EQ(Destroyed, 0) << "moving does not free";

        // Copy goes on holding these pointers after L frees them below, so its objects must not be
        // used from then on. Were it an owner, they would be freed twice.
        TStringList Copy;
        Copy.Assign(L);
        EXPECT_EQ(Copy.Objects(2), A) << "a copy shares the objects without owning them";

        L.Delete(1);
        EXPECT_EQ(Destroyed, 1);
        L.Clear();
        EXPECT_EQ(Destroyed, 3);
        L.AddObject("d", New<TCounted>());
    }
    EXPECT_EQ(Destroyed, 4) << "the destructor frees what is left";

    auto* Kept = New<TCounted>();
    auto* Extra = New<TCounted>();
    {
        TStringList NotOwning;
        NotOwning.SetSorted(true);
        NotOwning.AddObject("k", Kept);
        // No duplicate rule was set, so this relies on ignoring being the default. The list does
        // not take Extra, which stays with the caller.
        EXPECT_EQ(NotOwning.AddObject("K", Extra), 0);
        EXPECT_EQ(NotOwning.Objects(0), Kept) << "an ignored duplicate keeps the first object";
    }
    EXPECT_EQ(Destroyed, 4);
    Free(Kept);
    Free(Extra);
}

TEST(TStringList, CompoundOperationsGoThroughTheVirtualEdits)
{
    TWatchedList L;
    L.SetText("a\nb\n");
    TStringList Other;
    Other.SetText("c\n");
    L.AddStrings(Other);
    L.Assign(Other);
    L.SetValues("n", "v");
    // SetText and Assign clear first and then add line by line, even on an empty list. AddStrings
    // only adds, and SetValues with an unknown name adds the joined line.
    EXPECT_EQ(L.Calls, (std::vector<std::string>{"clear", "add a", "add b", "add c", "clear", "add c", "add n=v"}));
}

TEST(TStringList, FilesAndStreamsCarryTheText)
{
    zvltest::TempDir Dir;
    Dir.Write("in.txt", "one\r\ntwo\rthree");
    TStringList L;
    L.LoadFromFile(Dir.File("in.txt"));
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"one", "two", "three"}));
    L.SaveToFile(Dir.File("out.txt"));
    EXPECT_EQ(zvltest::ReadFile(Dir.File("out.txt")), "one\ntwo\nthree\n");

    TStringStream S("skip|a\nb");
    // "skip|" is five characters long, so reading starts at "a".
    S.SetPosition(5);
    L.LoadFromStream(S);
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"a", "b"})) << "from the stream's position";
    TStringStream Out;
    L.SaveToStream(Out);
    EXPECT_EQ(Out.DataString(), "a\nb\n");
    EXPECT_THROW(L.LoadFromFile(Dir.File("missing")), EInOutError);
    EXPECT_EQ(L.Count(), 2) << "a failed load keeps the lines";
}
