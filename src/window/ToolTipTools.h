#pragma once

#include <array>

// The main window's controls that carry a tooltip, in registration order: each control's id and
// the string id of its label.
struct ToolTipTool {
    int controlId;
    int stringId;
};

inline constexpr int kToolTipToolCount = 25;
// The speed read-out ignores the mouse: its tooltip belongs to the window, found by position.
inline constexpr int kSpeedReadoutControlId = 1056;
// The check mark every tooltip shows beside its label.
inline constexpr int kToolTipIconBitmap = 161;

const std::array<ToolTipTool, kToolTipToolCount>& MainWindowToolTips();
