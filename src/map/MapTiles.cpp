/*
 * Chooses the attribution by looking for known provider names anywhere in the template, and
 * otherwise cuts out the host.
 */
#include "map/MapTiles.h"

#include <QString>

std::string TileAttribution(const std::string& urlTemplate)
{
    if (urlTemplate.find("openstreetmap.") != std::string::npos)
        return "&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> "
               "contributors";
    if (urlTemplate.find("autonavi.com") != std::string::npos
        || urlTemplate.find("amap.com") != std::string::npos)
        return "&copy; AutoNavi";
    const std::size_t scheme = urlTemplate.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    // Without a slash after the host the count becomes huge, and substr stops at the end of the
    // text.
    const std::string host = urlTemplate.substr(start, urlTemplate.find('/', start) - start);
    // The host comes from a setting and ends up in HTML, so it is escaped.
    return "Map tiles: " + QString::fromStdString(host).toHtmlEscaped().toStdString();
}
