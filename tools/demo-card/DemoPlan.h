#pragma once

#include "CameraElements.h"
#include "DemoDrive.h"

#include <cstdint>
#include <string>
#include <vector>

// The demo card: which clips it holds, where, and what each recording drove.

enum class Camera { Front, Rear, Single };

// A wall-clock time of the camera (its local time).
struct ClockTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// One continuous recording: clips recorded back to back from a common start.
struct Recording {
    ClockTime start;
    Drive drive;
    uint8_t gpsRate = 1;          // GPS records per second
    uint8_t gsensorRateByte = 5;  // rate byte / 500 samples per ms (5 = 10 a second)
    bool dateText = true;         // the clips carry an "IDIT" date text
};

struct DemoClip {
    std::string path;     // below the card's root, "/" separated
    Camera camera = Camera::Front;
    int recording = 0;    // index into DemoCard::recordings
    int offset = 0;       // seconds from the start of the recording
    int seconds = 16;     // length
    bool readOnly = false;

    bool IsAvi() const;
    std::string Name() const;
};

struct DemoCard {
    std::vector<Recording> recordings;
    std::vector<DemoClip> clips;
};

const DemoCard& TheDemoCard();

// The camera clock at a number of seconds after a given time.
ClockTime ClockAfter(const ClockTime& start, int64_t seconds);
// The clock's fields read as if they were UTC (for the burnt-in clock text).
int64_t ClockAsUtcSeconds(const ClockTime& clock);

// The camera's elements of a clip, in the order the camera writes them.
std::vector<CameraElement> ClipElements(const DemoCard& card, const DemoClip& clip);
