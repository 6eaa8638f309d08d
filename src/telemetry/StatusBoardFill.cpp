/*
 * Computes one split column that ends the filled part and starts the unfilled one.
 */
#include "telemetry/StatusBoardFill.h"

#include <algorithm>

StatusBoardParts StatusBoardSplit(const PixelRect& client, int percent)
{
    const int x = client.left + client.Width() * std::clamp(percent, 0, 100) / 100;
    return {{client.left, client.top, x, client.bottom}, {x, client.top, client.right, client.bottom}};
}
