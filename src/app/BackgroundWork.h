#pragma once

#include <QObject>
#include <functional>
#include <thread>

// Long work (a copy of many clips) on a thread of its own, one piece at a time, while the window
// goes on repainting and playing. The work posts its steps (progress, the end) back to the
// user-interface thread through Post; everything it shares with the window is handed over when
// it starts and handed back when it has finished.
class CBackgroundWork : public QObject {
public:
    CBackgroundWork() = default;
    // Stops the work and waits for its thread; its end is not reported.
    ~CBackgroundWork() override;

    bool Running() const { return running_; }

    // Runs work on a new thread. cancel asks it to stop (from this thread); finished runs on
    // this thread once work has returned. Nothing starts while other work runs (false).
    bool Start(std::function<void()> work, std::function<void()> cancel,
               std::function<void()> finished);
    // Runs step on this object's thread soon; callable from any thread.
    void Post(std::function<void()> step);
    // Asks the running work to stop; false when nothing runs.
    bool Cancel();
    // Cancels the work and waits for its thread; its end is not reported (the window closes).
    void Abandon();

private:
    void Complete();

    std::thread thread_;
    bool running_ = false;
    // Counts the pieces of work, so that the end posted by an abandoned one is ignored.
    unsigned piece_ = 0;
    std::function<void()> cancel_;
    std::function<void()> finished_;
};
