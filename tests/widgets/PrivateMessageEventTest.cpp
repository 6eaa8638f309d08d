/*
 * Checks the two ways a private message reaches a widget: sent, it is handled within the call;
 * posted, it waits in the receiver's event queue. A small receiver stores each message with its
 * parameter, so that arrival and timing can be read from one list.
 */
#include "widgets/PrivateMessageEvent.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

class CReceiver : public QObject {
public:
    std::vector<std::pair<unsigned, uintptr_t>> received;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != CPrivateMessageEvent::Type())
            return QObject::event(event);
        const auto* message = static_cast<CPrivateMessageEvent*>(event);
        received.emplace_back(message->Message(), message->WParam());
        return true;
    }
};

TEST(PrivateMessageEvent, ASentMessageArrivesBeforeTheCallReturns)
{
    CReceiver window;
    EXPECT_TRUE(SendPrivateMessage(&window, UM_SEEK));
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0], std::make_pair(unsigned{UM_SEEK}, uintptr_t{0}));
    // A null receiver is reported by the return value.
    EXPECT_FALSE(SendPrivateMessage(nullptr, UM_SEEK));
}

TEST(PrivateMessageEvent, APostedMessageFromAnotherThreadArrivesThroughTheEventLoop)
{
    CReceiver window;
    std::thread player([&] { PostPrivateMessage(&window, UM_PLAYER_TIME, 123456); });
    // Joining first makes sure the message is already queued when the list is checked.
    player.join();
    EXPECT_TRUE(window.received.empty()) << "nothing is delivered on the posting thread";
    QCoreApplication::sendPostedEvents(&window);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0], std::make_pair(unsigned{UM_PLAYER_TIME}, uintptr_t{123456}));
}

} // namespace
