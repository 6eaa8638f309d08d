// The mouse on the window's own surface: moving the frameless window, the resize grip, the
// three splitters, and the double-click that maximises or switches the speed unit.
#include "app/QorDlg.h"

#include "map/HtmlMapDlg.h"
#include "settings/AppText.h"
#include "window/SurfaceMouse.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/PngStatic.h"
#include "widgets/SpeedLabelStatic.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

namespace {

// How far the pointer moves with the button held before the window starts moving: the system
// move takes the pointer away from the window, so it must not start on a mere click.
constexpr int kMoveThreshold = 4;

Qt::CursorShape CursorShape(SurfaceHit hit)
{
    switch (CursorFor(hit)) {
    case SurfaceCursor::DiagonalSize:
        return Qt::SizeFDiagCursor;
    case SurfaceCursor::VerticalSize:
        return Qt::SizeVerCursor;
    case SurfaceCursor::HorizontalSize:
        return Qt::SizeHorCursor;
    case SurfaceCursor::Arrow:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

void CQorDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const SurfaceHit hit = HitTestSurface(pos.x(), pos.y(), width(), height(), layout_);
    resizing = hit == SurfaceHit::Grip;
    draggingMapSplitter = hit == SurfaceHit::MapSplitter;
    draggingGroupSplitter = hit == SurfaceHit::GroupSplitter;
    draggingPanelSplitter = hit == SurfaceHit::PanelSplitter;
    if (hit == SurfaceHit::None && !maximized && !fullView) {
        movePending_ = true;
        pressPoint_ = event->globalPosition().toPoint();
        moveOrigin_ = pos;
    }
    if (hit != SurfaceHit::None)
        grabMouse();
    event->accept();
}

void CQorDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (movePending_ && (event->buttons() & Qt::LeftButton)) {
        StartMoveOrDrag(event->globalPosition().toPoint());
        return;
    }
    if (movingByHand_) {
        move(event->globalPosition().toPoint() - moveOrigin_);
        return;
    }
    const SurfaceHit dragged = draggingMapSplitter     ? SurfaceHit::MapSplitter
                               : draggingGroupSplitter ? SurfaceHit::GroupSplitter
                               : draggingPanelSplitter ? SurfaceHit::PanelSplitter
                                                       : SurfaceHit::None;
    if (resizing && !maximized && !fullView) {
        const WindowSize size = GripResizeSize(pos.x(), pos.y());
        resize(size.width, size.height);
        setCursor(Qt::SizeFDiagCursor);
        maximized = false;
    } else if (dragged != SurfaceHit::None) {
        setCursor(CursorShape(dragged));
        const LayoutState state =
            DraggedSplitter(CurrentLayoutState(), dragged, pos.x(), pos.y(), width(), height());
        rightPanelWidth = state.rightPanelWidth;
        mapHeight = state.mapHeight;
        groupListHeight = state.groupListHeight;
        Layout(width(), height());
        if (dragged != SurfaceHit::MapSplitter)
            c_.curve->update();
    } else {
        setCursor(CursorShape(HitTestSurface(pos.x(), pos.y(), width(), height(), layout_)));
    }
}

void CQorDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    movePending_ = false;
    movingByHand_ = false;
    const QPoint pos = event->position().toPoint();
    const bool splitter = draggingMapSplitter || draggingGroupSplitter || draggingPanelSplitter;
    if (resizing) {
        const WindowSize size = GripResizeSize(pos.x(), pos.y());
        resize(size.width, size.height);
        releaseMouse();
        resizing = false;
        RepaintMapView();
    } else if (splitter) {
        releaseMouse();
        draggingMapSplitter = draggingGroupSplitter = draggingPanelSplitter = false;
        Layout(width(), height());
        RepaintMapView();
    }
}

void CQorDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    movePending_ = false;
    const QPoint pos = event->position().toPoint();
    if (c_.speed->geometry().contains(pos))
        c_.speed->SwitchUnit();
    else
        OnCommand(IDC_MAXIMISE);
}

// The about box is offered on the logo's context menu; the logo lets the mouse through, so the
// window finds it by position (above the video area).
void CQorDlg::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint pos = event->pos();
    if (!fullView && pos.y() < 48 && c_.logo->geometry().contains(pos)) {
        QMenu menu(this);
        const QString text = QString::fromStdString(LoadAppString(101));
        if (!text.isEmpty())
            menu.addAction(text, this, &CQorDlg::ShowAbout);
        if (menu.isEmpty())
            return;
        menu.exec(event->globalPos());
    }
}

// The pointer has moved with the button held on free surface: the window follows it, through
// the window system where it can, else by hand.
void CQorDlg::StartMoveOrDrag(const QPoint& globalPos)
{
    if ((globalPos - pressPoint_).manhattanLength() < kMoveThreshold)
        return;
    movePending_ = false;
    if (!windowHandle() || !windowHandle()->startSystemMove()) {
        movingByHand_ = true;
        move(globalPos - moveOrigin_);
    }
}

// The web view sometimes keeps stale pixels after a resize: hiding and showing redraws it.
void CQorDlg::RepaintMapView()
{
    if (mapView && mapEnabled && !fullView) {
        mapView->hide();
        mapView->show();
    }
}
