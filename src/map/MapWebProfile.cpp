#include "map/MapWebProfile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

QWebEngineProfile* MapWebProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (profile)
        return profile;
    profile = new QWebEngineProfile(QStringLiteral("map"), QCoreApplication::instance());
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
