// The mouse on the window's own surface: moving the frameless window, the resize grip, the
// three splitters, the double-click that maximises or switches the speed unit, and the zoom into
// the videos (their panes pass the mouse on to the window).
#include "app/QorDlg.h"

#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "window/SurfaceMouse.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/PngStatic.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/VideoStatic.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <utility>

namespace {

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
    dragged_ = HitTestSurface(pos.x(), pos.y(), width(), height(), layout_);
    if (dragged_ == SurfaceHit::None && frame_.Modes().Movable())
        frame_.Mover().Arm(event->globalPosition().toPoint(), pos);
    if (dragged_ != SurfaceHit::None)
        grabMouse();
    event->accept();
}

void CQorDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (frame_.Mover().Follow(event->globalPosition().toPoint(), event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    if (dragged_ == SurfaceHit::Grip && frame_.Modes().Movable()) {
        const WindowSize size = GripResizeSize(pos.x(), pos.y());
        resize(size.width, size.height);
        setCursor(Qt::SizeFDiagCursor);
    } else if (dragged_ != SurfaceHit::None && dragged_ != SurfaceHit::Grip) {
        DragSplitter(pos);
    } else {
        setCursor(CursorShape(HitTestSurface(pos.x(), pos.y(), width(), height(), layout_)));
    }
}

void CQorDlg::DragSplitter(const QPoint& pos)
{
    setCursor(CursorShape(dragged_));
    const LayoutState state =
        DraggedSplitter(CurrentLayoutState(), dragged_, pos.x(), pos.y(), width(), height());
    wishes_.rightPanelShare = state.rightPanelShare;
    wishes_.mapHeight = state.mapHeight;
    wishes_.groupListHeight = state.groupListHeight;
    Layout();
    if (dragged_ != SurfaceHit::MapSplitter)
        c_.curve->update();
}

void CQorDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    frame_.Mover().Disarm();
    const SurfaceHit dragged = std::exchange(dragged_, SurfaceHit::None);
    if (dragged == SurfaceHit::None)
        return;
    releaseMouse();
    if (dragged == SurfaceHit::Grip) {
        const QPoint pos = event->position().toPoint();
        const WindowSize size = GripResizeSize(pos.x(), pos.y());
        resize(size.width, size.height);
    } else {
        Layout();
    }
    RepaintMapView();
}

void CQorDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    frame_.Mover().Disarm();
    const QPoint pos = event->position().toPoint();
    if (c_.speed->geometry().contains(pos)) {
        c_.speed->SwitchUnit();
        ApplyRouteStyle();
    }
    else
        OnCommand(IDC_MAXIMISE);
}

// The open button's context menu offers the recent sources. The about box is offered on the
// logo's context menu; the logo lets the mouse through, so the
// window finds it by position (above the video area).
void CQorDlg::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint pos = event->pos();
    if (!frame_.Modes().InFullView() && c_.open->isVisible() && c_.open->geometry().contains(pos)) {
        ShowRecentSources(event->globalPos());
        return;
    }
    if (const std::optional<VideoSurface> video = panes_.Under(pos)) {
        ShowVideoMenu(*video, event->globalPos());
        return;
    }
    if (!frame_.Modes().InFullView() && pos.y() < 48 && c_.logo->geometry().contains(pos)) {
        QMenu menu(this);
        const QString text = QString::fromStdString(LoadAppString(101));
        if (!text.isEmpty())
            menu.addAction(text, this, &CQorDlg::ShowAbout);
        if (menu.isEmpty())
            return;
        menu.exec(event->globalPos());
    }
}

void CQorDlg::ShowVideoMenu(VideoSurface surface, const QPoint& globalPos)
{
    QMenu menu(this);
    QAction* reset = menu.addAction(QString::fromStdString(LoadAppString(371)),
                                    [this, surface] { zoom_.Reset(surface); });
    reset->setEnabled(zoom_.Zoomed(surface));
    if (!frame_.Modes().InFullView())
        menu.addAction(QString::fromStdString(LoadAppString(372)), this, &CQorDlg::SwapVideos);
    menu.exec(globalPos);
}

void CQorDlg::SwapVideos()
{
    wishes_.videosSwapped = !wishes_.videosSwapped;
    CAppSettings::Instance().WriteInt(SettingsKey::Ui, SettingsKey::SwapVideos,
                                      wishes_.videosSwapped ? 1 : 0);
    Layout();
    update();
}

// The left button on a video pane (which keeps its presses from the window): a drag on a zoomed
// picture moves the picture.
bool CQorDlg::FilterPaneMouse(QObject* watched, QEvent* event)
{
    auto* pane = qobject_cast<QWidget*>(watched);
    if (!pane || (pane != c_.frontVideo && pane != c_.rearVideo))
        return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = pane->mapTo(this, mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress)
        return mouse->button() == Qt::LeftButton && zoom_.BeginDrag(pos);
    if (type == QEvent::MouseMove)
        return zoom_.Drag(pos);
    return mouse->button() == Qt::LeftButton && zoom_.EndDrag();
}

void CQorDlg::wheelEvent(QWheelEvent* event)
{
    if (zoom_.Wheel(event->position().toPoint(), event->angleDelta().y()))
        event->accept();
    else
        QWidget::wheelEvent(event);
}

// The web view sometimes keeps stale pixels after a resize: hiding and showing redraws it.
void CQorDlg::RepaintMapView()
{
    if (wishes_.mapEnabled && !frame_.Modes().InFullView())
        map_.Repaint();
}
