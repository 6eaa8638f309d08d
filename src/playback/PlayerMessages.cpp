/*
 * Translates player messages into numbered window messages and back. Both directions search the
 * same route table, by side and kind on the way out and by number on the way in, so they agree on
 * what a number means. The generation travels beside the value, and whatever has no route gives an
 * empty result.
 */
#include "playback/PlayerMessages.h"

#include "playback/MessageNumbers.h"

namespace {

using Kind = PlayerEvent::Kind;

struct Route {
    PlayerSide side;
    Kind kind;
    unsigned number;
};

// The way back takes the first row with a matching number, so a number used in two rows would come
// back with the wrong side or kind.
constexpr Route kRoutes[] = {
    {PlayerSide::Front, Kind::TimeChanged, UM_PLAYER_TIME},
    {PlayerSide::Front, Kind::StateChanged, UM_PLAYER_STATE},
    {PlayerSide::Front, Kind::EndReached, UM_PLAYER_END},
    {PlayerSide::Front, Kind::Error, UM_PLAYER_ERROR},
    {PlayerSide::Rear, Kind::TimeChanged, UM_REAR_PLAYER_TIME},
    {PlayerSide::Rear, Kind::StateChanged, UM_REAR_PLAYER_STATE},
    {PlayerSide::Rear, Kind::EndReached, UM_REAR_PLAYER_END},
};

} // namespace

std::optional<PlayerWindowMessage> ToWindowMessage(const PlayerMessage& message)
{
    for (const Route& route : kRoutes) {
        if (route.side != message.side || route.kind != message.event.kind)
            continue;
        std::uintptr_t wParam = 1;
        // Only 32 bits travel: a time of 4294967301 ms arrives as 5.
        if (route.kind == Kind::TimeChanged)
            wParam = static_cast<std::uint32_t>(message.event.timeMs);
        else if (route.kind == Kind::StateChanged)
            wParam = static_cast<std::uintptr_t>(message.event.state);
        return PlayerWindowMessage{route.number, wParam, message.generation};
    }
    return std::nullopt;
}

std::optional<PlayerMessage> PlayerMessageOf(unsigned number, std::uintptr_t wParam,
                                             std::uint64_t generation)
{
    for (const Route& route : kRoutes) {
        if (route.number != number)
            continue;
        PlayerMessage message;
        message.side = route.side;
        message.generation = static_cast<std::uint32_t>(generation);
        switch (route.kind) {
        case Kind::TimeChanged:
            message.event = PlayerEvent::Time(static_cast<std::uint32_t>(wParam));
            break;
        case Kind::StateChanged:
            // Tested before the cast and with Error as the highest state: a state added after
            // Error would be refused here.
            if (wParam > static_cast<std::uintptr_t>(VideoPlayerState::Error))
                return std::nullopt;
            message.event = PlayerEvent::State(static_cast<VideoPlayerState>(wParam));
            break;
        case Kind::EndReached:
            message.event = PlayerEvent::EndReached();
            break;
        case Kind::Error:
            message.event = PlayerEvent::Error();
            break;
        }
        return message;
    }
    return std::nullopt;
}
