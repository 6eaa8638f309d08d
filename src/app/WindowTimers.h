#pragma once

#include <QBasicTimer>
#include <map>

class QObject;

// The main window's timers, by their own ids (the full view's and the playback logic's):
// starting a timer that runs restarts its period, and the owner's timerEvent learns which id
// fired.
class CWindowTimers {
public:
    explicit CWindowTimers(QObject* owner) : owner_(owner) {}

    void SetTimer(int id, int periodMs);
    void KillTimer(int id);
    // The window's id of the Qt timer that fired, or 0 when it is none of ours.
    int IdOf(int qtTimerId) const;

private:
    QObject* owner_;
    std::map<int, QBasicTimer> timers_;
};
