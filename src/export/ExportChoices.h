#pragma once

// How a stretch is exported: which pictures, what is burnt in, how well it is encoded.

enum class ExportLayout { kFront, kRear, kSideBySide, kPictureInPicture };

struct ExportOverlay {
    bool time = true;
    bool speed = true;
    bool position = true;
    bool gValues = false;

    bool Any() const { return time || speed || position || gValues; }
};

struct ExportChoices {
    ExportLayout layout = ExportLayout::kSideBySide;
    ExportOverlay overlay;
    bool speedInKmh = true;
    bool inset = false;       // the route in a corner with the moving dot
    bool mirrorRear = false;  // the rear picture flipped left to right, as the viewer shows it
    int crf = 23;             // x264's constant rate factor, 0 (lossless) .. 51
    const char* preset = "veryfast";
};
