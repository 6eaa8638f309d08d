#pragma once

#include <QString>
#include <QStringList>

// The web engine refuses to start for the root user (and then ends the whole process) unless its
// sandbox is switched off: QTWEBENGINE_DISABLE_SANDBOX set (to any value), "--no-sandbox" in
// QTWEBENGINE_CHROMIUM_FLAGS, or "--no-sandbox" after "--webEngineArgs" on the command line. The
// viewer never switches it off for the user; it checks before any web engine object exists.
struct WebEngineLaunch {
    bool runningAsRoot = false;
    bool disableSandboxVariableSet = false;
    QByteArray chromiumFlags;
    QStringList arguments;
};

// True when the engine would refuse to start with this launch.
bool WebEngineRefusesToStart(const WebEngineLaunch& launch);

// The launch of this process.
WebEngineLaunch CurrentWebEngineLaunch();

// Why the map cannot be shown in this process, in plain words; empty when it can.
QString WebEngineRefusal();
