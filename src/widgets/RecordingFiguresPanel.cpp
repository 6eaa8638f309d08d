/*
 * Turns a recording's figures into text lines and paints them in columns. Showing figures,
 * clearing them and changing the unit each store their value and then rebuild the lines, the
 * tooltip and the accessible description from what is stored, so these calls may come in any
 * order. Painting reads only the finished lines.
 */
#include "widgets/RecordingFiguresPanel.h"

#include "library/RecordingFiguresText.h"
#include "widgets/Edge3D.h"
#include "window/WindowLayout.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kTextIndent = 6;

} // namespace

CRecordingFiguresPanel::CRecordingFiguresPanel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont small = font();
    small.setPixelSize(kFiguresLineHeight - 2);
    setFont(small);
}

void CRecordingFiguresPanel::ShowFigures(const RecordingFigures& figures)
{
    figures_ = figures;
    MakeLines();
}

void CRecordingFiguresPanel::ClearFigures()
{
    figures_.reset();
    MakeLines();
}

void CRecordingFiguresPanel::SetUnitKmh(bool unitKmh)
{
    unitKmh_ = unitKmh;
    MakeLines();
}

void CRecordingFiguresPanel::MakeLines()
{
    lines_.clear();
    QString full;
    if (figures_) {
        const std::string shown = RecordingFiguresText(*figures_, unitKmh_, FiguresClock::TimeOfDay);
        lines_ = QString::fromStdString(shown).split(QLatin1Char('\n'));
        // Where a narrow panel cuts a line short, the tooltip has it whole, with the dates.
        full = QString::fromStdString(RecordingFiguresText(*figures_, unitKmh_));
    }
    setAccessibleDescription(full);
    setToolTip(full);
    update();
}

void CRecordingFiguresPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(24, 24, 24));
    DrawEdge(painter, PixelRect{0, 0, width(), height()}, Edge::Sunken);
    if (lines_.isEmpty())
        return;
    // At least one line per column, so that a panel lower than its two margins does not bring a
    // division by zero below.
    const int perColumn =
        std::max(1, (height() - 2 * kFiguresPanelMargin) / kFiguresLineHeight);
    // Rounded up: 7 lines at 4 per column give (7 + 3) / 4 = 2 columns. With no lines the method
    // has already returned, so this is at least 1.
    const int columns = (static_cast<int>(lines_.size()) + perColumn - 1) / perColumn;
    const int columnWidth = (width() - kTextIndent) / columns;
    painter.setPen(QColor(216, 216, 216));
    for (int i = 0; i < lines_.size(); ++i) {
        const QRect cell(kTextIndent + i / perColumn * columnWidth,
                         kFiguresPanelMargin + i % perColumn * kFiguresLineHeight,
                         columnWidth - kTextIndent, kFiguresLineHeight);
        const QString shown =
            painter.fontMetrics().elidedText(lines_[i], Qt::ElideRight, cell.width());
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
}
