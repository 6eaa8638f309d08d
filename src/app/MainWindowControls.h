#pragma once

#include <functional>

class CGdipButton;
class CGSensorCtrl;
class CMySliderControl;
class CPngCompassStatic;
class CPngStatic;
class CQorFileListCtrl;
class CQorGroupListCtrl;
class CRecordingBar;
class CRecordingFiguresPanel;
class CSpeedLabelStatic;
class CStatusBoardStatic;
class CVideoSlider;
class CVideoStatic;
class CVideoStaticBg;
class QWidget;
struct MainWindowLayout;

// Control ids of the buttons, as commands know them.
enum ControlId {
    IDC_OPEN = 1001, IDC_SAVE = 1005, IDC_SNAP = 1006, IDC_DEL = 1013, IDC_CONF = 1014,
    IDC_PLAY = 1015, IDC_STOP = 1016, IDC_FAST = 1017, IDC_SLOW = 1018, IDC_LOOP = 1021,
    IDC_FLIP = 1022, IDC_KML = 1023, IDC_MAP = 1024, IDC_GSR = 1025, IDC_LOCK = 1026,
    IDC_MINIMISE = 1044, IDC_CLOSE = 1045, IDC_SOUND = 1046, IDC_SMALL = 1052,
    IDC_MEDIUM = 1059, IDC_LARGE = 1060, IDC_MAXIMISE = 4, IDC_ABOUT = 57670,
    IDC_PREVIOUS_EVENT = 1073, IDC_NEXT_EVENT = 1074,
};

// The child controls of the main window, by role (their control ids in the comments).
struct MainWindowControls {
    CVideoStatic* frontVideo = nullptr; // 1002: made once the window has been shown
    CVideoStatic* rearVideo = nullptr;  // 1011: likewise
    CVideoStaticBg* frontBg = nullptr;  // 1007
    CVideoStaticBg* rearBg = nullptr;   // 1009
    CGSensorCtrl* curve = nullptr;      // 1003
    CVideoSlider* slider = nullptr;     // 1008
    CRecordingBar* recordingBar = nullptr; // 1070: the current recording under the slider
    CRecordingFiguresPanel* figures = nullptr; // 1071: its figures, above the file list
    CMySliderControl* volume = nullptr; // 1019
    CPngStatic* gps = nullptr;          // 1010
    CPngStatic* logo = nullptr;         // 1050
    CPngStatic* spare = nullptr;        // 1064
    CPngCompassStatic* compass = nullptr;  // 1055
    CSpeedLabelStatic* speed = nullptr;    // 1056
    CStatusBoardStatic* board = nullptr;   // 1061
    CGdipButton* play = nullptr;     // 1015
    CGdipButton* stop = nullptr;     // 1016
    CGdipButton* slower = nullptr;   // 1018
    CGdipButton* faster = nullptr;   // 1017
    CGdipButton* open = nullptr;     // 1001
    CGdipButton* snapshot = nullptr; // 1006
    CGdipButton* saveAs = nullptr;   // 1005
    CGdipButton* del = nullptr;      // 1013
    CGdipButton* config = nullptr;   // 1014
    CGdipButton* loop = nullptr;     // 1021
    CGdipButton* rotate = nullptr;   // 1022
    CGdipButton* kml = nullptr;      // 1023
    CGdipButton* map = nullptr;      // 1024
    CGdipButton* gsensor = nullptr;  // 1025
    CGdipButton* unlock = nullptr;   // 1026
    CGdipButton* previousEvent = nullptr; // 1073
    CGdipButton* nextEvent = nullptr;     // 1074
    CGdipButton* sound = nullptr;    // 1046
    CGdipButton* close = nullptr;    // 1045
    CGdipButton* maximise = nullptr; // 4
    CGdipButton* minimise = nullptr; // 1044
    CGdipButton* about = nullptr;    // 57670
    CGdipButton* small = nullptr;    // 1052
    CGdipButton* medium = nullptr;   // 1059
    CGdipButton* large = nullptr;    // 1060
    CQorGroupListCtrl* groupList = nullptr; // 1028
    CQorFileListCtrl* fileList = nullptr;   // 1027
    QWidget* mapPlaceholder = nullptr; // 1004, replaced by the map view
};

// Every control but the two video surfaces, made on window with their ids and sizes; a button's
// click runs onCommand with its id.
MainWindowControls CreateMainWindowControls(QWidget& window, std::function<void(int)> onCommand);
// The pictures of the buttons and pictures (positions come from the layout).
void LoadControlPictures(const MainWindowControls& c);
// Every control but the map view at its rectangle of the layout.
void PlaceControls(const MainWindowControls& c, const MainWindowLayout& layout);
// The controls of the normal view, hidden in the full view (the curve, the map and the videos
// apart). The rotate button has no command: it stays hidden in both views.
void ShowPanelControls(const MainWindowControls& c, bool show);
