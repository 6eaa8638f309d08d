/*
 * Splits a pixel total by integer division and hands out the remainder, so the widths add up to
 * that total exactly.
 */
#include "library/ListColumns.h"

#include <cstddef>
#include <cstdint>

std::vector<int> ColumnWidths(int room, int count, ColumnShare share)
{
    if (count <= 0)
        return {};
    std::vector<int> widths(static_cast<size_t>(count), 0);
    if (room <= 0 || share.numerator <= 0 || share.denominator <= 0)
        return widths;
    // 64-bit: room * count * numerator overflows int for very wide views.
    const int64_t total =
        static_cast<int64_t>(room) * count * share.numerator / share.denominator;
    // Room 1003, five columns, share 1/5: total 1003, each 200, and the first three get 201.
    const int64_t each = total / count;
    const int64_t wider = total % count;
    for (int c = 0; c < count; ++c)
        widths[static_cast<size_t>(c)] = static_cast<int>(each + (c < wider ? 1 : 0));
    return widths;
}
