// zvl_messages: the toolkit message and the one process-wide queue. 2048
// entries are made once and only move between a free list and a used list,
// so posting and delivering never allocate.
#pragma once

#include "zvl_keys.h"
#include "zvl_rect.h"

#include <cstdint>
#include <string>
#include <string_view>

class TObject;

constexpr std::int32_t ZVL_MSG_PAINT = 1;
constexpr std::int32_t ZVL_MSG_ACTIVATE = 2;
constexpr std::int32_t ZVL_MSG_DEACTIVATE = 3;
constexpr std::int32_t ZVL_MSG_KEYPRESS = 4;
constexpr std::int32_t ZVL_MSG_KEYRELEASE = 5;
constexpr std::int32_t ZVL_MSG_KEYCHAR = 6;
constexpr std::int32_t ZVL_MSG_MOUSEDOWN = 7;
constexpr std::int32_t ZVL_MSG_MOUSEUP = 8;
constexpr std::int32_t ZVL_MSG_MOUSEMOVE = 9;
constexpr std::int32_t ZVL_MSG_DOUBLECLICK = 10;
constexpr std::int32_t ZVL_MSG_MOUSEENTER = 11;
constexpr std::int32_t ZVL_MSG_MOUSEEXIT = 12;
constexpr std::int32_t ZVL_MSG_CLOSE = 13;
constexpr std::int32_t ZVL_MSG_SCROLL = 14;
constexpr std::int32_t ZVL_MSG_RESIZE = 15;
constexpr std::int32_t ZVL_MSG_MOVE = 16;
constexpr std::int32_t ZVL_MSG_HINT = 18;
constexpr std::int32_t ZVL_MSG_RELEASE = 19;
constexpr std::int32_t ZVL_MSG_DRAGENTER = 20;
constexpr std::int32_t ZVL_MSG_DRAGLEAVE = 21;
constexpr std::int32_t ZVL_MSG_HSCROLL = 22;
// Delivery frees the target instead of dispatching.
constexpr std::int32_t ZVL_MSG_DESTROY = 2147483647;

constexpr int ZVL_MESSAGE_QUEUE_SIZE = 2048;

// One UTF-8 character of at most 4 bytes with its length, as a key message
// carries it.
struct TzvlMsgChar {
    char Bytes[4];
    std::uint8_t Len;
    std::string Text() const { return std::string(Bytes, Len > 4 ? 4 : Len); }
    void Assign(std::string_view S);
};

struct TzvlMsgMouse {
    std::int32_t X;
    std::int32_t Y;
    std::uint16_t Buttons;  // button number for press/release; held-button mask for moves
    TShiftState ShiftState;
    std::int32_t Delta;     // wheel messages only
};

struct TzvlMsgKeyboard {
    TzvlKeyCode KeyCode;
    TzvlMsgChar KeyChar;
    TShiftState ShiftState;
};

struct TzvlMsgHint {
    std::int32_t Mode;  // 0 stop the hint timer, 1 start it, 2 report the position
    std::int32_t X;
    std::int32_t Y;
};

union TzvlMsgParams {
    TzvlMsgParams() : Raw{} {}
    TzvlMsgMouse Mouse;
    TzvlMsgKeyboard Keyboard;
    TzvlRect Rect;
    TzvlMsgHint Hint;
    std::uint8_t Raw[32];
};
static_assert(sizeof(TzvlMsgParams) == 32, "the parameter block is 32 bytes");

struct TzvlMessage {
    std::int32_t Code = 0;
    TObject* Sender = nullptr;
    TObject* Target = nullptr;
    TzvlMsgParams Params;
    bool Consumed = false;
};

// Makes the 2048 entries (once; later calls do nothing). Posting makes them
// on first use too.
void InitMessageQueue();
// Frees the entries; the application's destructor calls it last.
void DoneMessageQueue();

// Posts a copy; a nil target does nothing. A full queue raises
// EZorvelException "THE Zorvel MESSAGE QUEUE IS FULL." and loses the message.
void QueueMessage(TObject* Sender, TObject* Target, std::int32_t Code, const TzvlMsgParams& Params);
// Without parameters: for codes whose handlers read none.
void QueueMessage(TObject* Sender, TObject* Target, std::int32_t Code);
// Delivers at once, with zero parameters.
void SendMessage(TObject* Sender, TObject* Target, std::int32_t Code);
void SendMessage(TObject* Sender, TObject* Target, std::int32_t Code, const TzvlMsgParams& Params);
void DeliverMessage(TzvlMessage& Msg);
// Drains the queue, those posted meanwhile included.
void DeliverMessages();

namespace zvl {
// The application's critical section; guards only the queue's list moves.
void QueueLock();
void QueueUnlock();
// Number of messages waiting (for tests and diagnostics).
int QueuedMessageCount();
} // namespace zvl
