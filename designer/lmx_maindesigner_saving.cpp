// lmx_maindesigner_saving: the save commands. The forms are merged into the
// text the command calls for (the file as it is now on disk, the Save As
// source, a new-file skeleton) and the result goes through the one atomic
// writer, so a failed save leaves the file as it was and reports nothing as
// saved.
#include "lmx_atomicwrite.h"
#include "lmx_file.h"
#include "lmx_formcode.h"
#include "lmx_maindesigner.h"
#include "lmx_writer.h"
#include "rtl_exceptions.h"
#include "rtl_object.h"
#include "zvl_utils.h"

namespace {

std::int64_t CommandOf(TObject* Sender)
{
    auto* C = dynamic_cast<TComponent*>(Sender);
    return C ? static_cast<std::int64_t>(C->Tag()) : scSave;
}

const char* CommandName(std::int64_t ATag)
{
    switch (ATag) {
    case scSaveAsNewProgram: return "Save As New Program";
    case scSaveAsNewUnit: return "Save As New Unit";
    case scSaveAsNewLibrary: return "Save As New Library";
    default: return "Save As New Java Library";
    }
}

// The program, unit or library name: the file name without its extension.
std::string UnitNameOf(const std::string& ATarget)
{
    std::string Name = PathNamePart(ATarget);
    const auto Dot = Name.rfind('.');
    if (Dot != std::string::npos && Dot > 0) Name.erase(Dot);
    if (!IsValidIdent(Name))
        throw EZorvelException("\"" + Name + "\" cannot name a Pascal program, unit or library: choose a file "
                               "name made of letters, digits and underscores.");
    return Name;
}

// A new file of a kind this designer cannot make, or under a name no
// program can have, is refused before anything changes.
void CheckNewFile(std::int64_t ATag, const std::string& ATarget)
{
    const lmx::TSkeletons& S = lmx::Context().Skeletons;
    const bool Available = ATag == scSaveAsNewProgram   ? bool(S.NewProgram)
                           : ATag == scSaveAsNewUnit    ? bool(S.NewUnit)
                           : ATag == scSaveAsNewLibrary ? bool(S.NewLibrary)
                                                        : S.NewJavaLibrary && S.WriteJavaClass;
    if (!Available)
        throw EZorvelException(std::string(CommandName(ATag)) +
                               " is not available in this version of the designer: nothing was written.");
    UnitNameOf(ATarget);
}

} // namespace

bool TMainDesigner::BuildBaseText(std::int64_t ATag, const std::string& ATarget, const std::string& AJavaName)
{
    TLMXFile& Model = *FFileModel;
    if (PathIsFile(ATarget) && !ConfirmOverwrite && SaveAsSource.empty()) {
        Model.LoadFile(ATarget);
        Model.Parse();
        return false;
    }
    if (PathIsFile(SaveAsSource) && ConfirmOverwrite) {
        Model.LoadFile(SaveAsSource);
        Model.Parse();
        SaveAsSource.clear();
        return false;
    }
    const lmx::TSkeletons& S = lmx::Context().Skeletons;
    const std::function<void(TLMXFile&, const std::string&)>* Make = nullptr;
    switch (ATag) {
    case scSaveAsNewProgram: Make = &S.NewProgram; break;
    case scSaveAsNewUnit: Make = &S.NewUnit; break;
    case scSaveAsNewLibrary: Make = &S.NewLibrary; break;
    case scSaveAsNewJavaLibrary: Make = &S.NewJavaLibrary; break;
    default:
        // After New the model is empty: the new design starts from the unit
        // skeleton, never from the text of a unit opened before.
        if (!FLoadedName.empty() || !Model.FileText.empty()) return false;
        if (!S.NewUnit)
            throw EZorvelException("A new design is saved from the new unit skeleton, which is not available in "
                                   "this version of the designer: nothing was written.");
        Make = &S.NewUnit;
        ATag = scSaveAsNewUnit;
    }
    CheckNewFile(ATag, ATarget);
    const std::string UnitName = UnitNameOf(ATarget);
    (*Make)(Model, UnitName);
    if (ATag == scSaveAsNewJavaLibrary) S.WriteJavaClass(UnitName, AJavaName);
    return true;
}

void TMainDesigner::DropSaveAsState()
{
    SaveAsSource.clear();
    ConfirmOverwrite = FLoadedName.empty();
}

void TMainDesigner::MergeForms(TLMXFile& AModel) const
{
    for (int I = 0; I < FormDesignerCount(); ++I) {
        const TFormDesigner* FD = GetFormDesigner(I);
        if (!FD || !FD->Form) throw EZorvelException("Failed to find Designer Form");
        // A form renamed since the file was written takes its blocks along,
        // widgets renamed since take their identifiers in its code.
        PutFormDesign(AModel, *FD, BlockNameOf(FD), WidgetRenamesOf(FD));
    }
}

void TMainDesigner::OnSaveFile(TObject* Sender)
{
    if (!FDesignerReady) return;
    // The source belongs to this one Save As, however it ends.
    struct TClearSource {
        std::string& Source;
        ~TClearSource() { Source.clear(); }
    } ClearSource{SaveAsSource};
    const std::int64_t Tag = CommandOf(Sender);
    std::string Target = UnitFileName;
    std::string JavaName;
    const std::string Before = UnitFileName;
    if (Tag != scSave || UnitFileName.empty()) {
        std::string Chosen = UnitFileName;
        if (!ChooseFile(false, Chosen)) {
            DropSaveAsState();
            return;
        }
        Target = Chosen;
        const std::string Ext = PathExtPart(Target);
        if (!Ext.empty()) {
            JavaName = Target.substr(0, Target.size() - Ext.size()) + ".java";
        } else {
            JavaName = Target + ".java";
            Target += DefaultFileExtOption;
        }
    }
    if (Target.empty()) return;
    if (Tag >= scSaveAsNewProgram && Tag <= scSaveAsNewJavaLibrary) CheckNewFile(Tag, Target);
    SetUnitFileName(Target);
    Target = UnitFileName;

    if (ConfirmOverwrite && PathIsFile(Target) && !AskOverwrite(Target)) {
        // The refused file is left alone now and by the next Save.
        SetNameFields(Before);
        DropSaveAsState();
        return;
    }
    const bool NewFile = BuildBaseText(Tag, Target, JavaName);
    MergeForms(*FFileModel);
    ConfirmOverwrite = false;
    std::string Text = FFileModel->JoinBlocks();
    auto* W = lmx::Context().MainWindow;
    const auto& AutoUnits = lmx::Context().UpdateAutoUnits;
    if (W && W->EnableAutoUnits() && AutoUnits) Text = AutoUnits(Text);

    try {
        lmx::WriteDesignerFile(Target, Text);
    } catch (const std::exception& E) {
        throw EZorvelException(std::string(lmx::SaveFailureText) + '\r' + E.what());
    }
    FLoadedName = Target;
    NoteBlocksWritten();
    if (NewFile)
        for (int I = 0; I < FormDesignerCount(); ++I)
            if (auto* S = dynamic_cast<TSourceFormDesigner*>(GetFormDesigner(I))) MoveToNewFile(*S);
    if (W) {
        W->AddRecentFile(Target);
        W->SetMenuItemVisible(lmx::TDesignerMenu::File, lmx::mainmenu::miSave, true);
        W->SetMenuItemVisible(lmx::TDesignerMenu::File, lmx::mainmenu::miSaveAs, true);
        W->SetWindowTitle(lmx::DesignerTitle(" bit   " + Target));
        W->SetMenuItemText(lmx::TDesignerMenu::Bar, lmx::mainmenu::miTitle, "  " + Target);
    }
}

bool TMainDesigner::DesignDiffersFromFile() const
{
    if (!FDesignerReady) return false;
    if (FLoadedName.empty()) return FormDesignerCount() > 0;
    TLMXFile Model;
    try {
        if (!Model.LoadFile(FLoadedName)) return true;
        Model.Parse();
        MergeForms(Model);
        return Model.JoinBlocks() != Model.FileText;
    } catch (const std::exception&) {
        // A unit that is gone or cannot be read or merged holds nothing of the design.
        return true;
    }
}

bool TMainDesigner::QueryUnsavedEdits()
{
    lmx::IDesignerDialogs* D = lmx::Context().Dialogs;
    // While a unit opens its forms are still being built from the file: no
    // edit can have been made yet, and a half-built form is no difference.
    if (!FFormsLoaded && !Reloading) return true;
    if (!D || !DesignDiffersFromFile()) return true;
    // The question comes with the bar, also when a hand-off asks while the
    // designer is hidden.
    if (auto* W = lmx::Context().MainWindow) W->SetWindowVisible(true);
    switch (D->AskUnsavedEdits(FLoadedName)) {
    case lmx::TUnsavedAnswer::Discard: return true;
    case lmx::TUnsavedAnswer::Cancel: return false;
    case lmx::TUnsavedAnswer::Save: break;
    }
    OnSaveFile(nullptr);
    // A cancelled file dialog or a refused overwrite saved nothing.
    return !DesignDiffersFromFile();
}
