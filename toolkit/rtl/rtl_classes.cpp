/*
 * Implements the string list operations in two layers. The base class builds searching, name and
 * value access, text conversion and bulk edits from a few virtual storage calls, so a derived list
 * that supplies storage gets the rest. TStringList keeps each text and its object together in one
 * vector and overrides what it can do in place. Larger edits such as Assign and SetText open an
 * update bracket, and its nesting count decides whether change events fire or wait. Lookups on a
 * sorted list rely on the entry order, so Insert, Put, Exchange and Move are refused there.
 */
#include "rtl_classes.h"

#include "rtl_exceptions.h"
#include "rtl_fileio.h"
#include "rtl_streams.h"
#include "rtl_sysutils.h"

#include <algorithm>
#include <numeric>

namespace {

// Keeps an update bracket balanced when an operation inside it throws.
class TUpdateGuard {
public:
    explicit TUpdateGuard(TStrings& L) : FList(L) { FList.BeginUpdate(); }
    ~TUpdateGuard() { FList.EndUpdate(); }
    TUpdateGuard(const TUpdateGuard&) = delete;
    TUpdateGuard& operator=(const TUpdateGuard&) = delete;

private:
    TStrings& FList;
};

} // namespace

// ---------------------------------------------------------------- TStrings

void TStrings::IndexError(int Index)
{
    throw EListError("List index (" + std::to_string(Index) + ") out of bounds");
}

void TStrings::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count()) IndexError(Index);
}

// Fallback for lists that cannot replace text in place: the object is read before Delete, since
// the entry is gone afterwards, and goes back in with the new text.
void TStrings::Put(int Index, const std::string& S)
{
    TUpdateGuard G(*this);
    TObject* Obj = Objects(Index);
    Delete(Index);
    InsertObject(Index, S, Obj);
}

TObject* TStrings::Objects(int Index) const
{
    CheckIndex(Index);
    return nullptr;
}

// Does nothing, to match Objects returning nullptr; a list that stores objects has to override
// both.
void TStrings::PutObject(int, TObject*) {}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

int TStrings::Add(const std::string& S)
{
    int Index = Count();
    Insert(Index, S);
    return Index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject)
{
    int Before = Count();
    int Index = Add(S);
    // A sorted list that ignored a duplicate keeps the existing entry's object.
    if (Count() > Before) PutObject(Index, AObject);
    return Index;
}

void TStrings::AddStrings(const TStrings& Source)
{
    TUpdateGuard G(*this);
    // Counted once up front, so adding a list to itself ends after as many steps as it had
    // entries.
    int N = Source.Count();
    for (int I = 0; I < N; ++I) AddObject(Source.Get(I), Source.Objects(I));
}

void TStrings::Assign(const TStrings& Source)
{
    // Clear would empty the source as well if both were the same list.
    if (&Source == this) return;
    TUpdateGuard G(*this);
    Clear();
    AddStrings(Source);
}

void TStrings::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    TUpdateGuard G(*this);
    std::string S1 = Get(Index1);
    TObject* O1 = Objects(Index1);
    Put(Index1, Get(Index2));
    PutObject(Index1, Objects(Index2));
    Put(Index2, S1);
    PutObject(Index2, O1);
}

// NewIndex is the position in the finished list: moving 0 to 2 in A B C deletes A, leaving B C,
// and inserts at 2 for B C A.
void TStrings::Move(int CurIndex, int NewIndex)
{
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex == NewIndex) return;
    TUpdateGuard G(*this);
    std::string S = Get(CurIndex);
    TObject* Obj = Objects(CurIndex);
    // Detach the object first so that an owning list does not free it.
    PutObject(CurIndex, nullptr);
    Delete(CurIndex);
    InsertObject(NewIndex, S, Obj);
}

int TStrings::IndexOf(const std::string& S) const
{
    int N = Count();
    for (int I = 0; I < N; ++I)
        if (CompareStrings(Get(I), S) == 0) return I;
    return -1;
}

int TStrings::IndexOfName(const std::string& Name) const
{
    int N = Count();
    for (int I = 0; I < N; ++I) {
        std::string S = Get(I);
        auto Eq = S.find('=');
        if (Eq != std::string::npos && CompareStrings(S.substr(0, Eq), Name) == 0) return I;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const
{
    int N = Count();
    for (int I = 0; I < N; ++I)
        if (Objects(I) == AObject) return I;
    return -1;
}

std::string TStrings::Names(int Index) const
{
    std::string S = Get(Index);
    auto Eq = S.find('=');
    return Eq == std::string::npos ? std::string() : S.substr(0, Eq);
}

std::string TStrings::ValueFromIndex(int Index) const
{
    std::string S = Get(Index);
    auto Eq = S.find('=');
    return Eq == std::string::npos ? std::string() : S.substr(Eq + 1);
}

void TStrings::SetValueFromIndex(int Index, const std::string& Value)
{
    Put(Index, Names(Index) + "=" + Value);
}

std::string TStrings::Values(const std::string& Name) const
{
    int I = IndexOfName(Name);
    return I < 0 ? std::string() : ValueFromIndex(I);
}

void TStrings::SetValues(const std::string& Name, const std::string& Value)
{
    int I = IndexOfName(Name);
    if (I < 0)
        Add(Name + "=" + Value);
    else
        Put(I, Name + "=" + Value);
}

std::string TStrings::Text() const
{
    std::string R;
    int N = Count();
    for (int I = 0; I < N; ++I) {
        R += Get(I);
        R += '\n';
    }
    return R;
}

void TStrings::SetText(const std::string& Value)
{
    TUpdateGuard G(*this);
    Clear();
    std::size_t Start = 0, I = 0, N = Value.size();
    while (I < N) {
        char C = Value[I];
        if (C != '\r' && C != '\n') {
            ++I;
            continue;
        }
        Add(Value.substr(Start, I - Start));
        I += (C == '\r' && I + 1 < N && Value[I + 1] == '\n') ? 2 : 1;
        Start = I;
    }
    // Adds a last line that had no break; after a closing break Start equals N.
    if (Start < N) Add(Value.substr(Start));
}

void TStrings::LoadFromFile(const std::string& FileName)
{
    SetText(zvl::ReadFileBytes(FileName));
}

void TStrings::SaveToFile(const std::string& FileName) const
{
    zvl::SaveFileAtomic(FileName, Text());
}

void TStrings::LoadFromStream(TStream& Stream)
{
    // A position past the end gives a negative remainder, held at 0 so that the buffer size stays
    // valid.
    std::int64_t N = std::max<std::int64_t>(Stream.Size() - Stream.Position(), 0);
    std::string Bytes(static_cast<std::size_t>(N), '\0');
    Bytes.resize(static_cast<std::size_t>(Stream.Read(Bytes.data(), N)));
    SetText(Bytes);
}

void TStrings::SaveToStream(TStream& Stream) const
{
    std::string T = Text();
    Stream.WriteBuffer(T.data(), static_cast<std::int64_t>(T.size()));
}

void TStrings::BeginUpdate()
{
    // Called while the count is still 0, because TStringList::Changing stays silent once it is
    // above 0.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    // A surplus EndUpdate is ignored, so the count stays at 0 or above. Below, the decrement comes
    // first so that Changed sees 0 and fires.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const std::string& S1, const std::string& S2) const
{
    return CompareText(S1, S2);
}

// ------------------------------------------------------------- TStringList

TStringList::~TStringList()
{
    // The handlers go first, so nothing that runs while the objects are freed can call them
    // through this list.
    OnChange = nullptr;
    OnChanging = nullptr;
    if (FOwnsObjects)
        for (auto& It : FList) Free(It.Obj);
}

void TStringList::CheckUnsorted() const
{
    if (FSorted) throw EListError("Operation not allowed on sorted list");
}

std::string TStringList::Get(int Index) const
{
    CheckIndex(Index);
    return FList[Index].S;
}

// Changes the text in place and keeps the object; new text could break a sorted order, so a sorted
// list raises.
void TStringList::Put(int Index, const std::string& S)
{
    CheckUnsorted();
    CheckIndex(Index);
    Changing();
    FList[Index].S = S;
    Changed();
}

TObject* TStringList::Objects(int Index) const
{
    CheckIndex(Index);
    return FList[Index].Obj;
}

// Allowed on a sorted list, since objects play no part in the order. The object replaced is not
// freed, even by an owning list.
void TStringList::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index);
    Changing();
    FList[Index].Obj = AObject;
    Changed();
}

// Index must already lie in 0 to Count; the callers check it or take it from Find or Count.
void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject)
{
    Changing();
    FList.insert(FList.begin() + Index, TItem{S, AObject});
    Changed();
}

void TStringList::Insert(int Index, const std::string& S)
{
    CheckUnsorted();
    if (Index < 0 || Index > Count()) IndexError(Index);
    InsertItem(Index, S, nullptr);
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    Changing();
    // The entry leaves the list before its object is freed, so the object's destructor cannot
    // reach it through the list.
    TObject* Obj = FList[Index].Obj;
    FList.erase(FList.begin() + Index);
    if (FOwnsObjects) Free(Obj);
    Changed();
}

void TStringList::Clear()
{
    if (FList.empty()) return;
    Changing();
    std::vector<TItem> Old;
    // Swapped out first, so the list is already empty while the objects are freed.
    Old.swap(FList);
    if (FOwnsObjects)
        for (auto& It : Old) Free(It.Obj);
    Changed();
}

// Find sets Index on both outcomes. Adding b to a, b, b gives 1: dupIgnore returns it, dupError
// raises, dupAccept inserts in front of the equal entries.
int TStringList::AddSorted(const std::string& S)
{
    int Index = 0;
    if (Find(S, Index)) {
        if (FDuplicates == dupIgnore) return Index;
        if (FDuplicates == dupError) throw EListError("String list does not allow duplicates");
    }
    InsertItem(Index, S, nullptr);
    return Index;
}

int TStringList::Add(const std::string& S)
{
    if (FSorted) return AddSorted(S);
    InsertItem(Count(), S, nullptr);
    return Count() - 1;
}

void TStringList::Exchange(int Index1, int Index2)
{
    // Swapping entries would silently break the order Find relies on.
    CheckUnsorted();
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    std::swap(FList[Index1], FList[Index2]);
    Changed();
}

void TStringList::Move(int CurIndex, int NewIndex)
{
    CheckUnsorted();
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex == NewIndex) return;
    Changing();
    auto First = FList.begin();
    // Each rotation shifts just the entries between the two positions. In A B C D, 0 to 2 gives B
    // C A D, and 3 to 1 gives A D B C.
    if (CurIndex < NewIndex)
        std::rotate(First + CurIndex, First + CurIndex + 1, First + NewIndex + 1);
    else
        std::rotate(First + NewIndex, First + CurIndex, First + CurIndex + 1);
    Changed();
}

int TStringList::IndexOf(const std::string& S) const
{
    if (!FSorted) return Base::IndexOf(S);
    int Index = 0;
    return Find(S, Index) ? Index : -1;
}

bool TStringList::Find(const std::string& S, int& Index) const
{
    if (!FSorted) throw EListError("Cannot use find on unsorted list");
    // Needs the list ordered by the same CompareStrings. The search stops at the first entry not
    // less than S, and one more comparison tells a match from an insertion point.
    auto It = std::lower_bound(FList.begin(), FList.end(), S,
                               [this](const TItem& A, const std::string& B) { return CompareStrings(A.S, B) < 0; });
    Index = static_cast<int>(It - FList.begin());
    return It != FList.end() && CompareStrings(It->S, S) == 0;
}

void TStringList::Sort()
{
    CustomSort([](TStringList* L, int A, int B) { return L->CompareStrings(L->FList[A].S, L->FList[B].S); });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare)
{
    if (FList.size() < 2) return;
    Changing();
    // Sort a permutation while the list stays as it is, so the comparison
    // may read the entries by their indexes; then apply it in one step.
    std::vector<int> Order(FList.size());
    std::iota(Order.begin(), Order.end(), 0);
    // Stable, so entries that compare equal keep their relative order.
    std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) { return Compare(this, A, B) < 0; });
    std::vector<TItem> Sorted;
    Sorted.reserve(FList.size());
    for (int I : Order) Sorted.push_back(std::move(FList[I]));
    FList.swap(Sorted);
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (Value == FSorted) return;
    // Entries already present more than once stay, whatever Duplicates says. Switching off just
    // clears the flag and leaves the order.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (Value == FCaseSensitive) return;
    // The flag changes first, because Sort compares through it.
    FCaseSensitive = Value;
    if (FSorted) Sort();
}

int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const
{
    if (!FCaseSensitive) return CompareText(S1, S2);
    int R = S1.compare(S2);
    return R < 0 ? -1 : R > 0 ? 1 : 0;
}

void TStringList::SetUpdateState(bool Updating)
{
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}
