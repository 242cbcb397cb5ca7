#include "windows/boxfilter.h"

#include <cstddef>

namespace calc::win {

namespace {

// Which source cells one target cell covers, and how much of each: target
// cell i spans [i * from / to, (i + 1) * from / to) in source cells.
struct Span {
    int first = 0;
    std::vector<double> weights; // summing to 1
};

std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step;
        const double end = begin + step;
        Span& span = out[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(begin);
        for (int s = span.first; s < from && s < end; ++s) {
            const double covered = (s + 1 < end ? s + 1 : end) - (s > begin ? s : begin);
            span.weights.push_back(covered / step);
        }
    }
    return out;
}

// The weighted mean of the pixels `span` picks from a row or a column whose
// neighbours lie `stride` pixels apart.
std::uint32_t blend(const std::uint32_t* line, std::ptrdiff_t stride, const Span& span) {
    double channels[3]{};
    for (std::size_t k = 0; k < span.weights.size(); ++k) {
        const std::uint32_t p = line[(span.first + static_cast<std::ptrdiff_t>(k)) * stride];
        for (int c = 0; c < 3; ++c)
            channels[c] += span.weights[k] * ((p >> (8 * c)) & 0xFFU);
    }
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const auto v = static_cast<std::uint32_t>(channels[c] + 0.5);
        out |= (v > 255U ? 255U : v) << (8 * c);
    }
    return out;
}

std::size_t index(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

} // namespace

// One direction at a time: across every row, then down every column.
Pixels boxFilter(const Pixels& source, int width, int height) {
    const std::vector<Span> across = spans(source.width, width);
    Pixels wide{width, source.height, {}};
    wide.data.resize(index(0, source.height, width));
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < width; ++x)
            wide.data[index(x, y, width)] = blend(&source.data[index(0, y, source.width)], 1,
                                                  across[static_cast<std::size_t>(x)]);

    const std::vector<Span> down = spans(source.height, height);
    Pixels out{width, height, {}};
    out.data.resize(index(0, height, width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.data[index(x, y, width)] =
                blend(&wide.data[index(x, 0, width)], width, down[static_cast<std::size_t>(y)]);
    return out;
}

} // namespace calc::win
