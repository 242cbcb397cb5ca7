#include "windows/facepicture.h"

#include "assets/pixelruns.h"
#include "windows/boxfilter.h"
#include "windows/faceresources.h"
#include "windows/scaling.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace calc::win {

namespace {

// The face picture at 96 dots per inch; the window shows its left 320 columns.
constexpr int kFaceWidth = 326;
constexpr int kFaceHeight = 521;

int scaledUp(int pixels, UINT dpi) {
    return static_cast<int>((static_cast<unsigned>(pixels) * dpi + kBaseDpi - 1) / kBaseDpi);
}

UINT faceDpi(const FaceResource& face) {
    return static_cast<UINT>(face.percent) * kBaseDpi / 100;
}

// A resource's bytes where the executable holds them; empty when it has none.
std::span<const std::uint8_t> resourceBytes(HINSTANCE instance, const wchar_t* name) {
    HRSRC found = FindResourceW(instance, name, RT_RCDATA);
    HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return {};
    return {static_cast<const std::uint8_t*>(data), SizeofResource(instance, found)};
}

BITMAPINFO topDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A 32-bit top-down section and its pixels, which GDI reads as 0x??RRGGBB:
// the layout of the runs' opaque pixels, so they are filled in place.
HBITMAP newSection(int width, int height, std::span<std::uint32_t>& pixels) {
    const BITMAPINFO info = topDown32(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return nullptr;
    pixels = {static_cast<std::uint32_t*>(bits),
              static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
    return bitmap;
}

HBITMAP decoded(std::span<const std::uint8_t> runs) {
    const std::optional<pixelruns::Size> size = pixelruns::readSize(runs);
    if (!size) return nullptr;
    std::span<std::uint32_t> pixels;
    HBITMAP bitmap =
        newSection(static_cast<int>(size->width), static_cast<int>(size->height), pixels);
    if (bitmap != nullptr && !pixelruns::decode(runs, pixels)) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

// The picture in RUNS averaged down (or up) to WIDTH x HEIGHT.
HBITMAP resized(std::span<const std::uint8_t> runs, int width, int height) {
    const std::optional<pixelruns::Size> size = pixelruns::readSize(runs);
    if (!size) return nullptr;
    Pixels source{static_cast<int>(size->width), static_cast<int>(size->height), {}};
    source.data.resize(size->pixels());
    if (!pixelruns::decode(runs, source.data)) return nullptr;
    const Pixels scaledFace = boxFilter(source, width, height);
    std::span<std::uint32_t> pixels;
    HBITMAP bitmap = newSection(width, height, pixels);
    if (bitmap != nullptr) std::memcpy(pixels.data(), scaledFace.data.data(), pixels.size_bytes());
    return bitmap;
}

} // namespace

HBITMAP loadFacePicture(HINSTANCE instance, UINT dpi) {
    // The smallest prebuilt picture at or above this scale, or else the largest.
    const FaceResource* chosen = nullptr;
    std::span<const std::uint8_t> runs;
    for (const FaceResource& face : kFaceResources) {
        const std::span<const std::uint8_t> bytes = resourceBytes(instance, face.name);
        if (bytes.empty()) continue;
        chosen = &face;
        runs = bytes;
        if (faceDpi(face) >= dpi) break;
    }
    if (chosen == nullptr) return nullptr;
    if (faceDpi(*chosen) == dpi) return decoded(runs);
    return resized(runs, scaledUp(kFaceWidth, dpi), scaledUp(kFaceHeight, dpi));
}

} // namespace calc::win
