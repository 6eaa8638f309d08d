#include "window/WindowLayout.h"

#include "window/DialogUnits.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The space kept between neighbours in the top band when one gives way to the next.
constexpr int kTopBandGap = 8;
// The right column before a drag of the panel splitter: 240 pixels, or 30 % of a wider window.
constexpr int kRightColumnMinWidth = 240;
constexpr int kRightColumnPercent = 30;
// The painted title's band: from the logo's right edge to past its last letter's halo.
constexpr PixelRect kTitleBand{168, 0, 304, 48};
// The recording bar under the position slider: one pixel below it, 11 high; the videos give up
// the band it needs.
constexpr int kRecordingBarHeight = 11;
constexpr int kRecordingBarBand = 12;

PixelRect Sized(int x, int y, int width, int height)
{
    return PixelRect{x, y, x + width, y + height}.Ordered();
}

// Limits value to low..high; when the bounds cross, the upper one wins.
int ClampUpperWins(int value, int low, int high)
{
    if (value > high)
        return high;
    if (value < low)
        return low;
    return value;
}

// The control at its template place, or further left so that it ends a gap before next.
PixelRect GivingWay(const PixelRect& place, const PixelRect& next)
{
    const int left = std::min(place.left, next.left - kTopBandGap - place.Width());
    return place.Offset(left - place.left, 0);
}

// After PlaceTopBar: the size buttons are where the read-out has to give way.
void PlaceTopBandLeft(MainWindowLayout& out)
{
    out.logo = Sized(13, 4, 154, 65);
    out.title = kTitleBand;
    out.speedReadout = GivingWay(DluRectToPixels(396, 1, 60, 20), out.smallButton);
    out.compass = GivingWay(Sized(DluToPixelX(317), DluToPixelY(5), 32, 32), out.speedReadout);
    out.gpsIndicator = GivingWay(DluRectToPixels(258, 7, 19, 16), out.compass);
}

void PlaceTemplateControls(MainWindowLayout& out)
{
    out.sparePicture = DluRectToPixels(7, 2, 22, 15);
    out.rotateButton = Sized(DluToPixelX(403), DluToPixelY(381), 48, 48);
}

void PlaceTopBar(int w, MainWindowLayout& out)
{
    out.closeButton = Sized(w - 32, 2, 25, 25);
    out.maximizeButton = Sized(w - 59, 2, 25, 25);
    out.minimizeButton = Sized(w - 86, 2, 25, 25);
    out.aboutButton = Sized(w - 113, 2, 25, 25);
    out.largeButton = Sized(w - 159, 11, 16, 16);
    out.mediumButton = Sized(w - 179, 11, 16, 16);
    out.smallButton = Sized(w - 199, 11, 16, 16);
}

int FiguresPanelHeight(int columnWidth)
{
    const int lines = columnWidth >= kFiguresTwoColumnsWidth ? 4 : 7;
    return lines * kFiguresLineHeight + 2 * kFiguresPanelMargin;
}

// The right column (map, figures panel, file list) from x = left to w - 5.
void PlaceRightColumn(int w, int h, int left, int rw, const LayoutState& state,
                      MainWindowLayout& out)
{
    const int ph = FiguresPanelHeight(rw);
    int top = 48;
    if (state.mapEnabled) {
        const int mh = ClampUpperWins(state.mapHeight, 20, h - 127 - ph);
        out.mapView = PixelRect{left, 48, w - 5, 48 + mh}.Ordered();
        out.mapShown = true;
        out.mapSplitterRect = PixelRect{left, 48, w - 5, h - 64}.Ordered();
        top = 53 + mh;
    } else {
        out.mapView = Sized(left, 0, rw, 0);
        out.mapSplitterRect = state.mapSplitterRect;
    }
    out.figuresPanel = PixelRect{left, top, w - 5, std::min(top + ph, h - 64)}.Ordered();
    out.fileList = PixelRect{left, out.figuresPanel.bottom, w - 5, h - 64}.Ordered();
    out.panelSplitterRect = PixelRect{left - 5, 48, left, h - 64}.Ordered();
}

// The left part: videos, slider, curve, group list and progress panel, from x = 5 to right.
void PlaceLeftPart(int h, int left, const LayoutState& state, MainWindowLayout& out)
{
    const int gh = state.gsensorEnabled ? state.curveHeight : 0;
    const int gl = ClampUpperWins(state.groupListHeight, 20, h - 152 - kRecordingBarBand - gh);
    const int half = left / 2 - 5;
    const int right = 2 * half + 5;
    const int vb = h - 99 - kRecordingBarBand - gl - gh;

    out.frontBackground = PixelRect{5, 48, half, vb}.Ordered();
    out.rearBackground = PixelRect{half, 48, right, vb}.Ordered();
    if (state.videosSwapped)
        std::swap(out.frontBackground, out.rearBackground);
    out.positionSlider = Sized(5, vb, right - 5, 20);
    out.recordingBar = Sized(5, vb + 21, right - 5, kRecordingBarHeight);
    int y = vb + 25 + kRecordingBarBand;
    if (state.gsensorEnabled) {
        out.gsensorCurve = PixelRect{5, y, right, y + gh}.Ordered();
        out.curveShown = true;
        y += gh + 5;
    }
    out.groupList = PixelRect{5, y, right, h - 64}.Ordered();
    out.groupSplitterRect = PixelRect{5, y - 5, right, y}.Ordered();
    out.progressPanel = Sized(5, vb - 30, half - 5, 30);
}

void PlaceBottomBar(int w, int h, MainWindowLayout& out)
{
    out.openButton = Sized(8, h - 44, 48, 36);
    out.snapshotButton = Sized(56, h - 44, 48, 36);
    out.saveAsButton = Sized(104, h - 44, 48, 36);
    out.deleteButton = Sized(152, h - 44, 48, 36);
    out.configButton = Sized(200, h - 44, 48, 36);

    out.slowerButton = Sized(268, h - 48, 40, 40);
    out.stopButton = Sized(309, h - 48, 40, 40);
    out.playButton = Sized(350, h - 56, 48, 48);
    out.fasterButton = Sized(399, h - 48, 40, 40);
    out.soundButton = Sized(450, h - 40, 12, 24);
    out.volumeSlider = Sized(464, h - 36, 80, 20);
    out.previousEventButton = Sized(552, h - 38, 24, 24);
    out.nextEventButton = Sized(578, h - 38, 24, 24);

    out.loopButton = Sized(w - 195, h - 40, 32, 32);
    out.kmlButton = Sized(w - 161, h - 40, 32, 32);
    out.mapButton = Sized(w - 127, h - 40, 32, 32);
    out.gsensorButton = Sized(w - 93, h - 40, 32, 32);
    out.unlockButton = Sized(w - 59, h - 40, 32, 32);
}

// The right column's width before the layout clamps it: the dragged share of the width, or the
// default, which grows with a wide window.
int RightColumnWidth(int width, const LayoutState& state)
{
    if (state.rightPanelShare)
        return static_cast<int>(std::lround(*state.rightPanelShare * width));
    return std::max(kRightColumnMinWidth, width * kRightColumnPercent / 100);
}

} // namespace

MainWindowLayout ComputeLayout(int width, int height, const LayoutState& state)
{
    MainWindowLayout out;
    if (state.fullView) {
        out.fullView = true;
        out.frontBackground = state.monitorInClient.Ordered();
        out.rearBackground = out.frontBackground;
        out.mapSplitterRect = state.mapSplitterRect;
        return out;
    }
    const int rw = ClampUpperWins(RightColumnWidth(width, state), 20, width - 20);
    const int left = width - 5 - rw;
    PlaceTopBar(width, out);
    PlaceTopBandLeft(out);
    PlaceRightColumn(width, height, left, rw, state, out);
    PlaceLeftPart(height, left, state, out);
    PlaceBottomBar(width, height, out);
    PlaceTemplateControls(out);
    return out;
}
