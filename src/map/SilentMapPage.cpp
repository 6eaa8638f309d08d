/*
 * Decides each navigation of the map page: let it load, hand it to the user's browser, or drop it.
 */
#include "map/SilentMapPage.h"

#include <QDesktopServices>

bool CSilentMapPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                             bool isMainFrame)
{
    if (!isMainFrame || url.scheme() == QLatin1String("qrc"))
        return true;
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    if (type == NavigationTypeLinkClicked && web)
        QDesktopServices::openUrl(url);
    // Also reached after the hand-over, so the map stays loaded.
    return false;
}
