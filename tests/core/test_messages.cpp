/*
 * Checks the message queue by passing messages through QueueMessage, DeliverMessages and the
 * direct sends to components that append what they receive to the fixture's log. The queue
 * outlives a single test, so the fixture drains it before and after each one. The tests then
 * compare the log, or the number of waiting messages, after a full queue, nested posting, a
 * throwing handler or a freed object. A replaced global operator new counts allocations for the
 * whole program, which lets the last test show that posting and delivering make none.
 */
#include "rtl_exceptions.h"
#include "rtl_object.h"
#include "zvl_messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Counts allocations so the no-allocation promise of the queue can be shown.
static std::atomic<long> Allocations{0};
void* operator new(std::size_t N)
{
    ++Allocations;
    // malloc(0) may return null, which would be taken for lack of memory here, so a request for
    // zero bytes asks for one.
    if (void* P = std::malloc(N ? N : 1)) return P;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Memory from the replaced operator new comes from malloc, so both forms of delete have to hand it
// to free.
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }
#pragma GCC diagnostic pop

namespace {

struct TRecord {
    std::string Who;
    std::int32_t Code;
    std::int32_t X;
};

class TRecorder : public TComponent {
public:
    TRecorder(std::vector<TRecord>* ALog, std::string AName) : TComponent(nullptr), Log(ALog), Who(std::move(AName)) {}
    // Only these three codes are recorded; the rest go to the inherited Dispatch and leave no
    // trace in the log.
    void Dispatch(TzvlMessage& Msg) override
    {
        switch (Msg.Code) {
        case ZVL_MSG_PAINT:
        case ZVL_MSG_MOUSEDOWN:
        case ZVL_MSG_KEYPRESS: MsgRecord(Msg); break;
        default: TComponent::Dispatch(Msg);
        }
    }
    // Logs before calling OnMessage, so a message whose callback throws is still recorded. X is
    // read from the mouse part of the parameters for every code and means something only for
    // messages built with MouseAt.
    virtual void MsgRecord(TzvlMessage& Msg)
    {
        Log->push_back({Who, Msg.Code, Msg.Params.Mouse.X});
        if (OnMessage) OnMessage(Msg);
    }
    // Borrowed from the fixture, which must outlive the recorder.
    std::vector<TRecord>* Log;
    std::string Who;
    std::function<void(TzvlMessage&)> OnMessage;
};

// Handles paint itself and can still reach the inherited handler.
class TPainter : public TRecorder {
public:
    using TRecorder::TRecorder;
    // Adds its own record and then passes the paint on, so one paint message yields two records,
    // "painter" first and the recorder's name second.
    void Dispatch(TzvlMessage& Msg) override
    {
        if (Msg.Code == ZVL_MSG_PAINT) {
            Log->push_back({"painter", Msg.Code, 0});
            Msg.Consumed = true;
            TRecorder::Dispatch(Msg);
            return;
        }
        TRecorder::Dispatch(Msg);
    }
};

TzvlMsgParams MouseAt(std::int32_t X)
{
    TzvlMsgParams P;
    P.Mouse.X = X;
    return P;
}

class MessageQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitMessageQueue();
        DeliverMessages();
    }
    // Log still exists at this point, so messages left behind by a test that stopped early can
    // still be recorded.
    void TearDown() override { DeliverMessages(); }
    std::vector<TRecord> Log;
};

} // namespace

TEST_F(MessageQueue, FullQueueRaisesExactTextAndOneDrainFreesEveryEntry)
{
    auto* T = New<TRecorder>(&Log, "t");
    QueueMessage(nullptr, nullptr, ZVL_MSG_PAINT);  // a nil target takes no entry
    for (int I = 0; I < ZVL_MESSAGE_QUEUE_SIZE; ++I) QueueMessage(nullptr, T, ZVL_MSG_MOUSEDOWN, MouseAt(I));
    try {
        // One message more than the queue holds. Its X of -1 would show up in the log check below
        // if the rejected message had been stored after all.
        QueueMessage(nullptr, T, ZVL_MSG_MOUSEDOWN, MouseAt(-1));
        FAIL() << "no exception";
    } catch (const EZorvelException& E) {
        EXPECT_STREQ(E.what(), "THE Zorvel MESSAGE QUEUE IS FULL.");
    }
    DeliverMessages();
    ASSERT_EQ(Log.size(), std::size_t(ZVL_MESSAGE_QUEUE_SIZE));
    for (int I = 0; I < ZVL_MESSAGE_QUEUE_SIZE; ++I) ASSERT_EQ(Log[std::size_t(I)].X, I);
    // Filling the queue to its limit again without an exception shows that the single drain
    // released every entry.
    for (int I = 0; I < ZVL_MESSAGE_QUEUE_SIZE; ++I) QueueMessage(nullptr, T, ZVL_MSG_PAINT);
    EXPECT_EQ(zvl::QueuedMessageCount(), ZVL_MESSAGE_QUEUE_SIZE);
    DeliverMessages();
    Free(T);
}

TEST_F(MessageQueue, MessagesPostedDuringDeliveryComeAfterThoseQueuedBefore)
{
    auto* A = New<TRecorder>(&Log, "a");
    auto* D = New<TRecorder>(&Log, "d");
    A->OnMessage = [&](TzvlMessage& M) {
        // The condition keeps the test finite: A also receives message 2, and without the check it
        // would post again on each delivery.
        if (M.Params.Mouse.X == 1) {
            QueueMessage(A, A, ZVL_MSG_MOUSEDOWN, MouseAt(2));
            QueueMessage(A, D, ZVL_MSG_MOUSEDOWN, MouseAt(3));
        }
    };
    QueueMessage(nullptr, A, ZVL_MSG_MOUSEDOWN, MouseAt(1));
    QueueMessage(nullptr, D, ZVL_MSG_MOUSEDOWN, MouseAt(4));
    DeliverMessages();
    std::vector<std::int32_t> Order;
    for (const TRecord& R : Log) Order.push_back(R.X);
    // Message 4 was waiting before A ran, so it precedes 2 and 3. Those two are still delivered by
    // the same DeliverMessages call.
    EXPECT_EQ(Order, (std::vector<std::int32_t>{1, 4, 2, 3}));
    Free(A);
    Free(D);
}

TEST_F(MessageQueue, DispatchReachesNearestHandlerUnknownCodesAreDropped)
{
    auto* P = New<TPainter>(&Log, "rec");
    TzvlMessage M;
    M.Code = ZVL_MSG_PAINT;
    M.Target = P;
    DeliverMessage(M);
    EXPECT_TRUE(M.Consumed);  // visible to the caller of the delivery
    ASSERT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[0].Who, "painter");
    EXPECT_EQ(Log[1].Who, "rec");
    // No class here handles code 99, and the second send has no target. Both must return quietly
    // and leave the log at two records.
    SendMessage(nullptr, P, 99);
    SendMessage(nullptr, nullptr, ZVL_MSG_PAINT);
    EXPECT_EQ(Log.size(), 2u);
    QueueMessage(nullptr, P, ZVL_MSG_PAINT);
    DeliverMessages();
    EXPECT_EQ(Log.size(), 4u);
    Free(P);
}

TEST_F(MessageQueue, DestroyCodeFreesTheTargetWithoutAHandler)
{
    bool Freed = false;
    struct TWatched : TRecorder {
        bool* F;
        TWatched(std::vector<TRecord>* L, bool* AF) : TRecorder(L, "w"), F(AF) {}
        ~TWatched() override { *F = true; }
    };
    auto* W = New<TWatched>(&Log, &Freed);
    // Delivery frees W, so the test must not free it as well. TRecorder has no case for this code,
    // which is why the log stays empty.
    QueueMessage(nullptr, W, ZVL_MSG_DESTROY);
    DeliverMessages();
    EXPECT_TRUE(Freed);
    EXPECT_TRUE(Log.empty());
}

TEST_F(MessageQueue, AHandlerThatThrowsLeavesTheRestQueued)
{
    auto* T = New<TRecorder>(&Log, "t");
    T->OnMessage = [](TzvlMessage& M) {
        if (M.Params.Mouse.X == 1) throw EZorvelException("boom");
    };
    for (int I = 1; I <= 3; ++I) QueueMessage(nullptr, T, ZVL_MSG_MOUSEDOWN, MouseAt(I));
    EXPECT_THROW(DeliverMessages(), EZorvelException);
    // The entry is taken out of the queue before its handler runs: message 1 is gone although it
    // threw, while 2 and 3 wait for the next drain.
    EXPECT_EQ(zvl::QueuedMessageCount(), 2);
    DeliverMessages();
    EXPECT_EQ(Log.size(), 3u);
    Free(T);
}

TEST_F(MessageQueue, DestroyedTargetsAndSendersAreDroppedFromTheQueue)
{
    auto* Keep = New<TRecorder>(&Log, "keep");
    auto* Gone = New<TRecorder>(&Log, "gone");
    QueueMessage(nullptr, Gone, ZVL_MSG_PAINT);
    QueueMessage(Gone, Keep, ZVL_MSG_PAINT);
    QueueMessage(nullptr, Keep, ZVL_MSG_MOUSEDOWN, MouseAt(7));
    // Freed while its messages still wait. The one addressed to Gone and the one sent by it must
    // both vanish, which leaves only the message with X = 7.
    Free(Gone);
    DeliverMessages();
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0].X, 7);
    Free(Keep);
}

TEST_F(MessageQueue, PostingAndDeliveringDoNotAllocate)
{
    auto* T = New<TRecorder>(&Log, "t");
    // The log must not grow while allocations are counted, so its room is reserved before the
    // starting count is read. The recorder's name is a single letter for a similar reason: each
    // record copies it, and a string that short usually needs no heap memory.
    Log.reserve(2 * ZVL_MESSAGE_QUEUE_SIZE);
    long Before = Allocations.load();
    for (int I = 0; I < ZVL_MESSAGE_QUEUE_SIZE; ++I) QueueMessage(nullptr, T, ZVL_MSG_MOUSEDOWN, MouseAt(I));
    DeliverMessages();
    SendMessage(nullptr, T, ZVL_MSG_PAINT);
    EXPECT_EQ(Allocations.load() - Before, 0);
    Free(T);
}
