// lmx_maindesigner_loading: the forms of a unit or an undo snapshot built
// before any of the design on screen is let go, then taken into the design
// and shown, each under a key that follows it through renames, saves and
// reloads.
#include "lmx_file.h"
#include "lmx_maindesigner.h"
#include "lmx_formparser.h"
#include "lmx_writer.h"
#include "zvl_main.h"

TMainDesigner::TBuiltForms TMainDesigner::BuildFormsFrom(const TLMXFile& AModel)
{
    // The forms on screen keep their designers until the new ones are all
    // built; meanwhile their names stand aside, so a form of the same name
    // can be built. They come back when the building fails; built, the new
    // forms keep them and the old ones go next.
    struct TNamesAside {
        std::vector<std::pair<TComponentRef<TDesignedForm>, std::string>> Names;
        ~TNamesAside()
        {
            for (auto& [Form, Name] : Names)
                if (Form) Form->SetName(Name);
        }
    } Aside;
    for (const auto& FD : FFormDesigners)
        if (TDesignedForm* F = FD->Form.Get()) {
            Aside.Names.emplace_back(F, F->Name());
            F->SetName("");
        }
    TBuiltForms Built;
    for (int H = 0; H < AModel.BlockCount(); ++H) {
        const TLMXFileBlock* Head = AModel.Block(H);
        if (Head->MarkerId != "LMX_HEAD_BEGIN") continue;
        for (int B = H + 1; B < AModel.BlockCount(); ++B) {
            const TLMXFileBlock* Body = AModel.Block(B);
            if (Body->MarkerId != "LMX_BODY_BEGIN" || Body->FormName != Head->FormName) continue;
            TLMXFormParser Parser(Head->FormName, Head->Content, Body->Content);
            Built.push_back(Parser.BuildFormDesigner());
            Built.back()->OneClickMove = OneClickMoveOption;
        }
    }
    Aside.Names.clear();
    return Built;
}

std::vector<TSourceFormDesigner*> TMainDesigner::TakeForms(TBuiltForms ABuilt, const lmx::TFormKeys* AKeys)
{
    std::unordered_map<std::string, std::uint64_t> Given;
    if (AKeys)
        for (const auto& [Named, K] : *AKeys) Given[Named] = K;
    auto KeyNamed = [&](const std::string& AName) {
        const auto It = Given.find(AName);
        return It == Given.end() ? FNextKey++ : It->second;
    };
    std::vector<TSourceFormDesigner*> Taken;
    for (auto& FD : ABuilt) {
        Taken.push_back(FD.get());
        const std::string Name = FD->Form ? FD->Form->Name() : std::string();
        const std::uint64_t Key = KeyNamed(Name);
        FKeys[FD.get()] = Key;
        // Opened: the form's blocks are the file's, and so are the names its
        // code knows the widgets by; reloaded: those of the file are the
        // ones they had when the snapshot was taken.
        if (!AKeys) FBlockNames[Key] = Name;
        for (const auto& Rec : FD->Widgets) {
            if (!Rec->Widget) continue;
            Rec->CodeKey = KeyNamed(Name + "." + Rec->Widget->Name());
            if (!AKeys) FBlockNames[Rec->CodeKey] = Rec->Widget->Name();
        }
        FFormDesigners.push_back(std::move(FD));
        AddToWindowMenu(Taken.back());
    }
    return Taken;
}

bool TMainDesigner::ShowForms(const std::vector<TSourceFormDesigner*>& ATaken,
                              const std::function<bool()>& AStillCurrent)
{
    for (TSourceFormDesigner* FD : ATaken) {
        zvlApplication()->ProcessMessages();
        if (!AStillCurrent()) return false;
        if (!Owns(FD)) continue;
        FD->Show();
        if (Owns(FD)) MarkUnedited(*FD);
    }
    return AStillCurrent();
}

std::uint64_t TMainDesigner::KeyOf(const TFormDesigner* ADesigner) const
{
    const auto It = FKeys.find(ADesigner);
    return It == FKeys.end() ? 0 : It->second;
}

std::string TMainDesigner::BlockNameOf(const TFormDesigner* ADesigner) const
{
    const auto It = FBlockNames.find(KeyOf(ADesigner));
    return It == FBlockNames.end() ? std::string() : It->second;
}

lmx::TFormKeys TMainDesigner::FormKeys() const
{
    lmx::TFormKeys R;
    for (const auto& FD : FFormDesigners) {
        if (!FD->Form) continue;
        R.emplace_back(FD->Form->Name(), KeyOf(FD.get()));
        for (const auto& Rec : FD->Widgets)
            if (Rec->CodeKey && Rec->Widget) R.emplace_back(FD->Form->Name() + "." + Rec->Widget->Name(), Rec->CodeKey);
    }
    return R;
}

lmx::TNameChanges TMainDesigner::WidgetRenamesOf(const TFormDesigner* ADesigner) const
{
    lmx::TNameChanges R;
    if (!ADesigner) return R;
    for (const auto& Rec : ADesigner->Widgets) {
        if (!Rec->Widget || !Rec->CodeKey) continue;
        const auto It = FBlockNames.find(Rec->CodeKey);
        if (It != FBlockNames.end() && !It->second.empty() && It->second != Rec->Widget->Name())
            R.emplace_back(It->second, Rec->Widget->Name());
    }
    return R;
}

void TMainDesigner::NoteBlocksWritten()
{
    for (const auto& FD : FFormDesigners) {
        if (const std::uint64_t Key = KeyOf(FD.get()); Key && FD->Form) FBlockNames[Key] = FD->Form->Name();
        for (const auto& Rec : FD->Widgets) {
            if (!Rec->Widget) continue;
            if (!Rec->CodeKey) Rec->CodeKey = FNextKey++;
            FBlockNames[Rec->CodeKey] = Rec->Widget->Name();
        }
    }
}
