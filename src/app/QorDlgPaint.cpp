// The main window's own surface: near-black background, resize grip and glow title.
#include "app/QorDlg.h"

#include "app/ControlAccess.h"
#include "widgets/GlowText.h"

#include <QPainter>
#include <QPaintEvent>

namespace {

// The title painted right of the logo; its leading blanks leave the logo room.
const QString kTitle = QStringLiteral("              PC Viewer");
constexpr int kTitleSize = 24;

} // namespace

QColor CQorDlg::BackgroundColour()
{
    return QColor(5, 5, 5);
}

void CQorDlg::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), BackgroundColour());
    if (isMinimized()) {
        windowIcon().paint(&painter, rect());
        return;
    }
    // The grip: four diagonal lines in the bottom-right corner.
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    const int right = width();
    const int bottom = height();
    for (int d : {25, 20, 15, 10})
        painter.drawLine(right - d, bottom, right, bottom - d);
    DrawListFocusMarks(painter, c_);
    // The glow title is costly to stroke: a repaint of the widgets beside it (the compass and
    // the speed on every playback tick) leaves it alone.
    if (!frame_.Modes().InFullView() && event->region().intersects(GlowTitleBounds(kTitle, kTitleSize)))
        DrawGlowTitle(painter, kTitle, kTitleSize);
}
