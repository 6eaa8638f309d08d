#pragma once

#include <vector>

// The column widths of the two clip lists. Every column of a list takes the same share of the
// room the list gives its columns (the width inside its frame and beside its scroll bar): a
// fifth in the group list, three tenths in the clip list, whose six columns together are wider
// than the room and scroll sideways.
struct ColumnShare {
    int numerator;
    int denominator;
};

constexpr ColumnShare kGroupColumnShare{1, 5};
constexpr ColumnShare kClipColumnShare{3, 10};

// count widths that together fill room * count * share (rounded down) pixels: each is that
// total / count, and the first total % count columns are a pixel wider. No room gives zeros.
std::vector<int> ColumnWidths(int room, int count, ColumnShare share);
