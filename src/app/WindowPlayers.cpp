#include "app/WindowPlayers.h"

#include "playback/PlayerArguments.h"
#include "playback/VlcMediaProbe.h"
#include "playback/VlcPlayer.h"


namespace {

// No library by that name exists.
constexpr char kNoVideoLibrary[] = "velmor-no-video-without-x11";

} // namespace

CWindowPlayers::CWindowPlayers(bool videoWanted) : videoWanted_(videoWanted)
{
    const std::string libraryFile =
        videoWanted_ ? CVlcPlayer::DefaultLibraryFile() : std::string(kNoVideoLibrary);
    front_ = std::make_unique<CVlcPlayer>(libraryFile, ExtraPlayerArguments());
    rear_ = std::make_unique<CVlcPlayer>(libraryFile, ExtraPlayerArguments());
    probe_ = std::make_unique<CVlcMediaProbe>(libraryFile, ExtraPlayerArguments());
}

CWindowPlayers::~CWindowPlayers() = default;

IVideoPlayer& CWindowPlayers::Front() const
{
    return *front_;
}

IVideoPlayer& CWindowPlayers::Rear() const
{
    return *rear_;
}

IMediaProbe& CWindowPlayers::Probe() const
{
    return *probe_;
}

IVideoPlayer* CWindowPlayers::Of(VideoSurface surface) const
{
    return surface == VideoSurface::Front ? front_.get() : rear_.get();
}

void CWindowPlayers::Prepare(const std::function<void()>& warn)
{
    for (CVlcPlayer* player : {front_.get(), rear_.get()}) {
        if (player->IsLoaded())
            player->SetRate(1.0f);
        else if (videoWanted_)
            warn();
    }
}

void CWindowPlayers::Attach(NativeWindow front, NativeWindow rear)
{
    if (!videoWanted_)
        return;
    front_->SetWindow(front);
    rear_->SetWindow(rear);
}

namespace {

void StopAndDrop(std::unique_ptr<CVlcPlayer>& player)
{
    if (!player)
        return;
    player->Stop();
    player.reset();
}

} // namespace

// One after the other: two players stopped on two threads at once crashed now and then inside
// the software GL driver while both video outputs were torn down (seen about once in six closes
// under Xvfb). The closing window is out of sight by then, so the user does not wait for them.
void CWindowPlayers::StopAndRelease()
{
    StopAndDrop(front_);
    StopAndDrop(rear_);
}
