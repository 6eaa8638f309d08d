#pragma once

#include "playback/IVideoPlayer.h"

#include <cstdint>
#include <optional>

// Which of the two players an event comes from.
enum class PlayerSide { Front, Rear };

// A player event on its way from the player's thread to the user-interface thread, stamped
// with the generation of the media it belongs to (CPlaybackControl drops those of a media it
// has since stopped or replaced).
struct PlayerMessage {
    PlayerSide side = PlayerSide::Front;
    PlayerEvent event;
    std::uint32_t generation = 0;
};

// The private window message (MessageNumbers.h) a player message travels as: UM_PLAYER_TIME
// (wParam: the low 32 bits of the time in ms), UM_PLAYER_STATE (wParam: the VideoPlayerState),
// UM_PLAYER_END and UM_PLAYER_ERROR (wParam 1) from the front player; UM_REAR_PLAYER_TIME,
// UM_REAR_PLAYER_STATE and UM_REAR_PLAYER_END from the rear one. The generation rides along.
struct PlayerWindowMessage {
    unsigned number = 0;
    std::uintptr_t wParam = 0;
    std::uint32_t generation = 0;
};

// The window message of a player message; nothing for a rear player's error, which has no
// message.
std::optional<PlayerWindowMessage> ToWindowMessage(const PlayerMessage& message);

// The player message a window message carries; nothing for a message that is not a player's
// (or a state number that is not a VideoPlayerState).
std::optional<PlayerMessage> PlayerMessageOf(unsigned number, std::uintptr_t wParam,
                                             std::uint64_t generation);
