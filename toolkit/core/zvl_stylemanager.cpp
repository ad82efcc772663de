/*
 * Keeps the list of named style makers and owns the single style instance made from the chosen
 * name. SelectStyle replaces that instance, ActiveStyle makes it lazily, and SwitchStyle adds the
 * repaint of existing windows. The manager's own instance and the global CurrentStyle are separate
 * pointers, so replacing one has to keep the other from dangling.
 */
#include "zvl_stylemanager.h"

#include "rtl_classes.h"
#include "rtl_sysutils.h"
#include "zvl_interface.h"
#include "zvl_messages.h"
#include "zvl_style.h"

namespace {

TzvlStyleManager* GStyleManager = nullptr;

} // namespace

TzvlStyleManager::~TzvlStyleManager()
{
    FreeStyleInstance();
    for (TzvlStyleClassMapping* M : FMappings) Free(M);
}

void TzvlStyleManager::RegisterStyle(const std::string& AName, TzvlStyleClass AClass)
{
    FMappings.push_back(New<TzvlStyleClassMapping>(AName, AClass));
}

const TzvlStyleClassMapping* TzvlStyleManager::FindMapping(const std::string& AName) const
{
    const std::string Key = UpperCase(AName);
    for (const TzvlStyleClassMapping* M : FMappings)
        if (UpperCase(M->StyleName) == Key) return M;
    return nullptr;
}

TzvlStyle* TzvlStyleManager::CreateStyleInstance(const std::string& AName) const
{
    const TzvlStyleClassMapping* M = FindMapping(AName);
    return M && M->StyleClass ? M->StyleClass() : nullptr;
}

bool TzvlStyleManager::SelectStyle(const std::string& AName)
{
    if (!FindMapping(AName)) return false;
    TzvlStyle* Fresh = CreateStyleInstance(AName);
    TzvlStyle* Old = FStyleInstance;
    FCurrentStyleName = AName;
    FStyleInstance = Fresh;
    // Must come before Free(Old), while the comparison with Old still means something. A current
    // style that is neither null nor Old was set elsewhere and is left alone.
    if (!CurrentStyle() || CurrentStyle() == Old) SetCurrentStyle(Fresh);
    Free(Old);
    return true;
}

TzvlStyle* TzvlStyleManager::ActiveStyle()
{
    // A failed creation is not remembered: while the result is null, each call looks the name up
    // again, so a style registered later is still found.
    if (!FStyleInstance) FStyleInstance = CreateStyleInstance(FCurrentStyleName);
    return FStyleInstance;
}

void TzvlStyleManager::FreeStyleInstance()
{
    // The style's destructor clears CurrentStyle when it names it.
    FreeAndNil(FStyleInstance);
}

void TzvlStyleManager::ListStyleNames(TStrings* AList) const
{
    if (!AList) return;
    AList->BeginUpdate();
    AList->Clear();
    for (const TzvlStyleClassMapping* M : FMappings) AList->Add(M->StyleName);
    AList->EndUpdate();
}

TzvlStyleManager* GetStyleManager()
{
    // A call after FreeStyleManager makes a new manager, which starts without any mappings.
    if (!GStyleManager) GStyleManager = New<TzvlStyleManager>();
    return GStyleManager;
}

namespace zvl {

void FreeStyleManager() { FreeAndNil(GStyleManager); }

bool SwitchStyle(const std::string& AName)
{
    TzvlStyleManager* M = GetStyleManager();
    if (!M->SelectStyle(AName)) return false;
    // SelectStyle leaves a foreign current style in place; switching overrides it, so the repaint
    // below uses the new look.
    SetCurrentStyle(M->ActiveStyle());
    // Weak links: a paint handler may free other windows.
    const std::vector<TzvlX11Window*> Native = zvl::x11::NativeWindows();
    const std::vector<TComponentRef<TzvlWindowBase>> Windows(Native.begin(), Native.end());
    for (const TComponentRef<TzvlWindowBase>& W : Windows)
        if (W && W->HasNativeWindow()) SendMessage(nullptr, W.Get(), ZVL_MSG_PAINT);
    return true;
}

} // namespace zvl
