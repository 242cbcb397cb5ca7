// The built-in pictures' own format: the pixels as runs of one colour, so that
// the program gets a picture at start-up by filling memory, with no image
// decoder, no image plugin and no inflating. The face is mostly flat colour
// (about 7,600 runs for its 170,000 pixels at ratio 1), so the runs are small.
//
//   "PXRN"                     magic
//   width, height              little-endian 32-bit each, at most kMaxSide
//   flags                      one byte: 1 = every pixel is opaque
//   runs                       until width x height pixels are given: the
//                              run's length as an unsigned LEB128 number (at
//                              least 1), then its pixel as a little-endian
//                              32-bit 0xAARRGGBB, alpha premultiplied
//
// Nothing may follow the last run. Toolkit-free: the program wraps the pixels
// into an image of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pixelruns {

inline constexpr std::uint32_t kMaxSide = 1u << 14;

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool opaque = false; // every pixel's alpha is 0xff

    std::size_t pixels() const { return std::size_t{width} * height; }
};

// The runs of PIXELS (width x height, row after row).
std::vector<std::uint8_t> encode(const Size& size, std::span<const std::uint32_t> pixels);

// The size a picture says it has; nothing when DATA is not one of ours.
std::optional<Size> readSize(std::span<const std::uint8_t> data);

// Fills OUT, which holds exactly the pixels readSize gives, from the runs.
// False, with OUT unspecified, when the runs are malformed: a zero length, a
// number that does not end, runs that give too few or too many pixels, or
// bytes after the last one.
bool decode(std::span<const std::uint8_t> data, std::span<std::uint32_t> out);

} // namespace pixelruns
