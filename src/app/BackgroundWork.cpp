/*
 * Runs one piece of work on its own thread and brings its end back as a queued call. Start numbers
 * the piece, and the posted end reaches Complete only while that number is current. Abandon goes
 * to Complete directly and reports nothing.
 */
#include "app/BackgroundWork.h"

#include <QMetaObject>

CBackgroundWork::~CBackgroundWork()
{
    Abandon();
}

bool CBackgroundWork::Start(std::function<void()> work, std::function<void()> cancel,
                            std::function<void()> finished)
{
    if (running_)
        return false;
    running_ = true;
    const unsigned piece = ++piece_;
    cancel_ = std::move(cancel);
    finished_ = std::move(finished);
    thread_ = std::thread([this, piece, work = std::move(work)] {
        work();
        Post([this, piece] {
            if (piece == piece_)
                Complete();
        });
    });
    return true;
}

void CBackgroundWork::Post(std::function<void()> step)
{
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

bool CBackgroundWork::Cancel()
{
    if (!running_)
        return false;
    if (cancel_)
        cancel_();
    return true;
}

void CBackgroundWork::Abandon()
{
    if (!running_)
        return;
    finished_ = nullptr;
    Cancel();
    Complete();
}

// The work has returned (or was abandoned): its thread is joined and its end reported.
void CBackgroundWork::Complete()
{
    if (thread_.joinable())
        thread_.join();
    // An end posted before Abandon may still carry the current number; it stops here.
    if (!running_)
        return;
    running_ = false;
    cancel_ = nullptr;
    // Moved out with running_ already false, so finished may itself call Start.
    const std::function<void()> finished = std::move(finished_);
    finished_ = nullptr;
    if (finished)
        finished();
}
