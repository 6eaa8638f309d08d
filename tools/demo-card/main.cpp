// velmor-demo-card: writes a memory card of real playable clips the way the camera writes them,
// for trying the viewer without a camera and for end-to-end tests. See README.md.

#include "ContainerAppend.h"
#include "DemoPlan.h"
#include "FfmpegEncoder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: velmor-demo-card [--ffmpeg PROGRAM] [--jobs N] DIR\n");
    return 2;
}

struct Job {
    const DemoClip* clip;
    fs::path part;
    fs::path final;
};

// Puts the camera's elements after the encoded movie and moves the clip to its name.
void FinishClip(const Job& job)
{
    const DemoCard& card = TheDemoCard();
    const std::vector<CameraElement> elements = ClipElements(card, *job.clip);
    if (job.clip->IsAvi())
        AppendAviChunks(job.part, elements);
    else
        AppendMovBoxes(job.part, elements);
    fs::permissions(job.part, job.clip->readOnly ? fs::perms(0444) : fs::perms(0644));
    fs::rename(job.part, job.final);
}

void WaitForOne(std::map<pid_t, Job>& running)
{
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0)
        throw std::runtime_error(std::string("waiting for ffmpeg: ") + std::strerror(errno));
    auto it = running.find(pid);
    if (it == running.end())
        return;
    const Job job = it->second;
    running.erase(it);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fs::remove(job.part);
        throw std::runtime_error("ffmpeg failed for " + job.final.string());
    }
    FinishClip(job);
    std::printf("%s\n", job.final.string().c_str());
}

void MakeCard(const fs::path& root, const std::string& ffmpeg, int jobs)
{
    const DemoCard& card = TheDemoCard();
    std::map<pid_t, Job> running;
    try {
        for (const DemoClip& clip : card.clips) {
            const fs::path final = root / clip.path;
            fs::create_directories(final.parent_path());
            // Built with append: GCC 12 at -O3 warns falsely (-Wrestrict) inside the string
            // operator+ that puts a literal in front of a temporary.
            std::string partName = ".";
            partName.append(clip.Name()).append(".part");
            const fs::path part = final.parent_path() / partName;
            const ClockTime start =
                ClockAfter(card.recordings.at(clip.recording).start, clip.offset);
            while (static_cast<int>(running.size()) >= jobs)
                WaitForOne(running);
            running.emplace(StartProgram(EncodeArguments(ffmpeg, clip, start, part)),
                            Job{&clip, part, final});
        }
        while (!running.empty())
            WaitForOne(running);
    } catch (...) {
        // Let the encoders that still run finish, and leave no half-made file behind.
        for (auto& [pid, job] : running) {
            waitpid(pid, nullptr, 0);
            fs::remove(job.part);
        }
        throw;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    std::string ffmpeg = "ffmpeg";
    int jobs = 2;
    fs::path root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ffmpeg" && i + 1 < argc)
            ffmpeg = argv[++i];
        else if (arg == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (arg.starts_with("-") || !root.empty())
            return Usage();
        else
            root = arg;
    }
    if (root.empty())
        return Usage();
    try {
        MakeCard(root, ffmpeg, jobs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmor-demo-card: %s\n", e.what());
        return 1;
    }
    return 0;
}
