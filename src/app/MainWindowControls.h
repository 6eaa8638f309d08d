#pragma once

class CGdipButton;
class CGSensorCtrl;
class CMySliderControl;
class CPngCompassStatic;
class CPngStatic;
class CQorFileListCtrl;
class CQorGroupListCtrl;
class CSpeedLabelStatic;
class CStatusBoardStatic;
class CVideoSlider;
class CVideoStatic;
class CVideoStaticBg;
class QWidget;

// The child controls of the main window, by role (their control ids in the comments).
struct MainWindowControls {
    CVideoStatic* frontVideo = nullptr; // 1002: made once the window has been shown
    CVideoStatic* rearVideo = nullptr;  // 1011: likewise
    CVideoStaticBg* frontBg = nullptr;  // 1007
    CVideoStaticBg* rearBg = nullptr;   // 1009
    CGSensorCtrl* curve = nullptr;      // 1003
    CVideoSlider* slider = nullptr;     // 1008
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
