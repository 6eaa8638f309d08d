/*
 * Replaces the running figures job with the one the library now wants, posting each result back to
 * it.
 */
#include "app/FiguresWork.h"

#include "library/ClipLibrary.h"

void CFiguresWork::Restart()
{
    work_.Abandon();
    FiguresJob job = library_.FiguresJobForLists();
    if (job.groups.empty())
        return;
    // Shared by the worker and the cancel call, so the flag outlives this function.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    const auto run = [this, stop, job = std::move(job)] {
        RunFiguresJob(job, *stop, [this](GroupFigures result) {
            auto shared = std::make_shared<GroupFigures>(std::move(result));
            work_.Post([this, shared] { library_.AcceptFigures(std::move(*shared)); });
        });
    };
    work_.Start(run, [stop] { *stop = true; }, nullptr);
}
