#pragma once

// Where a click puts a slider: (x - channelLeft - clientLeft) x (max - min) / channel width in
// integer arithmetic truncating toward zero, then limited to [min, max] as the slider keeps its
// value in its range. A channel without width gives min.
int SliderClickPosition(int x, int channelLeft, int channelRight, int clientLeft, int minimum,
                        int maximum);
