#include "map/MapWebProfile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

QString MapProfileFolder(QStandardPaths::StandardLocation base)
{
    return QStandardPaths::writableLocation(base) + QStringLiteral("/velmor/QtWebEngine/map");
}

QWebEngineProfile* MapWebProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (profile)
        return profile;
    // Every per-user folder of the viewer is called velmor, as its settings folder is; Qt would
    // name the profile's folders after the program (velmor-viewer), and the profile writes into
    // them as it is made, so the application goes by velmor for that moment. The program keeps
    // its own name for its window class.
    const QString program = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("velmor"));
    profile = new QWebEngineProfile(QStringLiteral("map"), QCoreApplication::instance());
    QCoreApplication::setApplicationName(program);
    profile->setPersistentStoragePath(MapProfileFolder(QStandardPaths::GenericDataLocation));
    profile->setCachePath(MapProfileFolder(QStandardPaths::GenericCacheLocation));
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    // Our own product token first, then the engine's usual one (map services check the browser).
    profile->setHttpUserAgent(
        QStringLiteral("VelmorPCViewer/" VELMOR_VERSION " (dash camera clip viewer) ")
        + profile->httpUserAgent());
    QWebEngineSettings* settings = profile->settings();
    // The pages come from qrc:, a local scheme; their tiles and the map service come from the web.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    return profile;
}
