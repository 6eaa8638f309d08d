// The main window's geometry: the layout and the video fitting come from the pure layout
// functions; here they are applied to the controls, with the window's shape.
#include "app/QorDlg.h"

#include "window/WindowShape.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/PngStatic.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/StatusBoardStatic.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"

#include <QGuiApplication>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>

namespace {

QRect ToQRect(const PixelRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

void Place(QWidget* control, const PixelRect& r)
{
    if (control)
        control->setGeometry(ToQRect(r));
}

// Moves a control whose size was given at start-up, keeping that size.
void MoveTo(QWidget* control, const PixelRect& r)
{
    if (control)
        control->move(r.left, r.top);
}

} // namespace

LayoutState CQorDlg::CurrentLayoutState() const
{
    LayoutState state = wishes_;
    state.curveHeight = c_.curve->height();
    state.fullView = modes_.InFullView();
    if (state.fullView) {
        const QScreen* monitor = screen();
        const QRect area = monitor ? monitor->geometry() : geometry();
        const QPoint origin = mapFromGlobal(area.topLeft());
        state.monitorInClient = {origin.x(), origin.y(), origin.x() + area.width(),
                                 origin.y() + area.height()};
    }
    return state;
}

void CQorDlg::Layout()
{
    layout_ = ComputeLayout(width(), height(), CurrentLayoutState());
    if (layout_.fullView) {
        Place(c_.frontBg, layout_.frontBackground);
        Place(c_.rearBg, layout_.rearBackground);
    } else {
        // The map splitter stays where it was while the map is off.
        wishes_.mapSplitterRect = layout_.mapSplitterRect;
        PlaceControls(layout_);
    }
    FitVideos();
}

void CQorDlg::PlaceControls(const MainWindowLayout& l)
{
    Place(c_.close, l.closeButton);
    Place(c_.maximise, l.maximizeButton);
    Place(c_.minimise, l.minimizeButton);
    Place(c_.about, l.aboutButton);
    Place(c_.small, l.smallButton);
    Place(c_.medium, l.mediumButton);
    Place(c_.large, l.largeButton);
    map_.Place(l.mapView);
    Place(c_.fileList, l.fileList);
    Place(c_.frontBg, l.frontBackground);
    Place(c_.rearBg, l.rearBackground);
    Place(c_.slider, l.positionSlider);
    if (l.curveShown)
        Place(c_.curve, l.gsensorCurve);
    Place(c_.groupList, l.groupList);
    Place(c_.board, l.progressPanel);
    Place(c_.open, l.openButton);
    Place(c_.snapshot, l.snapshotButton);
    Place(c_.saveAs, l.saveAsButton);
    Place(c_.del, l.deleteButton);
    Place(c_.config, l.configButton);
    Place(c_.slower, l.slowerButton);
    Place(c_.stop, l.stopButton);
    Place(c_.play, l.playButton);
    Place(c_.faster, l.fasterButton);
    Place(c_.sound, l.soundButton);
    Place(c_.volume, l.volumeSlider);
    Place(c_.loop, l.loopButton);
    Place(c_.kml, l.kmlButton);
    Place(c_.map, l.mapButton);
    Place(c_.gsensor, l.gsensorButton);
    Place(c_.unlock, l.unlockButton);
    Place(c_.gps, l.gpsIndicator);
    Place(c_.logo, l.logo);
    MoveTo(c_.compass, l.compass);
    Place(c_.speed, l.speedReadout);
    Place(c_.spare, l.sparePicture);
    MoveTo(c_.rotate, l.rotateButton);
}

// The video surfaces over their backgrounds, fitted to the current clip's picture.
void CQorDlg::FitVideos()
{
    int clipWidth = 0;
    int clipHeight = 0;
    if (!library_.CurrentClipSize(&clipWidth, &clipHeight))
        clipWidth = clipHeight = 0;
    panes_.Fit(clipWidth, clipHeight, modes_.InFullView(), modes_.FullViewVideo());
}

void CQorDlg::ApplyWindowShape()
{
    QRegion shape;
    for (const PixelRect& band : WindowShapeRects(width(), height(), modes_.InFullView()))
        shape += ToQRect(band);
    setMask(shape);
}

// The size handler: shape, layout when the size changed, and the surfaces shown again after a
// minimise.
void CQorDlg::resizeEvent(QResizeEvent* event)
{
    if (event->size().isEmpty())
        return;
    ApplyWindowShape();
    if (event->size() != laidOutSize_) {
        Layout();
        laidOutSize_ = event->size();
    }
    update();
}

// X11 sends no resize when a minimised window comes back: the state change says it.
void CQorDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && modes_.RestoredFromMinimized(isMinimized())) {
        for (CVideoStatic* pane : {c_.frontVideo, c_.rearVideo}) {
            if (pane)
                pane->show();
        }
    }
    QWidget::changeEvent(event);
}
