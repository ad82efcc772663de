/*
 * Starts the back end after construction and guards a text fetch against its requester being freed
 * meanwhile.
 */
#include "zvl_base_clipboard.h"

void TzvlClipboardBase::AfterConstruction()
{
    Base::AfterConstruction();
    NativeInit();
}

bool TzvlClipboardBase::TextFor(TComponent* ARequester, std::string& AText)
{
    TComponentRef<TComponent> Alive(ARequester);
    std::string T = NativeGetText();
    // A null requester was never tracked, so it does not count as freed.
    if (ARequester && !Alive) return false;
    AText = std::move(T);
    return true;
}
