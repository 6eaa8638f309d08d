#pragma once

// The numbers of the main window's private messages. A posted message travels as a Qt event
// (widgets/PrivateMessageEvent) carrying the number and wParam, safe from libVLC's threads; a
// sent message is a direct call on the user-interface thread. lParam is always 0.
enum MessageNumber : unsigned {
    UM_PLAYER_ERROR = 0xC01,
    UM_LANGUAGE_CHANGED = 0xC02,
    UM_VIDEO_DBLCLK = 0xC04,
    UM_PLAYER_STATE = 0xC06,
    UM_PLAYER_TIME = 0xC07,
    UM_PLAYER_END = 0xC08,
    UM_GROUP_ACTIVATE = 0xC09,
    UM_FILE_ACTIVATE = 0xC0A,
    UM_MAP_PROVIDER_CHANGED = 0xC0B,
    UM_VOLUME_CHANGED = 0xC0C,
    UM_SEEK = 0xC0D,
    UM_REAR_PLAYER_END = 0xC0E,
    // The rear player's state (wParam: its VideoPlayerState), for the rewind-and-hold.
    UM_REAR_PLAYER_STATE = 0xC0F,
    // The rear player's time (wParam: milliseconds), for the rewind-and-hold.
    UM_REAR_PLAYER_TIME = 0xC10,
};
