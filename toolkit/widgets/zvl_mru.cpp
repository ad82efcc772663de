/*
 * Keeps a bounded list of file names in step with a popup menu and the settings file. Edits to
 * FItems raise its change event, which rebuilds the menu; a menu click travels back by index to
 * the OnClick handler. FClickDepth and FRebuildPending hold a rebuild back while a click runs, and
 * a posted message performs it later. Loading happens in Loaded, after the properties are set,
 * because MaxItems limits how many keys are read.
 */
#include "zvl_mru.h"

#include "rtl_classes.h"
#include "rtl_sysutils.h"
#include "zvl_iniutils.h"
#include "zvl_main.h"
#include "zvl_menucaption.h"
#include "zvl_messages.h"
#include "zvl_utils.h"

#include <algorithm>

namespace {

const char* const Section = "MRU";

// Posted to the list itself when a click changed it: the menu is rebuilt
// once the click and everything that called it have returned.
constexpr std::int32_t MsgRebuildMenu = 0x4D525500;

// Positions start at 1 while list indexes start at 0, so index 0 is stored under "MRU1".
std::string KeyName(int APosition) { return "MRU" + IntToStr(APosition); }

} // namespace

TzvlMRU::TzvlMRU(TComponent* AOwner) : TComponent(AOwner)
{
    FItems = New<TStringList>();
    FItems->OnChange = [this](TObject*) { BuildMenuItems(); };
}

TzvlMRU::~TzvlMRU() { FreeAndNil(FItems); }

void TzvlMRU::BeforeDestruction()
{
    if (!IsDesigning()) {
        // The file keeps what it held before; say so as a failed write elsewhere would.
        try {
            SaveToSettings();
        } catch (const std::exception&) {
            zvl::ReportException(this);
        }
    }
    // The event is cut before the base teardown so that a later change of the list can't rebuild a
    // menu for a half-destroyed object.
    FItems->OnChange = nullptr;
    Base::BeforeDestruction();
}

const TStrings& TzvlMRU::Items() const { return *FItems; }

void TzvlMRU::AddItem(const std::string& AFileName)
{
    if (AFileName.empty()) return;
    FItems->BeginUpdate();
    const int Old = FItems->IndexOf(AFileName);
    if (Old >= 0) FItems->Delete(Old);
    // With a limit of 3, adding d to a, b, c gives d, a, b, c; the loop then deletes index 3 and
    // leaves d, a, b.
    FItems->Insert(0, AFileName);
    while (FItems->Count() > FMaxItems) FItems->Delete(FMaxItems);
    FItems->EndUpdate();
}

void TzvlMRU::SetMaxItems(std::int32_t Value)
{
    if (Value == FMaxItems) return;
    if (Value < 1 || Value > 65535) {
        FMaxItems = std::clamp(Value, 1, 65535);
        return;
    }
    FMaxItems = Value;
    FItems->BeginUpdate();
    while (FItems->Count() > FMaxItems) FItems->Delete(FItems->Count() - 1);
    FItems->EndUpdate();
}

void TzvlMRU::SetShowFullPath(bool Value)
{
    if (FShowFullPath == Value) return;
    FShowFullPath = Value;
    BuildMenuItems();
}

void TzvlMRU::SetParentMenuItem(TzvlPopupMenu* Value)
{
    if (FParentMenuItem == Value) return;
    FParentMenuItem = Value;
}

void TzvlMRU::LoadFromSettings()
{
    TzvlINIFile* Ini = GetSettingsFile();
    FItems->BeginUpdate();
    FItems->Clear();
    // Gaps are skipped, so MRU1 and MRU3 alone become entries 0 and 1.
    for (int N = 1; N <= FMaxItems; ++N)
        if (Ini->ValueExists(Section, KeyName(N))) FItems->Add(Ini->ReadString(Section, KeyName(N), ""));
    FItems->EndUpdate();
}

void TzvlMRU::SaveToSettings()
{
    if (FItems->Count() == 0) return;
    TzvlINIFile* Ini = GetSettingsFile();
    // One save for the whole list instead of one per key.
    const bool WasCaching = Ini->CacheUpdates();
    Ini->SetCacheUpdates(true);
    // Old keys go first, or a shorter list would leave a tail: with four keys stored and two
    // entries now, MRU3 and MRU4 would come back at the next load.
    for (int N = 1; Ini->ValueExists(Section, KeyName(N)); ++N) Ini->DeleteKey(Section, KeyName(N));
    for (int I = 0; I < FItems->Count(); ++I) Ini->WriteString(Section, KeyName(I + 1), FItems->Get(I));
    if (!WasCaching) Ini->SetCacheUpdates(false);
}

void TzvlMRU::Loaded()
{
    if (!IsDesigning()) LoadFromSettings();
}

void TzvlMRU::BuildMenuItems()
{
    TzvlPopupMenu* Menu = FParentMenuItem.Get();
    if (!Menu) return;
    // Rebuilding here would free the menu item whose click handler is still running.
    if (FClickDepth > 0) {
        FRebuildPending = true;
        return;
    }
    FRebuildPending = false;
    Menu->DestroyComponents();
    if (FItems->Count() == 0) Menu->AddItem("-", "", nullptr);
    for (int I = 0; I < FItems->Count(); ++I) {
        const std::string Name = FItems->Get(I);
        auto* Item = New<TMRUMenuItem>(Menu);
        Item->SetText(zvl::LiteralMenuCaption(FShowFullPath ? Name : PathNamePart(Name)));
        Item->SetTag(I);
        // The menu may outlive the list.
        Item->OnClick = [Self = TComponentRef<TzvlMRU>(this)](TObject* Sender) {
            if (Self) Self->ItemClicked(Sender);
        };
    }
}

void TzvlMRU::ItemClicked(TObject* Sender)
{
    auto* Item = dynamic_cast<TMRUMenuItem*>(Sender);
    if (!OnClick || !Item) return;
    const std::intptr_t Index = Item->Tag();
    if (Index < 0 || Index >= FItems->Count()) return;
    // A copy, because the handler may call AddItem, which deletes or moves the entry.
    const std::string FileName = FItems->Get(static_cast<int>(Index));
    // The handler may free this list; the reference then turns empty and EndClick is skipped.
    TComponentRef<TzvlMRU> Self(this);
    ++FClickDepth;
    try {
        // Calling a copy keeps the running function alive if the handler assigns a new OnClick.
        const TMRUClickEvent Handler = OnClick;
        Handler(this, FileName);
    } catch (...) {
        if (Self) EndClick();
        throw;
    }
    if (Self) EndClick();
}

void TzvlMRU::EndClick()
{
    // Clicks can nest: going from 2 to 1 posts nothing, going from 1 to 0 does.
    if (--FClickDepth == 0 && FRebuildPending) QueueMessage(this, this, MsgRebuildMenu);
}

void TzvlMRU::Dispatch(TzvlMessage& Msg)
{
    if (Msg.Code == MsgRebuildMenu) {
        // A change made after the click may already have rebuilt the menu and cleared the flag.
        if (FRebuildPending) BuildMenuItems();
        return;
    }
    Base::Dispatch(Msg);
}

const zvl::TClassInfo& TzvlMRU::StaticClassInfo()
{
    using T = TzvlMRU;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlMRU", [](auto& P) {
        // These defaults repeat the initial values of FMaxItems and FShowFullPath; change them
        // together.
        P.Integer("MaxItems", "LongInt", &T::MaxItems, &T::SetMaxItems).Default(4);
        P.Boolean("ShowFullPath", &T::ShowFullPath, &T::SetShowFullPath).Default(true);
        P.Object("ParentMenuItem", "TzvlPopupMenu", &T::ParentMenuItem, &T::SetParentMenuItem);
        P.Event("OnClick", "TMRUClickEvent", &T::OnClick);
    });
    return Info;
}
