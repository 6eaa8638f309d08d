// The export's in and out points on the recording bar (keys I and O, the bar's context menu)
// and the export of the stretch between them (Ctrl+E, the menu).
#include "app/QorDlg.h"

#include "app/MessageBoxes.h"
#include "settings/AppText.h"
#include "widgets/RecordingBar.h"
#include "widgets/SkinPalette.h"
#include "widgets/SpeedLabelStatic.h"

#include <QMenu>

namespace {

QString AppString(int id)
{
    return QString::fromStdString(LoadAppString(id));
}

} // namespace

void CQorDlg::SetStretchMark(bool in, double offsetSeconds)
{
    if (c_.recordingBar->TotalSeconds() <= 0)
        return;
    if (in)
        c_.recordingBar->SetInPoint(offsetSeconds);
    else
        c_.recordingBar->SetOutPoint(offsetSeconds);
}

void CQorDlg::ShowRecordingBarMenu(const QPoint& global, double offsetSeconds)
{
    QMenu menu(this);
    menu.setPalette(SkinPalette());
    menu.addAction(AppString(330), this, [this, offsetSeconds] { SetStretchMark(true, offsetSeconds); });
    menu.addAction(AppString(331), this, [this, offsetSeconds] { SetStretchMark(false, offsetSeconds); });
    QAction* clear = menu.addAction(AppString(332), this, [this] { c_.recordingBar->ClearMarks(); });
    clear->setEnabled(c_.recordingBar->InPoint() || c_.recordingBar->OutPoint());
    menu.addSeparator();
    QAction* exportAction = menu.addAction(AppString(333), this, [this] { ExportMarkedStretch(); });
    exportAction->setEnabled(!videoExport_.Running());
    if (const EventMark* mark = c_.recordingBar->EventAt(c_.recordingBar->mapFromGlobal(global).x())) {
        const double eventSeconds = mark->event.offsetSeconds;
        QAction* eventAction =
            menu.addAction(AppString(361), this, [this, eventSeconds] { ExportEvent(eventSeconds); });
        eventAction->setEnabled(!videoExport_.Running());
    }
    menu.exec(global);
}

// The stretch between the marks; without an in point from the recording's start, without an out
// point to its end.
void CQorDlg::ExportMarkedStretch()
{
    const double total = c_.recordingBar->TotalSeconds();
    if (total <= 0 || videoExport_.Running())
        return;
    const ExportStretch stretch{c_.recordingBar->InPoint().value_or(0),
                                c_.recordingBar->OutPoint().value_or(total)};
    if (stretch.to <= stretch.from) {
        ShowPlainMessage(this, LoadAppString(358), LoadAppString(334));
        return;
    }
    videoExport_.Export(library_.ShownRecording().group, stretch, c_.speed->UnitKmh());
}

void CQorDlg::ExportEvent(double eventSeconds)
{
    const double total = c_.recordingBar->TotalSeconds();
    if (total <= 0 || videoExport_.Running())
        return;
    videoExport_.Export(library_.ShownRecording().group, EventStretch(eventSeconds, total),
                        c_.speed->UnitKmh());
}
