#pragma once

#include <string>

// Default tile address templates (Leaflet's {z}/{x}/{y} form) for the settings "UI"/"MAP_TILES"
// (page 143 without an API key) and "UI"/"MAP_TILES_CN" (page 145, GCJ-02 tiles).
inline constexpr const char* kDefaultMapTiles = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr const char* kDefaultChinaMapTiles =
    "https://webrd01.is.autonavi.com/appmaptile?lang=zh_cn&size=1&scale=1&style=8&x={x}&y={y}&z={z}";

// The attribution a tile source requires, as HTML for the map's attribution line: the
// provider's notice for the known providers, otherwise the tile server's host name.
std::string TileAttribution(const std::string& urlTemplate);
