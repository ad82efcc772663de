// zvl_modaltest: what happens to a one-use dialog when its modal loop is
// left by an error. No Xlib here, so any test may include it.
#pragma once

#include "zvl_main.h"
#include "zvl_timers.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace dlgtest {

// Raises an error inside the modal loop of the dialog ARun shows, and lets
// the application's handler pass it on, so that it leaves ShowModal; true
// when it came out of ARun.
inline bool RaisesFromModalLoop(const std::function<void()>& ARun)
{
    TzvlApplication* A = zvlApplication();
    const TExceptionEvent Saved = A->OnException;
    A->OnException = [](TObject*, const std::exception&) { throw; };
    auto* T = New<TzvlTimer>(40);
    static const char* const Text = "raised in the modal loop";
    T->OnTimer = [](TObject*) {
        if (zvlApplication()->TopModalForm()) throw std::runtime_error(Text);
    };
    T->SetEnabled(true);
    bool Raised = false;
    try {
        ARun();
    } catch (const std::runtime_error& E) {
        Raised = std::string(E.what()) == Text;
    }
    Free(T);
    A->OnException = Saved;
    return Raised;
}

// How many components of class T the application still owns.
template <class T>
int OwnedByApplication()
{
    int N = 0;
    for (TComponent* C : zvlApplication()->ComponentList()) N += dynamic_cast<T*>(C) != nullptr;
    return N;
}

} // namespace dlgtest
