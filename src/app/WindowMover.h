#pragma once

#include <QPoint>

class QWidget;

// Moves the frameless window with a press and drag on its free surface: through the window
// system where it can, else by hand. The move starts only past a small threshold, since the
// system move takes the pointer away from the window and must not start on a mere click.
class CWindowMover {
public:
    explicit CWindowMover(QWidget& window) : window_(window) {}

    // A left press on free surface: a move may follow.
    void Arm(const QPoint& globalPos, const QPoint& localPos);
    // The press ended or became a double-click.
    void Disarm();
    // The pointer moved; true when the move took it.
    bool Follow(const QPoint& globalPos, bool buttonHeld);

private:
    QWidget& window_;
    QPoint pressPoint_;
    QPoint moveOrigin_;
    bool pending_ = false;
    bool byHand_ = false;
};
