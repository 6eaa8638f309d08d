#pragma once

#include "playback/MessageNumbers.h"

#include <QEvent>
#include <cstdint>

class QObject;

// A private window message (UM_*) as a Qt event: the number and wParam (lParam is always 0).
// The receiver (the main window) handles it in its event() override:
//
//     if (event->type() == CPrivateMessageEvent::Type()) {
//         auto* message = static_cast<CPrivateMessageEvent*>(event);
//         ... message->Message(), message->WParam() ...
//     }
//
// A sent message is delivered at once, on the calling (user-interface) thread; a posted one is
// queued and delivered by the receiver's event loop, so libVLC's threads may post.
class CPrivateMessageEvent : public QEvent {
public:
    // generation: the player media a player's message belongs to (0 for other messages), so
    // that the receiver can drop the messages of a media it has since stopped or replaced.
    CPrivateMessageEvent(unsigned message, uintptr_t wParam, uint64_t generation = 0);

    // The event type, registered once per process.
    static QEvent::Type Type();

    unsigned Message() const { return message_; }
    uintptr_t WParam() const { return wParam_; }
    uint64_t Generation() const { return generation_; }

private:
    unsigned message_;
    uintptr_t wParam_;
    uint64_t generation_;
};

// Delivers the message to target now; returns whether the target accepted it. Nothing happens
// without a target.
bool SendPrivateMessage(QObject* target, unsigned message, uintptr_t wParam = 0);

// Queues the message for target's thread; safe from any thread.
void PostPrivateMessage(QObject* target, unsigned message, uintptr_t wParam = 0,
                        uint64_t generation = 0);
