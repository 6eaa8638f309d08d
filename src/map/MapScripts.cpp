/*
 * Turns positions, statements and settings into script text, and page ids into addresses, without
 * keeping any state. Statements and settings are embedded as JSON, which JavaScript reads as a
 * literal, so quotes or backslashes in them cannot end the surrounding script early.
 */
#include "map/MapScripts.h"

#include "map/MapTiles.h"
#include "parser/DecodingRules.h"
#include "parser/TextFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject TileSource(const std::string& urlTemplate)
{
    return QJsonObject{{"url", QString::fromStdString(urlTemplate)},
                       {"attribution", QString::fromStdString(TileAttribution(urlTemplate))}};
}

} // namespace

std::string MarkerStatement(double latDdmm, double lonDdmm)
{
    // For example, 48.3000 and 11.1500 are 48 degrees 30 minutes and 11 degrees 15 minutes, which
    // gives marker_at(48.500000, 11.250000).
    return FormatC("marker_at(%f, %f)", NmeaToDegrees(latDdmm), NmeaToDegrees(lonDdmm));
}

QString BatchScript(const std::vector<std::string>& statements)
{
    // As JSON strings the statements are parsed only by their own eval, so a malformed one cannot
    // spoil the whole script.
    QJsonArray list;
    for (const std::string& s : statements)
        list.append(QString::fromStdString(s));
    // Indirect eval runs each statement in the page's global scope, as a statement of its own.
    return QStringLiteral("(function (list) { for (var i = 0; i < list.length; i++) {"
                          " try { (0, eval)(list[i]); } catch (e) {} } })(%1);")
        .arg(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

QString MapConfigScript(const MapPageConfig& config)
{
    const QJsonObject object{{"googleKey", QString::fromStdString(config.googleKey)},
                             {"tiles", TileSource(config.tiles)},
                             {"tilesChina", TileSource(config.tilesChina)}};
    return QStringLiteral("window.velmorMapConfig = %1;")
        .arg(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

QUrl MapPageUrl(int resourceId)
{
    if (resourceId != 143 && resourceId != 145)
        return {};
    return QUrl(QStringLiteral("qrc:/html/%1.html").arg(resourceId));
}
