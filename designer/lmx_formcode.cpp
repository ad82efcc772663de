// lmx_formcode: anchored lines and the places of kept lines.
#include "lmx_formcode.h"

std::vector<std::string>& TSourceFormDesigner::LinesAfter(std::vector<TAnchoredLines>& AList, TzvlWidget* AWidget)
{
    // Lines come after the widget read last: the search starts there.
    for (auto It = AList.rbegin(); It != AList.rend(); ++It)
        if (It->Anchored == (AWidget != nullptr) && It->After.Get() == AWidget) return It->Lines;
    AList.push_back(TAnchoredLines{});
    AList.back().After = AWidget;
    AList.back().Anchored = AWidget != nullptr;
    return AList.back().Lines;
}

namespace lmx {

void AddFormLine(TFormDesigner& ADesigner, const std::string& ALine)
{
    ADesigner.FormUnknownLines += ALine + "\n";
    ADesigner.FormUnknownPlaces.push_back(TLinePlace{ALine, "", 0, TLinePlace::Before});
}

std::vector<TLinePlace> PlaceLines(const std::vector<std::string>& ALines, const std::vector<TLinePlace>& AAsRead)
{
    std::vector<TLinePlace> R(ALines.size());
    std::vector<bool> Known(ALines.size(), false);
    std::size_t Next = 0;
    for (std::size_t I = 0; I < ALines.size(); ++I) {
        std::size_t J = Next;
        while (J < AAsRead.size() && AAsRead[J].Text != ALines[I]) ++J;
        if (J == AAsRead.size()) continue;
        R[I] = AAsRead[J];
        Known[I] = true;
        Next = J + 1;
    }
    // Lines before the first known one stand before it; every other new
    // line follows the one before it.
    std::size_t First = 0;
    while (First < R.size() && !Known[First]) ++First;
    for (std::size_t I = 0; I < R.size(); ++I) {
        if (Known[I]) continue;
        if (I < First) {
            if (First < R.size()) {
                R[I] = R[First];
                if (R[I].Where == TLinePlace::SameLine) R[I].Where = TLinePlace::Before;
            }
        } else {
            R[I] = R[I - 1];
            if (R[I].Where == TLinePlace::SameLine) R[I].Where = TLinePlace::After;
        }
        R[I].Text = ALines[I];
    }
    return R;
}

} // namespace lmx
