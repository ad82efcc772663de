// lmx_fakes: one fake for each part above the designer core, plugged into
// lmx::Context() by the tests in place of the program's windows, dialogs and
// speech kit. Each records what it was asked and answers as the test says.
#pragma once

#include "lmx_context.h"
#include "lmx_formdesigner.h"
#include "zvl_form.h"
#include "zvl_tree.h"
#include "zvl_treenode.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lmxfake {

using lmx::TDesignerMenu;

struct FakeMainWindow : lmx::IMainWindow {
    std::string Title;
    bool Visible = true;
    std::map<std::pair<TDesignerMenu, int>, bool> ItemVisible, ItemEnabled;
    std::map<std::pair<TDesignerMenu, int>, std::string> ItemText;
    std::map<lmx::TDesignerButton, bool> Buttons;
    std::vector<std::string> Recent;
    std::pair<std::int32_t, bool> RecentOptions{0, false};
    bool Undo = true, AutoUnits = false;
    int Repaints = 0, PollDisabled = 0;
    // Runs whenever an item's text is set.
    std::function<void(TDesignerMenu, int, const std::string&)> OnItemText;
    // The palette.
    TLMXWidgetClass* Choice = nullptr;
    int Resets = 0, ComboCleared = 0;

    void SetWindowTitle(const std::string& T) override { Title = T; }
    void SetWindowVisible(bool V) override { Visible = V; }
    void SetMenuItemVisible(TDesignerMenu M, int I, bool V) override { ItemVisible[{M, I}] = V; }
    void SetMenuItemEnabled(TDesignerMenu M, int I, bool E) override { ItemEnabled[{M, I}] = E; }
    void SetMenuItemText(TDesignerMenu M, int I, const std::string& T) override
    {
        ItemText[{M, I}] = T;
        if (OnItemText) OnItemText(M, I, T);
    }
    void SetButtonVisible(lmx::TDesignerButton B, bool V) override { Buttons[B] = V; }
    void RepaintMenuBar() override { ++Repaints; }
    void AddRecentFile(const std::string& F) override { Recent.push_back(F); }
    void SetRecentFileOptions(std::int32_t Max, bool Full) override { RecentOptions = {Max, Full}; }
    bool EnableUndo() const override { return Undo; }
    bool EnableAutoUnits() const override { return AutoUnits; }
    void DisablePollTimer() override { ++PollDisabled; }
    TLMXWidgetClass* PaletteChoice() const override { return Choice; }
    void SetPaletteChoice(TLMXWidgetClass* C) override
    {
        Choice = C;
        if (!C) ++Resets;
    }
    void ClearClassCombo() override { ++ComboCleared; }

    bool Shown(TDesignerMenu M, int I) const
    {
        auto It = ItemVisible.find({M, I});
        return It != ItemVisible.end() && It->second;
    }
    std::string Text(TDesignerMenu M, int I) const
    {
        auto It = ItemText.find({M, I});
        return It == ItemText.end() ? std::string() : It->second;
    }
};

// With a Designer, a refresh shows its first selected widget's name, else
// the form's, as the real inspector does.
struct FakeInspectorWindow : lmx::IInspectorWindow {
    TFormDesigner* Designer = nullptr;
    bool Visible = false;
    std::string NameText;
    int Refreshes = 0;
    int Focused = 0;

    void RefreshInspector() override
    {
        ++Refreshes;
        if (!Designer) return;
        NameText.clear();
        for (const auto& R : Designer->Widgets)
            if (R->Selected && R->Widget) {
                NameText = R->Widget->Name();
                return;
            }
        if (Designer->Form) NameText = Designer->Form->Name();
    }
    void FocusInspectorWindow() override { ++Focused; }
    void SetWindowVisible(bool V) override { Visible = V; }
    void SetNameEditText(const std::string& T) override { NameText = T; }
    std::string NameEditText() const override { return NameText; }
};

struct FakeMultiSelector : lmx::IMultiSelector {
    bool Visible = false;
    int Reloads = 0, Refreshes = 0;
    std::vector<std::string> Log;
    bool IsVisible() const override { return Visible; }
    void Hide() override { Visible = false; }
    void ReloadWidgets() override { ++Reloads; }
    void RefreshPositions() override { ++Refreshes; }
    void ResetSelector() override { Log.push_back("reset"); }
    void LoadWidgetsIfChanged(TzvlWidget* W) override { Log.push_back("load " + W->Name()); }
    void ToggleWidget(TzvlWidget* W) override { Log.push_back("toggle " + W->Name()); }
};

// Logs every call; Hooked and Paused tell the kit's state at the end.
struct FakeSpeech : lmx::ISpeechKit {
    bool Loaded = true;
    bool Hooked = true, Paused = false;
    std::vector<std::string> Log;
    bool IsLoaded() const override { return Loaded; }
    int HookAll() override { return Note("hook"), Hooked = true, 0; }
    int UnhookAll() override { return Note("unhook"), Hooked = false, 0; }
    int Pause() override { return Note("pause"), Paused = true, 0; }
    int Resume() override { return Note("resume"), Paused = false, 0; }
    int Stop() override { return Note("stop"), 0; }
    int Say(const std::string& T) override { return Note("say " + T), 0; }
    void Note(const std::string& S) { Log.push_back(S); }
};

// The order dialog: a real tree view on a form that is never shown; the
// test's answer plays the user.
struct FakeOrderDialog {
    FakeOrderDialog() : Form(New<TzvlForm>(nullptr)), Tree(New<TzvlTreeView>(Form)) {}
    ~FakeOrderDialog() { Free(Form); }
    FakeOrderDialog(const FakeOrderDialog&) = delete;
    FakeOrderDialog& operator=(const FakeOrderDialog&) = delete;
    TzvlForm* Form;
    TzvlTreeView* Tree;
};

// Every dialog and question, answered from the test's queues and values.
struct FakeDialogs : lmx::IDesignerDialogs {
    std::deque<std::optional<std::string>> FormNames;  // nullopt cancels
    bool RunNewFormDialog(std::string& Name) override { return Take(FormNames, Name); }
    bool SettingsAccepted = false;
    bool RunSettingsDialog() override { return SettingsAccepted; }
    std::deque<lmx::TUnsavedAnswer> Unsaved;  // empty: Cancel
    std::vector<std::string> AskedUnsaved;
    lmx::TUnsavedAnswer AskUnsavedEdits(const std::string& F) override
    {
        AskedUnsaved.push_back(F);
        if (Unsaved.empty()) return lmx::TUnsavedAnswer::Cancel;
        const lmx::TUnsavedAnswer A = Unsaved.front();
        Unsaved.pop_front();
        return A;
    }

    // The file dialogs and the overwrite question.
    std::deque<std::optional<std::string>> Files;  // nullopt cancels
    bool Overwrite = false;
    std::vector<std::string> Asked, Warned, Offered;
    bool ChooseOpenFile(std::string& F, const std::string&) override { return Offer(F); }
    bool ChooseSaveFile(std::string& F, const std::string&) override { return Offer(F); }
    bool ConfirmOverwrite(const std::string& T) override
    {
        Asked.push_back(T);
        return Overwrite;
    }
    void WarnExistingFormName(const std::string& N) override { Warned.push_back(N); }

    // The custom-widget dialog's answer; false cancels.
    std::function<bool(std::string& Name, std::string& Class)> Custom;
    std::string PresetName, PresetClass;
    bool RunInsertCustomDialog(std::string& Name, std::string& Class) override
    {
        PresetName = Name;
        PresetClass = Class;
        return Custom && Custom(Name, Class);
    }

    // The order dialog's answer (none cancels) and what it was shown.
    std::function<TzvlModalResult(FakeOrderDialog&)> Order;
    std::string OrderTitle, OrderFormName;
    std::vector<std::string> OrderTexts;  // node texts depth first, when the dialog ran
    void RunWidgetOrderDialog(const std::string& ATitle, const std::string& AFormName,
                              const std::function<void(TzvlTreeView&)>& AFill,
                              const std::function<void(TzvlTreeView&)>& AApply) override
    {
        FakeOrderDialog D;
        AFill(*D.Tree);
        OrderTitle = ATitle;
        OrderFormName = AFormName;
        OrderTexts.clear();
        for (TzvlTreeNode* N = D.Tree->RootNode()->FirstChild(); N; N = D.Tree->NextNode(N))
            OrderTexts.push_back(N->Text());
        if ((Order ? Order(D) : mrCancel) == mrOK) AApply(*D.Tree);
    }

    std::string MessageText, MessageTitle;
    bool MessageCentred = true;
    void ShowMessageWindow(const std::string& M, const std::string& T, bool C) override
    {
        MessageText = M;
        MessageTitle = T;
        MessageCentred = C;
    }

    // The delete question: what it was asked, and the answer it gives.
    bool DeleteAnyway = true;
    int DeleteAsked = 0;
    std::string DeleteNames;
    std::vector<std::string> DeleteLines;
    bool ConfirmDeleteNamed(const std::string& N, const std::vector<std::string>& L) override
    {
        ++DeleteAsked;
        DeleteNames = N;
        DeleteLines = L;
        return DeleteAnyway;
    }

private:
    static bool Take(std::deque<std::optional<std::string>>& AQueue, std::string& AValue)
    {
        if (AQueue.empty()) return false;
        auto A = AQueue.front();
        AQueue.pop_front();
        if (!A) return false;
        AValue = *A;
        return true;
    }
    bool Offer(std::string& F)
    {
        Offered.push_back(F);
        return Take(Files, F);
    }
};

} // namespace lmxfake
