// zvl_mru: the most-recently-used file list. Names are kept newest first,
// without duplicates (compared without case), listed as the items of a
// popup menu given to the list, and stored in section "MRU" of the
// settings file as MRU1, MRU2, ... when the list is freed. The popup must
// be dedicated to the list: every change frees all its items and makes
// new ones. A change made from inside one of those items' click rebuilds
// the menu only once that click has returned.
#pragma once

#include "zvl_menu.h"
#include "zvl_props.h"

#include <cstdint>
#include <functional>
#include <string>

class TStringList;
class TStrings;

using TMRUClickEvent = std::function<void(TObject* Sender, const std::string& AFileName)>;

// The menu item of one file; its Tag is the file's index in the list.
class TMRUMenuItem : public TzvlMenuItem {
public:
    explicit TMRUMenuItem(TComponent* AOwner) : TzvlMenuItem(AOwner) {}
};

class TzvlMRU : public TComponent, public zvl::IPublished {
    using Base = TComponent;

public:
    explicit TzvlMRU(TComponent* AOwner);
    ~TzvlMRU() override;
    // Saves the list to the settings file, unless designing.
    void BeforeDestruction() override;

    // Newest first.
    const TStrings& Items() const;
    std::int32_t MaxItems() const { return FMaxItems; }
    // 1..65535 trims the oldest entries; values outside are brought into
    // that range and the list waits for the next AddItem to be trimmed.
    void SetMaxItems(std::int32_t Value);
    bool ShowFullPath() const { return FShowFullPath; }
    // False lists the names without their folders.
    void SetShowFullPath(bool Value);
    // Not owned; forgotten when it is freed. Filled at the next change.
    TzvlPopupMenu* ParentMenuItem() const { return FParentMenuItem.Get(); }
    void SetParentMenuItem(TzvlPopupMenu* Value);

    // The full name of the chosen file.
    TMRUClickEvent OnClick;

    // Puts the name first (an equal one already there goes), then trims to
    // MaxItems. Empty names are ignored.
    void AddItem(const std::string& AFileName);
    // Replaces the list by the keys MRU1..MRU<MaxItems> that exist.
    void LoadFromSettings();
    // Only a non-empty list: deletes MRU1, MRU2, ... up to the first missing
    // key, then writes the entries as MRU1...
    void SaveToSettings();
    // After the properties were set by the code that builds the form: loads
    // the list, unless designing.
    void Loaded();

    void Dispatch(TzvlMessage& Msg) override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    // The list's change event: one item per entry, or one separator.
    void BuildMenuItems();
    void ItemClicked(TObject* Sender);
    // The outermost click is over: a rebuild it asked for is posted.
    void EndClick();

    TStringList* FItems = nullptr;
    std::int32_t FMaxItems = 4;
    TComponentRef<TzvlPopupMenu> FParentMenuItem;
    int FClickDepth = 0;
    bool FShowFullPath = true;
    bool FRebuildPending = false;
};
