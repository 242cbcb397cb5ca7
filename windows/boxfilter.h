// Resizing a picture by averaging: each target pixel takes the mean of the
// source pixels it covers, weighted by how much of each it covers. Scaling the
// face down from the nearest larger prebuilt picture this way keeps its edges
// and captions smooth. Plain C++ without Windows, so the tests build it on Linux.
#pragma once

#include <cstdint>
#include <vector>

namespace calc::win {

// 32-bit pixels, top row first, as 0x00RRGGBB (blue in the lowest byte).
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;

    std::uint32_t at(int x, int y) const {
        return data[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
};

// `source` resized to `width` x `height` (both at least 1).
Pixels boxFilter(const Pixels& source, int width, int height);

} // namespace calc::win
