/*
 * Takes the job's recordings in turn: reads the track, corrects its clock, computes the figures
 * and delivers both. It works on the job's own copies, so the library is not touched.
 */
#include "library/FiguresJob.h"

#include "library/ClipLibrary.h"

void RunFiguresJob(const FiguresJob& job, const std::atomic<bool>& stop,
                   const std::function<void(GroupFigures)>& deliver)
{
    const GpsBlockReader read = [&job, &stop](int32_t clip) {
        const size_t i = static_cast<size_t>(clip);
        if (stop || i >= job.clips.size() || i >= job.paths.size())
            return std::vector<uint8_t>{};
        const ClipInfo& info = job.clips[i].info;
        return ReadTelemetryBlock(job.paths[i], info.gpsOffset, info.gpsSize);
    };
    for (const ClipGroup& group : job.groups) {
        RecordingTrack track = ReadRecordingTrack(job.clips, group, read);
        ApplyClockOffset(track, job.clock);
        // A stop during reading leaves blocks out of the track, so the incomplete result is
        // dropped.
        if (stop)
            return;
        // Braced initialisers run in order: the figures are computed before track is moved from.
        GroupFigures result{.filling = job.filling, .group = group.number,
                            .figures = ComputeRecordingFigures(track), .track = std::move(track)};
        deliver(std::move(result));
    }
}
