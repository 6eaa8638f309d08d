#pragma once

#include "window/PixelGeometry.h"

// What the main window's layout depends on besides the client size. The three splitter values
// are the user's wishes; the layout clamps them to the window.
struct LayoutState {
    int curveHeight = 71;       // the G-sensor curve's height (44 dialog units)
    bool mapEnabled = true;
    bool gsensorEnabled = true;
    int rightPanelWidth = 240;  // map and file list column
    int mapHeight = 240;
    int groupListHeight = 120;
    PixelRect mapSplitterRect;  // the last map splitter; kept while the map is off
    bool fullView = false;
    PixelRect monitorInClient;  // the window's monitor in client coordinates (full view)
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
    PixelRect mapSplitterRect;
    PixelRect groupSplitterRect;
    PixelRect panelSplitterRect;

    PixelRect frontBackground;
    PixelRect rearBackground;
    PixelRect positionSlider;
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

    PixelRect loopButton;
    PixelRect kmlButton;
    PixelRect mapButton;
    PixelRect gsensorButton;
    PixelRect unlockButton;

    // Controls at their template places, whatever the window size.
    PixelRect gpsIndicator;
    PixelRect logo;
    PixelRect compass;
    PixelRect speedReadout;
    PixelRect sparePicture;
    PixelRect rotateButton;  // hidden and disabled; shown only after a full view
};

// The layout for a client area of width x height. Pure. A rectangle that the formulas would
// turn inside out (a very wide right column leaves the videos no room) comes back empty, with its
// right at its left and its bottom at its top.
MainWindowLayout ComputeLayout(int width, int height, const LayoutState& state);
