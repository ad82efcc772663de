// lmx_writer: the form code writer.
#include "lmx_writer.h"

#include "lmx_extras.h"
#include "lmx_file.h"
#include "lmx_formcode.h"
#include "lmx_indent.h"
#include "lmx_pascal.h"
#include "lmx_widgetclass.h"
#include "lmx_widgets.h"
#include "rtl_classes.h"
#include "rtl_sysutils.h"
#include "zvl_props.h"

#include <algorithm>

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

// The lines tied to AWidget (nil: those before every widget), each as
// APrefix + line; marks them written.
void AppendAnchored(std::string& Out, const std::vector<TAnchoredLines>* AList, const TzvlWidget* AWidget,
                    const std::string& APrefix, std::vector<bool>& AWritten)
{
    if (!AList) return;
    for (std::size_t I = 0; I < AList->size(); ++I) {
        const TAnchoredLines& A = (*AList)[I];
        if (AWritten[I] || A.Anchored != (AWidget != nullptr) || A.After.Get() != AWidget) continue;
        for (const std::string& L : A.Lines) Out += APrefix + L + "\n";
        AWritten[I] = true;
    }
}

// Lines whose widget is gone or no longer listed: at the end, never dropped.
void AppendLeftOver(std::string& Out, const std::vector<TAnchoredLines>* AList, const std::string& APrefix,
                    const std::vector<bool>& AWritten)
{
    if (!AList) return;
    for (std::size_t I = 0; I < AList->size(); ++I)
        if (!AWritten[I])
            for (const std::string& L : (*AList)[I].Lines) Out += APrefix + L + "\n";
}

TLMXWidgetProperty* FormProperty(const std::string& AName)
{
    TLMXWidgetClass* C = FormWidgetClass();
    for (int I = 0; C && I < C->PropertyCount(); ++I)
        if (lmx::SameTextAscii(C->GetProperty(I)->Name, AName)) return C->GetProperty(I);
    return nullptr;
}

} // namespace

std::string BuildHeadBlock(const TFormDesigner& ADesigner)
{
    const std::vector<TAnchoredLines>* Kept = Anchored(ADesigner, true);
    std::vector<bool> Written(Kept ? Kept->size() : 0, false);
    const std::string Indent = IndentText(2);
    std::string R;
    AppendAnchored(R, Kept, nullptr, "", Written);
    for (const auto& Rec : ADesigner.Widgets) {
        const TzvlWidget* W = Rec->Widget.Get();
        if (!W) continue;
        R += Indent + W->Name() + ": " + ClassNameOf(*W) + ";\n";
        AppendAnchored(R, Kept, W, "", Written);
    }
    AppendLeftOver(R, Kept, "", Written);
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

    const std::vector<TAnchoredLines>* Trailing = Anchored(ADesigner, false);
    std::vector<bool> Written(Trailing ? Trailing->size() : 0, false);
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
        AppendAnchored(R, Trailing, W, I1, Written);
        R += "\n";
    }
    // A reference to a widget written nowhere still keeps its line.
    for (const TDeferredLine& L : Deferred) R += I1 + Trim(L.Text) + "\n";
    AppendLeftOver(R, Trailing, I1, Written);
    return R;
}

void MarkUnedited(TSourceFormDesigner& ADesigner)
{
    ADesigner.AsRead.WrittenHead = BuildHeadBlock(ADesigner);
    ADesigner.AsRead.WrittenBody = BuildBodyBlock(ADesigner);
    ADesigner.AsRead.Known = true;
}

namespace {

// A block's contents as read, laid out as the text of a new form's block:
// without the line break after the begin marker and the indentation before
// the end marker, in the new file's line feeds. False when the contents are
// not laid out on lines of their own.
bool AsNewBlockText(const std::string& AContent, std::string& AText)
{
    std::size_t From = 0;
    if (AContent.compare(0, 2, "\r\n") == 0) From = 2;
    else if (AContent.compare(0, 1, "\n") == 0) From = 1;
    else return false;
    std::size_t To = AContent.find_last_not_of(" \t");
    To = To == std::string::npos || To < From ? From : To + 1;
    if (To > From && AContent[To - 1] != '\n') return false;
    AText.clear();
    for (std::size_t I = From; I < To; ++I)
        if (!(AContent[I] == '\r' && I + 1 < To && AContent[I + 1] == '\n')) AText += AContent[I];
    return true;
}

} // namespace

void PutFormDesign(TLMXFile& AModel, const TFormDesigner& ADesigner)
{
    if (!ADesigner.Form) return;
    const std::string Name = ADesigner.Form->Name();
    std::string Head = BuildHeadBlock(ADesigner);
    std::string Body = BuildBodyBlock(ADesigner);
    const auto* S = dynamic_cast<const TSourceFormDesigner*>(&ADesigner);
    const bool Known = S && S->AsRead.Known;
    const bool HeadAsRead = Known && Head == S->AsRead.WrittenHead;
    const bool BodyAsRead = Known && Body == S->AsRead.WrittenBody;
    // A file without blocks of this form (a new file) gets an unedited half
    // as it was read too.
    std::string Text;
    if (HeadAsRead && AsNewBlockText(S->AsRead.Head, Text)) Head = Text;
    if (BodyAsRead && AsNewBlockText(S->AsRead.Body, Text)) Body = Text;
    AModel.PutFormBlocks(Name, Head, Body);
    if (HeadAsRead) AModel.RestoreFormBlock(Name, false, S->AsRead.Head);
    if (BodyAsRead) AModel.RestoreFormBlock(Name, true, S->AsRead.Body);
}

void MoveToNewFile(TSourceFormDesigner& ADesigner)
{
    std::string Text;
    if (AsNewBlockText(ADesigner.AsRead.Head, Text)) ADesigner.AsRead.Head = "\n" + Text + IndentText(2);
    if (AsNewBlockText(ADesigner.AsRead.Body, Text)) ADesigner.AsRead.Body = "\n" + Text + IndentText(1);
}
