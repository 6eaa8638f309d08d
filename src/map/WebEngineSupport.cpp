/*
 * Gathers the process's user id, environment and arguments into one struct, judges that struct
 * without touching process state, and words a refusal for the user.
 */
#include "map/WebEngineSupport.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <unistd.h>

bool WebEngineRefusesToStart(const WebEngineLaunch& launch)
{
    if (!launch.runningAsRoot || launch.disableSandboxVariableSet)
        return false;
    // Split at spaces so that only the whole flag counts, not a longer flag that contains it.
    if (launch.chromiumFlags.split(' ').contains("--no-sandbox"))
        return false;
    // Order matters: "--webEngineArgs --no-sandbox" lets the engine start, "--no-sandbox
    // --webEngineArgs" does not.
    const qsizetype engineArgs = launch.arguments.indexOf(QStringLiteral("--webEngineArgs"));
    return engineArgs < 0
           || launch.arguments.indexOf(QStringLiteral("--no-sandbox"), engineArgs + 1) < 0;
}

WebEngineLaunch CurrentWebEngineLaunch()
{
    // The application object must exist by now, or the argument list is empty.
    return {geteuid() == 0, qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"),
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QCoreApplication::arguments()};
}

QString WebEngineRefusal()
{
    if (!WebEngineRefusesToStart(CurrentWebEngineLaunch()))
        return {};
    return QCoreApplication::translate(
        "CHtmlMapDlg",
        "The map cannot be shown here: the viewer is running as the root user, and the web "
        "engine that draws the map does not run as root. Start the viewer as a normal user to "
        "see the map (or set QTWEBENGINE_DISABLE_SANDBOX=1 to run the web engine without its "
        "sandbox). Everything else in the window works without the map.");
}
