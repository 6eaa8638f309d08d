#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string>

// Runs a shell command and returns what it printed on standard output, and its exit status.
inline std::string RunCommand(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    const int rc = pclose(pipe);
    if (status)
        *status = rc;
    return output;
}

// The text in single quotes for a POSIX shell.
inline std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// True when xmllint finds the file well-formed.
inline bool IsWellFormedXml(const std::string& path)
{
    int status = -1;
    RunCommand("xmllint --noout " + ShellQuote(path) + " 2>&1", &status);
    return status == 0;
}

// The track points gpsbabel reads from a KML file: its unicsv output, a header line
// "No,Latitude,Longitude,Altitude" and one "n,lat,lon,alt" line per point (line feeds only).
inline std::string GpsbabelTrack(const std::string& path)
{
    std::string csv =
        RunCommand("gpsbabel -t -i kml -f " + ShellQuote(path) + " -o unicsv -F - 2>&1");
    std::erase(csv, '\r');
    return csv;
}
