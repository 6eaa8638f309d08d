/*
 * Wraps the background work with a kind and the status board's text. Start clears the figures of
 * the last work, posted steps bring new ones through ShowProgress, and the board is hidden before
 * the caller's finished runs. The figures belong to the window's thread; lastProgress_ is used by
 * the worker while it runs.
 */
#include "app/LongWork.h"

#include "library/LibraryViews.h"
#include "parser/TextFormat.h"
#include "settings/AppText.h"

namespace {

constexpr std::chrono::milliseconds kProgressPeriod{40};

// The board's text: what runs and how far it has come, or (refused) that it still runs.
std::string BoardText(WorkKind kind, bool refused, int done, int total, int percent)
{
    switch (kind) {
    case WorkKind::Load:
        return FormatC(LoadAppString(refused ? 205 : 204).c_str(), done);
    case WorkKind::Copy:
        return refused ? FormatC(LoadAppString(251).c_str(), percent)
                       : FormatC(LoadAppString(250).c_str(), done, total, percent);
    case WorkKind::Delete:
        return FormatC(LoadAppString(refused ? 207 : 206).c_str(), done, total);
    case WorkKind::Unlock:
        return FormatC(LoadAppString(refused ? 209 : 208).c_str(), done, total);
    }
    return {};
}

} // namespace

bool CLongWork::Start(WorkKind kind, std::function<void()> work, std::function<void()> cancel,
                      std::function<void()> finished)
{
    if (work_.Running())
        return false;
    kind_ = kind;
    done_ = total_ = percent_ = 0;
    refused_ = false;
    // Cleared before the thread starts, because ProgressDue then reads and writes it on that
    // thread without a lock.
    lastProgress_ = {};
    return work_.Start(std::move(work), std::move(cancel), [this, finished = std::move(finished)] {
        owner_.StatusBoard()->Hide();
        if (finished)
            finished();
    });
}

bool CLongWork::ProgressDue()
{
    const auto now = std::chrono::steady_clock::now();
    // A refused call leaves the time alone: after a post at 0 ms, a call at 25 ms is refused and
    // one at 45 ms passes.
    if (now - lastProgress_ < kProgressPeriod)
        return false;
    lastProgress_ = now;
    return true;
}

void CLongWork::ShowProgress(int done, int total, int percent)
{
    if (!work_.Running())
        return;
    done_ = done;
    total_ = total;
    percent_ = percent;
    // A load stays off the board until RefuseWhileBusy has set refused_; its figures are stored
    // all the same.
    if (kind_ != WorkKind::Load || refused_)
        ShowBoard();
}

bool CLongWork::RefuseWhileBusy()
{
    if (!work_.Running())
        return false;
    refused_ = true;
    ShowBoard();
    return true;
}

bool CLongWork::CancelByUser()
{
    // kind_ keeps its value after the work ends, so Cancel's own result decides whether a copy was
    // really running.
    return kind_ == WorkKind::Copy && work_.Cancel();
}

void CLongWork::ShowBoard()
{
    if (kind_ == WorkKind::Load && uncoverLoadBoard_)
        uncoverLoadBoard_();
    owner_.StatusBoard()->ShowProgress(percent_,
                                       BoardText(kind_, refused_, done_, total_, percent_));
}
