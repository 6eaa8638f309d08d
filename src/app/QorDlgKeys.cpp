// Keyboard and drag-and-drop: both go through the same command handlers as the buttons, so
// every guard and mode rule applies to them.
#include "app/QorDlg.h"

#include "app/ControlAccess.h"
#include "playback/PlaybackControl.h"
#include "playback/MessageNumbers.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/PrivateMessageEvent.h"
#include "widgets/RecordingBar.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>

namespace {

constexpr std::int64_t kKeySeekMs = 5000;
// Shift+arrows: across clip boundaries, on the recording's timeline.
constexpr std::int64_t kRecordingKeySeekMs = 30000;

// Keys a focused list uses itself: moving between rows, and Space ticking a group's check box
// (the keyboard's only way to tick one). Left and Right seek, as everywhere in the window.
bool IsListKey(int key, bool groups)
{
    switch (key) {
    case Qt::Key_Space:
        return groups;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// The local folder or file a drop names, or an empty text.
QString DroppedPath(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace

void CQorDlg::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event))
        event->accept();
    else if (event->key() == Qt::Key_Escape)
        event->accept(); // Escape never closes the window
    else
        QWidget::keyPressEvent(event);
}

// The lists keep their own keys; Enter on a row acts as a double-click on it; other keys are
// the window's. A focused button or slider gets only the keys the window has no use for (Enter
// presses a button, the up and down keys move a slider).
bool CQorDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (FilterPaneMouse(watched, event))
        return true;
    const bool list = watched == c_.groupList || watched == c_.fileList;
    // The window draws a list's focus mark around it.
    if (list && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update(ListFocusMarkArea(*static_cast<QWidget*>(watched)));
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!list)
        return HandleKey(key) || QWidget::eventFilter(watched, event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const bool groups = watched == c_.groupList;
        const int row = groups ? c_.groupList->currentRow() : c_.fileList->currentRow();
        SendPrivateMessage(this, groups ? UM_GROUP_ACTIVATE : UM_FILE_ACTIVATE,
                           static_cast<uintptr_t>(static_cast<intptr_t>(row)));
        return true;
    }
    if (IsListKey(key->key(), watched == c_.groupList) && key->modifiers() == Qt::NoModifier)
        return false;
    return HandleKey(key);
}

bool CQorDlg::HandleKey(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Space:
        OnCommand(IDC_PLAY);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!playback_)
            return true;
        if (event->modifiers() & Qt::ShiftModifier)
            playback_->SeekRecordingBy(event->key() == Qt::Key_Left ? -kRecordingKeySeekMs
                                                                   : kRecordingKeySeekMs);
        else
            playback_->SeekBy(event->key() == Qt::Key_Left ? -kKeySeekMs : kKeySeekMs);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        OnCommand(IDC_FAST);
        return true;
    case Qt::Key_Minus:
        OnCommand(IDC_SLOW);
        return true;
    case Qt::Key_Comma:
    case Qt::Key_Period:
        // A held key repeats the step.
        if (playback_)
            playback_->StepFrame(event->key() == Qt::Key_Period ? FrameStep::Forward : FrameStep::Back);
        return true;
    case Qt::Key_0:
        zoom_.ResetAll();
        return true;
    case Qt::Key_M:
        // The sound button flips its picture on a press; a key presses it the same way.
        c_.sound->SetAltShown(!c_.sound->AltShown());
        OnCommand(IDC_SOUND);
        return true;
    case Qt::Key_F:
    case Qt::Key_F11:
        ToggleFullView(false);
        return true;
    case Qt::Key_Escape:
        if (work_.CancelByUser())
            return true;
        if (frame_.Modes().InFullView())
            ToggleFullView(false);
        return true;
    case Qt::Key_I:
        if (control)
            return false;
        SetStretchMark(true, c_.recordingBar->PlayOffset());
        return true;
    case Qt::Key_O:
        if (!control)
            SetStretchMark(false, c_.recordingBar->PlayOffset());
        else
            OnCommand(IDC_OPEN);
        return true;
    case Qt::Key_E:
        if (!control)
            return false;
        ExportMarkedStretch();
        return true;
    case Qt::Key_N:
    case Qt::Key_P:
        if (control)
            return false;
        JumpToEvent(event->key() == Qt::Key_N);
        return true;
    case Qt::Key_Q:
        if (!control)
            return false;
        close();
        return true;
    default:
        return false;
    }
}

void CQorDlg::JumpToEvent(bool forward)
{
    if (playback_ && events_)
        playback_->JumpToEvent(events_->ShownRecordingEvents(), forward);
}

void CQorDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// A folder dropped on the window opens as the folder source, a file as the file source.
void CQorDlg::dropEvent(QDropEvent* event)
{
    const QString path = DroppedPath(event->mimeData());
    if (path.isEmpty() || !playback_ || work_.RefuseWhileBusy())
        return;
    event->acceptProposedAction();
    MediaSourceChoice choice;
    choice.kind = QFileInfo(path).isDir() ? SourceKind::Folder : SourceKind::File;
    choice.path = path.toStdString();
    playback_->OpenSource(choice);
}
