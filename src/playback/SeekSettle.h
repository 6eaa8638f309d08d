#pragma once

#include <cstdint>
#include <optional>

// The time events of the front player right after a seek. libVLC's events carry no seek
// identity, so a time of the old position can still arrive after the seek was applied, and the
// slider thumb would jump back to it for a moment. After a seek to T, times outside
// [T - 1 s, T + 2 s] are refused until one inside arrives or 2 s have passed (four ticks of the
// 500 ms seek timer).
class CSeekSettle {
public:
    static constexpr std::int64_t kBeforeMs = 1000;
    static constexpr std::int64_t kAfterMs = 2000;
    static constexpr int kTicks = 4;

    void Begin(std::int64_t targetMs);
    void Clear();
    // Whether a time event may move the views; one inside the window ends the settling.
    bool Accepts(std::int64_t timeMs);
    // One tick of the seek timer.
    void Tick();

private:
    std::optional<std::int64_t> target_;
    int ticksLeft_ = 0;
};
