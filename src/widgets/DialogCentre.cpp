/*
 * Centres a dialog through an event filter that moves it on each show event. The filter is a child
 * of the dialog, so it lives exactly as long as it is needed.
 */
#include "widgets/DialogCentre.h"

#include <QDialog>
#include <algorithm>
#include <QEvent>
#include <QScreen>

namespace {

class CCentreOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            Centre(*static_cast<QWidget*>(watched));
        // False lets the dialog handle the event itself as well.
        return false;
    }

private:
    static void Centre(QWidget& dialog)
    {
        const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
        if (!owner)
            return;
        QRect place(QPoint(0, 0), dialog.frameGeometry().size());
        place.moveCenter(owner->frameGeometry().center());
        if (const QScreen* screen = owner->screen()) {
            const QRect room = screen->availableGeometry();
            // The left edge is applied last, so a dialog wider than the screen keeps its left side
            // visible; the next line does likewise for the top.
            place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() - place.width())));
            place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() - place.height())));
        }
        dialog.move(place.topLeft());
    }
};

} // namespace

void KeepCentredOnOwner(QDialog& dialog)
{
    dialog.installEventFilter(new CCentreOnShow(&dialog));
}
