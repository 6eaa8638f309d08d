/*
 * Turns GPS data into KML text and puts text on disk by way of a temporary file. WriteKmlFile
 * derives the path with KmlFilePath, builds the content with KmlDocument and hands both to
 * WriteFileReplacing, which writes, flushes, closes and then renames. KmlDocument reads raw GPS
 * records and filters them, while KmlTrackDocument writes the points of a track as they are. The
 * reason of a failed system call travels in errno to SystemError, so nothing that may change errno
 * should come between the two.
 */
#include "library/KmlWriter.h"

#include "library/RecordingTrack.h"
#include "library/Utf8Text.h"
#include "library/XmlText.h"
#include "parser/DecodingRules.h"
#include "parser/TextFormat.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::tm LocalClock(int64_t seconds)
{
    const time_t t = static_cast<time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string CoordinateLines(std::span<const uint8_t> gpsBlock)
{
    std::string lines;
    // The division counts whole records only: a block of 100 bytes gives 3 records of 32 bytes,
    // and the last 4 bytes are ignored.
    const uint32_t count = static_cast<uint32_t>(gpsBlock.size() / GpsSample::kSize);
    for (uint32_t i = 0; i < count; ++i) {
        const GpsSample sample = GpsSampleAt(gpsBlock, i);
        double lat = sample.latitude;
        double lon = sample.longitude;
        // The checks run from left to right, so a position is converted only for a valid fix, and
        // the geographic check comes after the conversion. KML wants the longitude first, hence
        // the swapped order in the line below.
        if (sample.IsValidFix() && ConvertPosition(lat, lon) && IsGeographicPosition(lat, lon))
            lines += FormatC("%f,%f,%d\n", lon, lat, sample.altitude);
    }
    return lines;
}

std::string SystemError(const char* what, const std::string& path)
{
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Repeats write until all bytes are taken, because one call may accept only a part: if 4096 of
// 10000 bytes went out, the next call starts at byte 4096. Empty content succeeds without a call.
// On false, errno holds the reason.
bool WriteAll(int fd, const std::string& content)
{
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        // A signal that interrupts the call before anything was written is no failure; the same
        // bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // A result of 0 sets no errno, so one is supplied for the message; going on could repeat
        // forever.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Creates a new hidden file in the folder of path, with the permissions a plain create would
// give. Its name is short, so that it fits wherever the final name fits.
int CreateTemporary(const std::string& path, std::string& temporary)
{
    // The process number separates running programs, and the atomic counter separates calls and
    // threads within one of them.
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    // Staying in the target's folder keeps both names on one file system, which rename needs. A
    // path without a slash gives an empty folder, that is, the working directory.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + FormatC(".velmor-%ld-%u.tmp", static_cast<long>(getpid()),
                                     counter.fetch_add(1));
        // O_EXCL makes the call fail when the name is taken, so a file left by someone else is not
        // overwritten. Only that case moves on to the next number; other errors return at once.
        // After 100 taken names the result is -1 with errno still EEXIST.
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

std::string KmlFileName(const std::string& clipName, int64_t startTime)
{
    const std::vector<std::string> characters = SplitCharacters(clipName);
    std::string base;
    // Written as i + 4 because size() - 4 would wrap round for short names. The 12 characters of
    // FILE0001.AVI keep indexes 0 to 7; a name of four characters or fewer leaves the base empty.
    for (size_t i = 0; i + 4 < characters.size(); ++i)
        base += characters[i];
    const std::tm t = LocalClock(startTime);
    // tm_year counts from 1900 and tm_mon from 0, so 119 and 4 print as 2019_05.
    return DisplayText(base) + FormatC("_%04d_%02d_%02d_%02d-%02d-%02d.KML", t.tm_year + 1900,
                                       t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

std::string KmlDocument(const std::string& clipName, const std::string& subPath,
                        int64_t startTime, std::span<const uint8_t> gpsBlock)
{
    const std::tm t = LocalClock(startTime);
    // Built with append: GCC 12 at -O3 warns falsely (-Wrestrict) inside the string operator+
    // that puts a literal in front of a temporary.
    std::string pathText = "\"";
    pathText.append(XmlText(subPath)).append("/").append(XmlText(clipName)).append("\"");
    pathText.append(FormatC(" %04d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                            t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec));
    // KML colours are ordered alpha, blue, green, red, which makes ffff0000 an opaque blue.
    std::string kml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
        "  <Document>\n"
        "    <name>" + XmlText(clipName) + "</name>\n"
        "\t<description></description>\n"
        "    <Style id=\"blueLine\">\n"
        "      <LineStyle>\n"
        "        <color>ffff0000</color>\n"
        "        <width>4</width>\n"
        "      </LineStyle>\n"
        "    </Style>\n"
        "    <Placemark>\n"
        "      <name>CAR PATH</name>\n"
        "      <description>GPS Path of Car DV " + pathText + "</description>\n"
        "      <styleUrl>#blueLine</styleUrl>\n"
        "      <LineString>\n"
        "        <altitudeMode>relative</altitudeMode>\n"
        "        <coordinates>\n";
    kml += CoordinateLines(gpsBlock);
    // The closing piece, 82 bytes, starts with the line feed of the empty line.
    kml += "\n"
           "        </coordinates>\n"
           "      </LineString>\n"
           "    </Placemark>\n"
           "  </Document>\n"
           "</kml>\n";
    return kml;
}

std::string KmlTrackDocument(const std::string& name, const RecordingTrack& track)
{
    std::string kml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
                      "  <Document>\n"
                      "    <name>" + XmlText(name) + "</name>\n"
                      "    <Style id=\"blueLine\"><LineStyle><color>ffff0000</color><width>4</width>"
                      "</LineStyle></Style>\n"
                      "    <Placemark>\n"
                      "      <name>" + XmlText(name) + "</name>\n"
                      "      <styleUrl>#blueLine</styleUrl>\n"
                      "      <MultiGeometry>\n";
    for (size_t i = 0; i < track.points.size(); ++i) {
        const TrackPoint& p = track.points[i];
        // Only a gap starts a new line here; a change of clip alone does not, unlike in
        // GpxDocument. Each later start first closes the line before it.
        if (i == 0 || p.startsSegment) {
            if (i != 0)
                kml += "        </coordinates></LineString>\n";
            kml += "        <LineString><altitudeMode>relative</altitudeMode><coordinates>\n";
        }
        kml += FormatC("%f,%f,%d\n", p.longitude, p.latitude, p.altitude);
    }
    // The last line is still open after the loop, but an empty track opened none and gets an empty
    // MultiGeometry.
    if (!track.points.empty())
        kml += "        </coordinates></LineString>\n";
    return kml + "      </MultiGeometry>\n    </Placemark>\n  </Document>\n</kml>\n";
}

bool WriteFileReplacing(const std::string& path, const std::string& content, std::string& error)
{
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        error = SystemError("cannot create a file next to", path);
        return false;
    }
    // The data is flushed before the rename, so that after a power cut the final name does not
    // stand for content that never reached the disk.
    bool ok = WriteAll(fd, content) && fsync(fd) == 0;
    if (!ok)
        error = SystemError("cannot write", temporary);
    // close runs in every case to release the descriptor. It may report a late write error, which
    // counts only if nothing failed earlier, so the first reason is kept.
    if (close(fd) != 0 && ok) {
        ok = false;
        error = SystemError("cannot write", temporary);
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        // lstat may overwrite errno, so the rename's reason is saved and put back before
        // SystemError reads it. lstat also finds a symbolic link whose target is missing.
        const int reason = errno;
        struct stat existing {};
        const bool replacing = lstat(path.c_str(), &existing) == 0;
        errno = reason;
        error = SystemError(replacing ? "cannot replace" : "cannot write", path);
    }
    // Removed last, once error is already built, since unlink may change errno too.
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

std::string KmlFilePath(const std::string& folder, const std::string& clipName, int64_t startTime)
{
    // An empty folder gets no separator, which would otherwise turn the name into a path in the
    // root directory.
    const bool separator = !folder.empty() && folder.back() != '/';
    return folder + (separator ? "/" : "") + KmlFileName(clipName, startTime);
}

bool WriteKmlFile(const std::string& folder, const std::string& clipName,
                  const std::string& subPath, int64_t startTime,
                  std::span<const uint8_t> gpsBlock, std::string& path, std::string& error)
{
    // Set before the check so that the caller has the path on failure too. An empty folder is
    // refused, as the file would land in the working directory.
    path = KmlFilePath(folder, clipName, startTime);
    if (folder.empty()) {
        error = "no folder for the KML file";
        return false;
    }
    return WriteFileReplacing(path, KmlDocument(clipName, subPath, startTime, gpsBlock), error);
}
