/*
 * Packs 32-bit pixels into runs of equal values behind a 13-byte header, and unpacks them again. A
 * reader first asks readSize for the dimensions, provides a buffer of exactly that many pixels and
 * then calls decode, which checks the header again and allocates nothing. Numbers are built and
 * split by shifts, so the bytes come out the same on machines of either byte order.
 */
#include "assets/pixelruns.h"

#include <algorithm>
#include <array>

namespace pixelruns {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'P', 'X', 'R', 'N'};
constexpr std::size_t kHeaderSize = kMagic.size() + 4 + 4 + 1;
constexpr std::uint8_t kOpaque = 1;

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t get32(std::span<const std::uint8_t> data, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t{data[at + i]} << (8 * i);
    return value;
}

// Seven bits per byte, lowest first, the high bit set while more follow: 300 becomes 0xAC 0x02.
void putLength(std::vector<std::uint8_t>& out, std::size_t length) {
    while (length >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(length));
}

} // namespace

std::vector<std::uint8_t> encode(const Size& size, std::span<const std::uint32_t> pixels) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    put32(out, size.width);
    put32(out, size.height);
    out.push_back(size.opaque ? kOpaque : 0);
    // Rows are not told apart, so a run may continue into the next row.
    for (std::size_t i = 0; i < pixels.size();) {
        std::size_t end = i + 1;
        while (end < pixels.size() && pixels[end] == pixels[i])
            ++end;
        putLength(out, end - i);
        put32(out, pixels[i]);
        i = end;
    }
    return out;
}

std::optional<Size> readSize(std::span<const std::uint8_t> data) {
    if (data.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), data.begin()))
        return std::nullopt;
    const Size size{get32(data, 4), get32(data, 8), (data[12] & kOpaque) != 0};
    // With both sides at most 2^14, the pixel count stays within 2^28 and cannot overflow even a
    // 32-bit size_t.
    if (size.width == 0 || size.height == 0 || size.width > kMaxSide || size.height > kMaxSide)
        return std::nullopt;
    return size;
}

bool decode(std::span<const std::uint8_t> data, std::span<std::uint32_t> out) {
    const std::optional<Size> size = readSize(data);
    if (!size || size->pixels() != out.size()) return false;
    std::size_t at = kHeaderSize;
    std::size_t filled = 0;
    while (filled < out.size()) {
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Five bytes hold more than any picture's pixel count.
            if (at == data.size() || shift > 28) return false;
            const std::uint8_t byte = data[at++];
            length |= std::size_t{byte & 0x7fu} << shift;
            if ((byte & 0x80) == 0) break;
        }
        // Checked before filling, so no write passes the end of out; comparing with the room left
        // avoids a sum that could wrap.
        if (length == 0 || length > out.size() - filled || data.size() - at < 4) return false;
        const std::uint32_t pixel = get32(data, at);
        at += 4;
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(filled), length, pixel);
        filled += length;
    }
    return at == data.size();
}

} // namespace pixelruns
