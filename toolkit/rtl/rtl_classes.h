// rtl_classes: string lists. TStrings is the abstract list of strings with an
// optional object per entry and all the operations built on the few storage
// primitives; TStringList stores them and adds sorting, duplicates handling
// and change events. The editing operations are virtual so that a widget can
// derive a list that repaints the widget after each change.
#pragma once

#include "rtl_object.h"

#include <functional>
#include <string>
#include <vector>

class TStream;

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStrings : public TObject {
public:
    ~TStrings() override = default;

    // Storage primitives.
    virtual int Count() const = 0;
    virtual std::string Get(int Index) const = 0;
    virtual void Put(int Index, const std::string& S);
    virtual TObject* Objects(int Index) const;
    virtual void PutObject(int Index, TObject* AObject);
    virtual void Insert(int Index, const std::string& S) = 0;
    virtual void InsertObject(int Index, const std::string& S, TObject* AObject);
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    std::string Strings(int Index) const { return Get(Index); }

    virtual int Add(const std::string& S);
    virtual int AddObject(const std::string& S, TObject* AObject);
    virtual void AddStrings(const TStrings& Source);
    // Replaces the contents (strings and objects) by those of Source.
    virtual void Assign(const TStrings& Source);
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);

    virtual int IndexOf(const std::string& S) const;
    int IndexOfName(const std::string& Name) const;
    int IndexOfObject(const TObject* AObject) const;

    // Name=Value lines, split at the first "=". A line without "=" has an
    // empty name and value and never matches a name.
    std::string Names(int Index) const;
    std::string ValueFromIndex(int Index) const;
    void SetValueFromIndex(int Index, const std::string& Value);
    std::string Values(const std::string& Name) const;
    // Replaces the value of the first line with that name, or adds a line.
    void SetValues(const std::string& Name, const std::string& Value);

    // Every line followed by LF.
    std::string Text() const;
    // Splits at CR, LF or CR LF; a break at the very end adds no empty line.
    virtual void SetText(const std::string& Value);

    // The file's or stream's bytes as Text. Reading from a stream starts at
    // its position; errors are those of rtl_fileio and rtl_streams.
    void LoadFromFile(const std::string& FileName);
    // Atomic: a failed save leaves the old file.
    void SaveToFile(const std::string& FileName) const;
    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream) const;

    // Nested brackets: the list announces one change at the outermost end.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // <0, 0, >0; the base compares without ASCII case.
    virtual int CompareStrings(const std::string& S1, const std::string& S2) const;

protected:
    // Called with true when the outermost BeginUpdate starts, false when
    // the outermost EndUpdate ends.
    virtual void SetUpdateState(bool Updating);
    // Raises EListError "List index (%d) out of bounds".
    [[noreturn]] static void IndexError(int Index);
    void CheckIndex(int Index) const;

private:
    int FUpdateCount = 0;
};

class TStringList;
// <0 when the item at Index1 sorts before the one at Index2.
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

class TStringList : public TStrings {
    using Base = TStrings;

public:
    TStringList() = default;
    ~TStringList() override;

    int Count() const override { return static_cast<int>(FList.size()); }
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& S) override;
    TObject* Objects(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;

    int Add(const std::string& S) override;
    void Exchange(int Index1, int Index2) override;
    void Move(int CurIndex, int NewIndex) override;
    int IndexOf(const std::string& S) const override;

    // Binary search of a sorted list: true when found, Index is then the
    // first match; otherwise Index is where S would be inserted. Raises
    // EListError on an unsorted list.
    bool Find(const std::string& S, int& Index) const;
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare& Compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    // An owning list frees the object of an entry when the entry goes.
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

    int CompareStrings(const std::string& S1, const std::string& S2) const override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool Updating) override;
    virtual void Changing();
    virtual void Changed();

private:
    struct TItem {
        std::string S;
        TObject* Obj = nullptr;
    };
    void CheckUnsorted() const;
    void InsertItem(int Index, const std::string& S, TObject* AObject);
    int AddSorted(const std::string& S);

    std::vector<TItem> FList;
    TDuplicates FDuplicates = dupIgnore;
    bool FSorted = false;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
};
