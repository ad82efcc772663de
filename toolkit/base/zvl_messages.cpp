/*
 * Queues toolkit messages for later delivery or hands them straight to their target. Entries
 * circulate between two linked lists: posting takes one from the head of the free list and appends
 * it to the used list, and draining copies the oldest out and gives its entry back. One recursive
 * lock covers these moves, and draining releases it before a handler runs, so handlers may post
 * again. Posting creates the queue on first use, which also registers the hook that blanks the
 * messages of dying components.
 */
#include "zvl_messages.h"

#include "rtl_exceptions.h"
#include "rtl_object.h"

#include <cstring>
#include <mutex>
#include <vector>

void TzvlMsgChar::Assign(std::string_view S)
{
    Len = static_cast<std::uint8_t>(S.size() > 4 ? 4 : S.size());
    std::memset(Bytes, 0, sizeof Bytes);
    std::memcpy(Bytes, S.data(), Len);
}

namespace {

struct TMessageListElement {
    TMessageListElement* Next = nullptr;
    TMessageListElement* Prev = nullptr;
    TzvlMessage Msg;
};

struct TList {
    TMessageListElement* Head = nullptr;
    TMessageListElement* Tail = nullptr;

    TMessageListElement* TakeHead()
    {
        TMessageListElement* E = Head;
        if (!E) return nullptr;
        Head = E->Next;
        if (Head) Head->Prev = nullptr;
        else Tail = nullptr;
        E->Next = E->Prev = nullptr;
        return E;
    }
    void Append(TMessageListElement* E)
    {
        E->Prev = Tail;
        E->Next = nullptr;
        if (Tail) Tail->Next = E;
        else Head = E;
        Tail = E;
    }
};

// Never destroyed: components freed during exit still purge the queue.
std::recursive_mutex& Lock()
{
    static auto* M = new std::recursive_mutex;
    return *M;
}

// Entries owns the storage and the lists only link addresses inside it, so the vector must not be
// resized while the queue exists. UsedCount changes together with UsedList.
std::vector<TMessageListElement>* Entries = nullptr;
TList FreeList, UsedList;
int UsedCount = 0;

struct TLockGuard {
    TLockGuard() { zvl::QueueLock(); }
    ~TLockGuard() { zvl::QueueUnlock(); }
};

// A dying object is neither delivered to nor read as a sender: its queued
// messages are turned into no-ops (nil target) that draining skips.
void ForgetInQueue(TComponent* Dying)
{
    TLockGuard G;
    // Blanked entries stay linked and still count in UsedCount until DeliverMessages reaches them.
    for (TMessageListElement* E = UsedList.Head; E; E = E->Next) {
        if (E->Msg.Target == Dying || E->Msg.Sender == Dying) {
            E->Msg.Target = nullptr;
            E->Msg.Sender = nullptr;
        }
    }
}

// The caller holds the lock and fills in Params before letting go of it, because a recycled entry
// still carries those of its previous message. Returns nullptr when the free list is empty.
TMessageListElement* Post(TObject* Sender, TObject* Target, std::int32_t Code)
{
    InitMessageQueue();
    TMessageListElement* E = FreeList.TakeHead();
    if (!E) return nullptr;
    UsedList.Append(E);
    ++UsedCount;
    E->Msg.Code = Code;
    E->Msg.Sender = Sender;
    E->Msg.Target = Target;
    E->Msg.Consumed = false;
    return E;
}

[[noreturn]] void QueueFull() { throw EZorvelException("THE Zorvel MESSAGE QUEUE IS FULL."); }

} // namespace

void zvl::QueueLock() { Lock().lock(); }
void zvl::QueueUnlock() { Lock().unlock(); }
int zvl::QueuedMessageCount() { return UsedCount; }

void InitMessageQueue()
{
    if (Entries) return;
    Entries = new std::vector<TMessageListElement>(ZVL_MESSAGE_QUEUE_SIZE);
    for (TMessageListElement& E : *Entries) FreeList.Append(&E);
    zvl::AddForgetHook(ForgetInQueue);
}

void DoneMessageQueue()
{
    TLockGuard G;
    delete Entries;
    Entries = nullptr;
    // The lists point into the vector just deleted, so they are emptied with it; ForgetInQueue
    // then finds nothing to walk.
    FreeList = TList{};
    UsedList = TList{};
    UsedCount = 0;
}

void QueueMessage(TObject* Sender, TObject* Target, std::int32_t Code, const TzvlMsgParams& Params)
{
    if (!Target) return;
    {
        TLockGuard G;
        TMessageListElement* E = Post(Sender, Target, Code);
        if (E) {
            E->Msg.Params = Params;
            return;
        }
    }
    QueueFull();
}

void QueueMessage(TObject* Sender, TObject* Target, std::int32_t Code)
{
    // Handlers of these codes read no parameters; zeroed all the same.
    QueueMessage(Sender, Target, Code, TzvlMsgParams());
}

void SendMessage(TObject* Sender, TObject* Target, std::int32_t Code)
{
    SendMessage(Sender, Target, Code, TzvlMsgParams());
}

void SendMessage(TObject* Sender, TObject* Target, std::int32_t Code, const TzvlMsgParams& Params)
{
    if (!Target) return;
    // Built on the stack and delivered directly, so it overtakes messages already waiting and does
    // not depend on a free entry.
    TzvlMessage Msg;
    Msg.Code = Code;
    Msg.Sender = Sender;
    Msg.Target = Target;
    Msg.Params = Params;
    Msg.Consumed = false;
    DeliverMessage(Msg);
}

void DeliverMessage(TzvlMessage& Msg)
{
    if (!Msg.Target) return;
    if (Msg.Code == ZVL_MSG_DESTROY) {
        Free(Msg.Target);
        return;
    }
    Msg.Target->Dispatch(Msg);
}

void DeliverMessages()
{
    for (;;) {
        TzvlMessage Msg;
        {
            TLockGuard G;
            TMessageListElement* E = UsedList.Head;
            if (!E) return;
            // Copied before the entry returns to the free list, since a later post may overwrite
            // it once the lock is released.
            Msg = E->Msg;
            FreeList.Append(UsedList.TakeHead());
            --UsedCount;
        }
        // A message whose target died while queued is dropped here.
        if (Msg.Target) DeliverMessage(Msg);
    }
}
