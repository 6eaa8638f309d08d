/*
 * Reads the times out of GPX text with a regular expression; only whole seconds ending in "Z"
 * match, and other forms are skipped.
 */
#pragma once

#include <cstdint>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

namespace fixture {

// The <time> elements of a GPX document, in order, as seconds since 1970.
inline std::vector<int64_t> GpxTimes(const std::string& gpx)
{
    static const std::regex time("<time>(\\d+)-(\\d+)-(\\d+)T(\\d+):(\\d+):(\\d+)Z</time>");
    std::vector<int64_t> times;
    for (auto it = std::sregex_iterator(gpx.begin(), gpx.end(), time); it != std::sregex_iterator();
         ++it) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so 2019-05 becomes 119 and 4.
        t.tm_year = std::stoi((*it)[1]) - 1900;
        t.tm_mon = std::stoi((*it)[2]) - 1;
        t.tm_mday = std::stoi((*it)[3]);
        t.tm_hour = std::stoi((*it)[4]);
        t.tm_min = std::stoi((*it)[5]);
        t.tm_sec = std::stoi((*it)[6]);
        // timegm reads the fields as UTC; mktime would apply the local time zone.
        times.push_back(timegm(&t));
    }
    return times;
}

} // namespace fixture
