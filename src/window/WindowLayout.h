#pragma once

#include "window/PixelGeometry.h"

#include <optional>

// The recording's figures panel: lines of this height inside a margin of kFiguresPanelMargin above
// and below; seven lines in one column, or in two columns of four where the column is this wide.
inline constexpr int kFiguresLineHeight = 13;
inline constexpr int kFiguresPanelMargin = 3;
inline constexpr int kFiguresTwoColumnsWidth = 460;

// What the main window's layout depends on besides the client size. The three splitter values
// are the user's wishes; the layout clamps them to the window.
struct LayoutState {
    int curveHeight = 71;       // the G-sensor curve's height (44 dialog units)
    bool mapEnabled = true;
    bool gsensorEnabled = true;
    // The map and file list column as a share of the client width, once the user has dragged the
    // panel splitter; until then the column is 240 pixels wide, or 30 % of a wider window.
    std::optional<double> rightPanelShare;
    int mapHeight = 240;
    int groupListHeight = 120;
    PixelRect mapSplitterRect;  // the last map splitter; kept while the map is off
    bool fullView = false;
    PixelRect monitorInClient;  // the window's monitor in client coordinates (full view)
    // The rear video on the left and the front video on the right.
    bool videosSwapped = false;
};

// Every rectangle of the main window in client pixels. In the full view only the two video
// backgrounds are set (both cover the monitor) and the caller moves nothing else; the splitter
// rectangles are then empty, except the map splitter carried over from the state.
struct MainWindowLayout {
    bool fullView = false;

    PixelRect closeButton;
    PixelRect maximizeButton;
    PixelRect minimizeButton;
    PixelRect aboutButton;
    PixelRect smallButton;
    PixelRect mediumButton;
    PixelRect largeButton;

    // With the map off the map view is parked at (L, 0) with height 0 and mapShown is false.
    PixelRect mapView;
    bool mapShown = false;
    PixelRect fileList;
    // The current recording's figures, right above the file list (under the map splitter).
    PixelRect figuresPanel;
    PixelRect mapSplitterRect;
    PixelRect groupSplitterRect;
    PixelRect panelSplitterRect;

    PixelRect frontBackground;
    PixelRect rearBackground;
    PixelRect positionSlider;
    PixelRect recordingBar;     // the whole recording, right under the slider
    // With the curve off the curve is not moved (it is hidden): curveShown is false.
    PixelRect gsensorCurve;
    bool curveShown = false;
    PixelRect groupList;
    PixelRect progressPanel;

    PixelRect openButton;
    PixelRect snapshotButton;
    PixelRect saveAsButton;
    PixelRect deleteButton;
    PixelRect configButton;

    PixelRect slowerButton;
    PixelRect stopButton;
    PixelRect playButton;
    PixelRect fasterButton;
    PixelRect soundButton;
    PixelRect volumeSlider;
    PixelRect previousEventButton;
    PixelRect nextEventButton;

    PixelRect loopButton;
    PixelRect kmlButton;
    PixelRect mapButton;
    PixelRect gsensorButton;
    PixelRect unlockButton;

    // The top band, left to right: logo, painted title, GPS lamp, compass and speed read-out at
    // their template places, the size and caption buttons at the right edge. Where the right
    // edge comes close, the read-out, then the compass and the lamp, give way to the left so
    // that nothing overlaps (title is the band the painted title, halo included, may cover).
    PixelRect logo;
    PixelRect title;
    PixelRect gpsIndicator;
    PixelRect compass;
    PixelRect speedReadout;
    // Controls at their template places, whatever the window size.
    PixelRect sparePicture;
    PixelRect rotateButton;  // hidden and disabled; shown only after a full view
};

// The layout for a client area of width x height. Pure. A rectangle that the formulas would
// turn inside out (a very wide right column leaves the videos no room) comes back empty, with its
// right at its left and its bottom at its top.
MainWindowLayout ComputeLayout(int width, int height, const LayoutState& state);
