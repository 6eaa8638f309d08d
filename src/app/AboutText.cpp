/*
 * Returns the about information as one plain English text with the version filled in; its key list
 * is written out by hand and does not draw on the key table of CAboutDialog, so a changed key has
 * to be edited in both.
 */
#include "app/AboutText.h"

#include "app/ViewerVersion.h"

std::string AboutText()
{
    // Starting from a std::string makes each + a string append.
    return std::string("Velmor PC Viewer ") + kViewerVersion +
           "\n"
           "Plays the clips of a dash camera's memory card with their route, speed, compass and\n"
           "G-sensor curves.\n"
           "\n"
           "Licence: GNU General Public License, version 3 or later; no warranty.\n"
           "Map data: (c) OpenStreetMap contributors, under the Open Database Licence; map\n"
           "drawing with Leaflet. Video with libVLC; windows with Qt.\n"
           "\n"
           "Keys:\n"
           "  Space          play / pause\n"
           "  Left, Right    seek 5 seconds back, forward\n"
           "  +, -           faster, slower\n"
           "  M              sound on / off\n"
           "  F or F11       full view of the chosen video; Esc leaves it\n"
           "  Ctrl+O         open a card, folder or clip\n"
           "  Ctrl+Q         close\n"
           "  Enter          on a list row: play it\n"
           "Drop a folder or a clip on the window to open it.\n";
}
