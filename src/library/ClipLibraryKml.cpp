#include "library/ClipLibrary.h"

#include "library/DocumentsFolder.h"
#include "library/KmlWriter.h"

#include <sys/stat.h>

// Writes the GPS track of the current clip into the KML folder. The track always comes from the
// clip whose name and start time the file carries: when the loaded block was read from another
// clip (the list has changed since the clip was selected), the named clip's block is read anew.
bool CClipLibrary::ExportKml(const std::string& kmlFolder, std::string& path, std::string* error)
{
    std::string reason;
    if (currentClip_ >= 0 && static_cast<size_t>(currentClip_) >= clips_.size())
        currentClip_ = static_cast<int32_t>(clips_.size()) - 1;
    if (currentClip_ < 0) {
        reason = "no current clip";
    } else {
        const ClipEntry& clip = clips_[static_cast<size_t>(currentClip_)];
        const int64_t startTime = clock_.Apply(clip.info.startTime);
        std::vector<uint8_t> block(gpsBlock_.begin(), gpsBlock_.end());
        const std::string clipPath = ClipPath(currentClip_);
        struct stat status {};
        if (!BlocksBelongTo(currentClip_)) {
            if (stat(clipPath.c_str(), &status) == 0 && S_ISREG(status.st_mode))
                block = ReadTelemetryBlock(clipPath, clip.info.gpsOffset, clip.info.gpsSize);
            else
                reason = "cannot read the clip " + clipPath;
        }
        if (reason.empty()) {
            if (WriteKmlFile(kmlFolder, clip.name, clip.subPath, startTime, block,
                             path, reason))
                return true;
        } else {
            path = KmlFilePath(kmlFolder, clip.name, startTime);
        }
    }
    if (error)
        *error = reason;
    return false;
}

bool CClipLibrary::KmlFolder(std::string& folder)
{
    return FindKmlFolder(folder);
}
