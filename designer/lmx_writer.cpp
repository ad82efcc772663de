// lmx_writer: the form code writer.
#include "lmx_writer.h"

#include "lmx_extras.h"
#include "lmx_file.h"
#include "lmx_formcode.h"
#include "lmx_formrename.h"
#include "lmx_indent.h"
#include "lmx_pascal.h"
#include "lmx_widgetclass.h"
#include "lmx_widgets.h"
#include "rtl_classes.h"
#include "rtl_exceptions.h"
#include "rtl_sysutils.h"
#include "zvl_props.h"

#include <algorithm>
#include <unordered_map>

namespace {

std::string ClassNameOf(const TzvlWidget& W)
{
    if (const auto* P = dynamic_cast<const TOtherWidget*>(&W)) return P->WidgetClassName;
    return W.ClassName();
}

std::string PositionLine(const std::string& AIndent, const TzvlWidget& W)
{
    return AIndent + "SetPosition(" + IntToStr(W.Left()) + ", " + IntToStr(W.Top()) + ", " + IntToStr(W.Width()) +
           ", " + IntToStr(W.Height()) + ");\n";
}

// Nothing for the default [anLeft, anTop].
std::string AnchorsLine(const std::string& AIndent, const TzvlWidget& W)
{
    const TAnchors A = W.Anchors();
    if (A == TAnchors{anLeft, anTop}) return {};
    std::string List;
    const std::pair<TAnchor, const char*> Names[] = {
        {anLeft, "anLeft"}, {anRight, "anRight"}, {anTop, "anTop"}, {anBottom, "anBottom"}};
    for (const auto& [Anchor, Name] : Names)
        if (A.Contains(Anchor)) List += (List.empty() ? "" : ",") + std::string(Name);
    return AIndent + "Anchors := [" + List + "];\n";
}

const std::vector<TAnchoredLines>* Anchored(const TFormDesigner& D, bool AHead)
{
    const auto* S = dynamic_cast<const TSourceFormDesigner*>(&D);
    if (!S) return nullptr;
    return AHead ? &S->HeadLines : &S->TrailingLines;
}

// The kept lines of one list, found by the widget they follow (nil: those
// before every widget), each written once as APrefix + line.
class TAnchoredOut {
public:
    explicit TAnchoredOut(const std::vector<TAnchoredLines>* AList) : FList(AList)
    {
        if (!AList) return;
        FWritten.assign(AList->size(), false);
        for (std::size_t I = 0; I < AList->size(); ++I) {
            const TAnchoredLines& A = (*AList)[I];
            // Lines after a widget freed since wait for the end.
            if (!A.Anchored || A.After) FAt[A.Anchored ? A.After.Get() : nullptr].push_back(I);
        }
    }
    void Append(std::string& Out, const TzvlWidget* AWidget, const std::string& APrefix)
    {
        const auto It = FAt.find(AWidget);
        if (It == FAt.end()) return;
        for (std::size_t I : It->second) Write(Out, I, APrefix);
    }
    // Lines whose widget is gone or no longer listed: at the end, never dropped.
    void AppendLeftOver(std::string& Out, const std::string& APrefix)
    {
        for (std::size_t I = 0; I < FWritten.size(); ++I) Write(Out, I, APrefix);
    }

private:
    void Write(std::string& Out, std::size_t I, const std::string& APrefix)
    {
        if (FWritten[I]) return;
        for (const std::string& L : (*FList)[I].Lines) Out += APrefix + L + "\n";
        FWritten[I] = true;
    }

    const std::vector<TAnchoredLines>* FList;
    std::vector<bool> FWritten;
    std::unordered_map<const TzvlWidget*, std::vector<std::size_t>> FAt;
};

TLMXWidgetProperty* FormProperty(const std::string& AName)
{
    TLMXWidgetClass* C = FormWidgetClass();
    for (int I = 0; C && I < C->PropertyCount(); ++I)
        if (lmx::SameTextAscii(C->GetProperty(I)->Name, AName)) return C->GetProperty(I);
    return nullptr;
}

// A field or form without a name that compiles is never written: the save
// fails with the reason before anything reaches the file.
void CheckNames(const TFormDesigner& ADesigner)
{
    const TDesignedForm* F = ADesigner.Form.Get();
    const std::string Form = F ? F->Name() : std::string();
    auto Refuse = [&](const std::string& AWhat, const std::string& AName) {
        throw EZorvelException(AWhat + " has no name Pascal accepts (\"" + AName + "\"): give it one in the "
                               "inspector, then save again. Nothing was written.");
    };
    if (F && !lmx::IsPascalIdentifier(Form)) Refuse("The form", Form);
    for (const auto& Rec : ADesigner.Widgets)
        if (const TzvlWidget* W = Rec->Widget.Get(); W && !lmx::IsPascalIdentifier(W->Name()))
            Refuse("A widget of the form " + Form, W->Name());
}

} // namespace

std::string BuildHeadBlock(const TFormDesigner& ADesigner)
{
    CheckNames(ADesigner);
    TAnchoredOut Kept(Anchored(ADesigner, true));
    const std::string Indent = IndentText(2);
    std::string R;
    Kept.Append(R, nullptr, "");
    for (const auto& Rec : ADesigner.Widgets) {
        const TzvlWidget* W = Rec->Widget.Get();
        if (!W) continue;
        R += Indent + W->Name() + ": " + ClassNameOf(*W) + ";\n";
        Kept.Append(R, W, "");
    }
    Kept.AppendLeftOver(R, "");
    return R;
}

std::string BuildFormExtras(const TDesignedForm& AForm, const std::string& AText)
{
    return AText + lmx::FormExtraLines(AForm.Extras, AForm.Name(), IndentText(1));
}

std::string BuildWidgetExtras(const TDesignedForm& AForm, const TzvlWidget& AWidget)
{
    return lmx::WidgetExtraLines(AForm.Extras, AForm.Name(), AWidget.Name());
}

std::string BuildWidgetText(const TFormDesigner& ADesigner, const TWidgetDesigner& ARecord,
                            const std::string& AIndent, std::vector<const TComponent*>& ACreated,
                            std::vector<TDeferredLine>& ADeferred)
{
    TzvlWidget* W = ARecord.Widget.Get();
    if (!W) return {};
    std::string R = AIndent + "Name := " + lmx::PascalQuoted(W->Name()) + ";\n";
    R += PositionLine(AIndent, *W);
    R += AnchorsLine(AIndent, *W);
    if (TLMXWidgetClass* C = ARecord.WidgetClass)
        for (int I = 0; I < C->PropertyCount(); ++I) {
            TComponent* Ref = nullptr;
            const std::string Text = C->GetProperty(I)->SourceTextAndReference(W, AIndent, Ref);
            if (!Ref || std::find(ACreated.begin(), ACreated.end(), Ref) != ACreated.end())
                R += Text;
            else
                ADeferred.push_back({Ref, W->Name() + "." + Trim(Text)});
        }
    if (ADesigner.Form) R += BuildWidgetExtras(*ADesigner.Form, *W);
    for (int I = 0; I < ARecord.UnknownLines.Count(); ++I) {
        const std::string& U = ARecord.UnknownLines.Get(I);
        if (!Trim(U).empty()) R += AIndent + U + "\n";
    }
    return R;
}

std::string BuildBodyBlock(const TFormDesigner& ADesigner)
{
    const TDesignedForm* F = ADesigner.Form.Get();
    if (!F) return {};
    CheckNames(ADesigner);
    const std::string I1 = IndentText(1);
    std::string R = I1 + "Name := " + lmx::PascalQuoted(F->Name()) + ";\n";
    R += PositionLine(I1, *F);
    R += I1 + "WindowTitle := " + lmx::PascalQuoted(F->WindowTitle()) + ";\n";
    if (zvl::IsStoredProp(F, "IconName")) R += I1 + "IconName := " + lmx::PascalQuoted(F->IconName()) + ";\n";
    if (zvl::IsStoredProp(F, "BackgroundColor"))
        R += I1 + "BackGroundColor := $" + IntToHex(static_cast<std::uint32_t>(F->BackgroundColor()), 1) + ";\n";
    // Lines the reader takes for the form come back, or an edit would be lost.
    if (TLMXWidgetProperty* P = FormProperty("TextColor"); P && F->TextColor() != clText1)
        R += P->SourceText(const_cast<TDesignedForm*>(F), I1);
    R += AnchorsLine(I1, *F);
    R = BuildFormExtras(*F, R);
    TStringList Unknown;
    Unknown.SetText(ADesigner.FormUnknownLines);
    for (int I = 0; I < Unknown.Count(); ++I) R += I1 + Unknown.Get(I) + "\n";
    R += "\n";

    TAnchoredOut Trailing(Anchored(ADesigner, false));
    std::vector<const TComponent*> Created;
    std::vector<TDeferredLine> Deferred;
    const std::string I2 = IndentText(2);
    for (const auto& Rec : ADesigner.Widgets) {
        const TzvlWidget* W = Rec->Widget.Get();
        if (!W) continue;
        const std::string Parent = W->GetParent() == F || !W->GetParent() ? "self" : W->GetParent()->Name();
        R += I1 + W->Name() + " := " + ClassNameOf(*W) + ".Create(" + Parent + ");\n";
        R += I1 + "with " + W->Name() + " do\n";
        R += I1 + "begin\n";
        R += BuildWidgetText(ADesigner, *Rec, I2, Created, Deferred);
        R += I1 + "end;\n";
        Created.push_back(W);
        for (auto It = Deferred.begin(); It != Deferred.end();) {
            if (It->Reference == W) {
                R += I1 + Trim(It->Text) + "\n";
                It = Deferred.erase(It);
            } else {
                ++It;
            }
        }
        Trailing.Append(R, W, I1);
        R += "\n";
    }
    // A reference to a widget written nowhere still keeps its line.
    for (const TDeferredLine& L : Deferred) R += I1 + Trim(L.Text) + "\n";
    Trailing.AppendLeftOver(R, I1);
    return R;
}

void MarkUnedited(TSourceFormDesigner& ADesigner)
{
    ADesigner.AsRead.WrittenHead = BuildHeadBlock(ADesigner);
    ADesigner.AsRead.WrittenBody = BuildBodyBlock(ADesigner);
    ADesigner.AsRead.Known = true;
}

void PutFormDesign(TLMXFile& AModel, const TFormDesigner& ADesigner, const std::string& ABlockName)
{
    if (!ADesigner.Form) return;
    const std::string Name = ADesigner.Form->Name();
    if (!ABlockName.empty() && ABlockName != Name) lmx::RenameFormInUnit(AModel, ABlockName, Name);
    const std::string Head = BuildHeadBlock(ADesigner);
    const std::string Body = BuildBodyBlock(ADesigner);
    AModel.PutFormBlocks(Name, Head, Body);
    const auto* S = dynamic_cast<const TSourceFormDesigner*>(&ADesigner);
    if (!S || !S->AsRead.Known) return;
    if (Head == S->AsRead.WrittenHead) AModel.RestoreFormBlock(Name, false, S->AsRead.Head);
    if (Body == S->AsRead.WrittenBody) AModel.RestoreFormBlock(Name, true, S->AsRead.Body);
}
