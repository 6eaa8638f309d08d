/*
 * Turns a press and drag into a window move: Arm stores the press, Follow waits for the threshold,
 * then hands the drag to the window system or shifts the window itself, and Disarm ends either
 * state.
 */
#include "app/WindowMover.h"

#include <QWidget>
#include <QWindow>

namespace {

constexpr int kMoveThreshold = 4;

} // namespace

void CWindowMover::Arm(const QPoint& globalPos, const QPoint& localPos)
{
    pending_ = true;
    pressPoint_ = globalPos;
    moveOrigin_ = localPos;
}

void CWindowMover::Disarm()
{
    pending_ = false;
    byHand_ = false;
}

bool CWindowMover::Follow(const QPoint& globalPos, bool buttonHeld)
{
    if (pending_ && buttonHeld) {
        // 2 across and 1 down sum to 3 and are swallowed; 2 and 2 start the move.
        if ((globalPos - pressPoint_).manhattanLength() < kMoveThreshold)
            return true;
        pending_ = false;
        QWindow* handle = window_.windowHandle();
        if (!handle || !handle->startSystemMove()) {
            byHand_ = true;
            window_.move(globalPos - moveOrigin_);
        }
        return true;
    }
    if (!byHand_)
        return false;
    window_.move(globalPos - moveOrigin_);
    return true;
}
