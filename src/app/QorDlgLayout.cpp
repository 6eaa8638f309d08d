// The main window's geometry: the layout and the video fitting come from the pure layout
// functions; here they are applied to the controls, with the window's shape.
#include "app/QorDlg.h"

#include "widgets/GSensorCtrl.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"

#include <QGuiApplication>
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

} // namespace

LayoutState CQorDlg::CurrentLayoutState() const
{
    LayoutState state = wishes_;
    state.curveHeight = c_.curve->height();
    state.fullView = frame_.Modes().InFullView();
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
    const PixelRect speedBefore = layout_.speedReadout;
    layout_ = ComputeLayout(width(), height(), CurrentLayoutState());
    if (layout_.fullView) {
        Place(c_.frontBg, layout_.frontBackground);
        Place(c_.rearBg, layout_.rearBackground);
    } else {
        // The map splitter stays where it was while the map is off.
        wishes_.mapSplitterRect = layout_.mapSplitterRect;
        PlaceControls(c_, layout_);
        map_.Place(layout_.mapView);
        // The read-out's tooltip is a rectangle of the window: it moves with the read-out.
        if (toolTips_ && layout_.speedReadout != speedBefore)
            RegisterToolTips();
    }
    FitVideos();
}

// The video surfaces over their backgrounds, fitted to the current clip's picture.
void CQorDlg::FitVideos()
{
    int clipWidth = 0;
    int clipHeight = 0;
    if (!library_.CurrentClipSize(&clipWidth, &clipHeight))
        clipWidth = clipHeight = 0;
    panes_.Fit(clipWidth, clipHeight, frame_.Modes().InFullView(), frame_.Modes().FullViewVideo());
}

// The size handler: shape, layout when the size changed, and the surfaces shown again after a
// minimise.
void CQorDlg::resizeEvent(QResizeEvent* event)
{
    if (event->size().isEmpty())
        return;
    frame_.ApplyShape();
    if (event->size() != laidOutSize_) {
        Layout();
        laidOutSize_ = event->size();
    }
    update();
}

// X11 sends no resize when a minimised window comes back: the state change says it.
void CQorDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && frame_.RestoredFromMinimized()) {
        for (CVideoStatic* pane : {c_.frontVideo, c_.rearVideo}) {
            if (pane)
                pane->show();
        }
    }
    QWidget::changeEvent(event);
}
