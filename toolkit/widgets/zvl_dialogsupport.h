// zvl_dialogsupport: what the one-use dialogs share. A dialog's window never
// becomes the program's main form (closing it would end the program), and a
// dialog made for one use is freed however its showing ends.
#pragma once

#include "zvl_form.h"
#include "zvl_label.h"
#include "zvl_main.h"

#include <exception>

namespace zvl {

// Put in a form's PrepareWindowAttributes around the inherited call: the
// main form stays what it was before the window was made.
class TMainFormKeeper {
public:
    TMainFormKeeper() : FWasSet(zvlApplication()->MainForm() != nullptr) {}
    ~TMainFormKeeper()
    {
        if (!FWasSet) zvlApplication()->SetMainForm(nullptr);
    }
    TMainFormKeeper(const TMainFormKeeper&) = delete;
    TMainFormKeeper& operator=(const TMainFormKeeper&) = delete;

private:
    bool FWasSet;
};

// Frees a one-use dialog when it goes out of scope, unless it is gone already.
template <class T>
class TOneUse {
public:
    explicit TOneUse(T* AForm) : FForm(AForm) {}
    ~TOneUse() { Free(FForm.Get()); }
    TOneUse(const TOneUse&) = delete;
    TOneUse& operator=(const TOneUse&) = delete;
    T* operator->() const { return FForm.Get(); }
    T* Get() const { return FForm.Get(); }

private:
    TComponentRef<T> FForm;
};

// Runs AAction and shows what it raises through the application's exception
// handler. An exception left to reach a modal loop would end that loop and
// hide its dialog with it; an error inside a dialog keeps the dialog open.
template <class F>
void ReportingErrors(TObject* ASender, F&& AAction)
{
    try {
        AAction();
    } catch (const std::exception&) {
        zvlApplication()->HandleException(ASender);
    }
}

// A new control of AOwner at its place: windows build their controls in code.
template <class TWidget>
TWidget* Place(TComponent* AOwner, std::int32_t L, std::int32_t T, std::int32_t W, std::int32_t H)
{
    auto* Widget = New<TWidget>(AOwner);
    Widget->SetPosition(L, T, W, H);
    return Widget;
}

// A label in the "#Label1" font.
inline TzvlLabel* MakeLabel(TComponent* AOwner, std::int32_t L, std::int32_t T, std::int32_t W, std::int32_t H,
                            const std::string& AText, TAlignment AAlignment = taLeftJustify)
{
    auto* Label = Place<TzvlLabel>(AOwner, L, T, W, H);
    Label->SetFontDesc("#Label1");
    Label->SetText(AText);
    Label->SetAlignment(AAlignment);
    return Label;
}

} // namespace zvl
