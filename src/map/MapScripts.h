#pragma once

#include <QString>
#include <QUrl>
#include <string>
#include <vector>

// What the map pages need from the settings: the Google Maps API key ("UI"/"MAP_KEY", may be
// empty) and the two tile address templates.
struct MapPageConfig {
    std::string googleKey;
    std::string tiles;
    std::string tilesChina;
};

// The statement that moves the map's marker, and the map with it, to a position given in dd.mmmm
// form (a raw coordinate divided by 100): "marker_at(%f, %f)" with the position in decimal
// degrees. The driven part is the recording route's, drawn by count (recording_driven).
std::string MarkerStatement(double latDdmm, double lonDdmm);

// One script that runs the statements in order, each in its own try/catch, so that a statement
// that throws, or does not even parse, does not keep the ones after it from running.
QString BatchScript(const std::vector<std::string>& statements);

// The script that hands the configuration to the page (window.velmorMapConfig) before any of the
// page's own scripts run.
QString MapConfigScript(const MapPageConfig& config);

// The qrc: address of map page 143 or 145; an empty URL for any other resource id.
QUrl MapPageUrl(int resourceId);
