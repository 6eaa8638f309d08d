#pragma once

#include "support/RunProgram.h"

#include <string>

// True when xmllint finds the file well-formed.
inline bool IsWellFormedXml(const std::string& path)
{
    int status = -1;
    fixture::RunCommand("xmllint --noout " + fixture::ShellQuote(path) + " 2>&1", &status);
    return status == 0;
}

// The track points gpsbabel reads from a KML file: its unicsv output, a header line
// "No,Latitude,Longitude,Altitude" and one "n,lat,lon,alt" line per point (line feeds only).
inline std::string GpsbabelTrack(const std::string& path)
{
    std::string csv = fixture::RunCommand("gpsbabel -t -i kml -f " + fixture::ShellQuote(path) +
                                          " -o unicsv -F - 2>&1");
    std::erase(csv, '\r');
    return csv;
}
