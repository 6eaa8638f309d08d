#include "window/ToolTipTools.h"

const std::array<ToolTipTool, kToolTipToolCount>& MainWindowToolTips()
{
    static const std::array<ToolTipTool, kToolTipToolCount> tools = {{
        {57670, 198}, // about
        {1014, 183},  // configuration
        {1013, 182},  // delete
        {1045, 195},  // close
        {1017, 186},  // faster
        {1022, 190},  // rotate
        {1025, 193},  // G-sensor curve on/off
        {1023, 191},  // KML
        {1026, 194},  // unlock
        {1021, 189},  // auto play next
        {1024, 192},  // map on/off
        {4, 196},     // maximise
        {1044, 197},  // minimise
        {1001, 179},  // open
        {1015, 134},  // play/pause
        {1005, 181},  // save as
        {1018, 184},  // slower
        {1006, 180},  // snapshot
        {1016, 185},  // stop
        {1046, 188},  // sound on/off
        {1019, 187},  // volume slider
        {kSpeedReadoutControlId, 199},
        {1052, 137},  // small window
        {1059, 138},  // medium window
        {1060, 139},  // large window
    }};
    return tools;
}
