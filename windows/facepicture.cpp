#include "windows/facepicture.h"

#include "windows/faceresources.h"
#include "windows/scaling.h"

#include <cstdint>
#include <cstring>
#include <vector>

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

HBITMAP loadBitmap(HINSTANCE instance, const wchar_t* name) {
    return static_cast<HBITMAP>(
        LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// 32-bit pixels, top row first: blue, green, red and one unused byte each.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;
};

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

Pixels readPixels(HBITMAP bitmap) {
    BITMAP header{};
    GetObjectW(bitmap, sizeof header, &header);
    Pixels out{header.bmWidth, header.bmHeight, {}};
    out.data.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    BITMAPINFO info = topDown32(out.width, out.height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(out.height), out.data.data(), &info,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return out;
}

// Which source cells one target cell covers, and by how much of each: the
// target cell i spans [i * from / to, (i + 1) * from / to) in source cells.
struct Span {
    int first;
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

std::uint32_t blend(const std::uint32_t* pixels, std::ptrdiff_t stride, const Span& span) {
    double channels[3]{};
    for (std::size_t k = 0; k < span.weights.size(); ++k) {
        const std::uint32_t p = pixels[(span.first + static_cast<std::ptrdiff_t>(k)) * stride];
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

// An area-averaging (box filter) resize, one direction at a time.
Pixels resize(const Pixels& source, int width, int height) {
    const std::vector<Span> across = spans(source.width, width);
    Pixels wide{width, source.height, {}};
    wide.data.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(source.height));
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < width; ++x)
            wide.data[static_cast<std::size_t>(y * width + x)] =
                blend(&source.data[static_cast<std::size_t>(y * source.width)], 1,
                      across[static_cast<std::size_t>(x)]);

    const std::vector<Span> down = spans(source.height, height);
    Pixels out{width, height, {}};
    out.data.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.data[static_cast<std::size_t>(y * width + x)] = blend(
                &wide.data[static_cast<std::size_t>(x)], width, down[static_cast<std::size_t>(y)]);
    return out;
}

HBITMAP toBitmap(const Pixels& pixels) {
    BITMAPINFO info = topDown32(pixels.width, pixels.height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr)
        std::memcpy(bits, pixels.data.data(), pixels.data.size() * sizeof(std::uint32_t));
    return bitmap;
}

} // namespace

HBITMAP loadFacePicture(HINSTANCE instance, UINT dpi) {
    // The smallest prebuilt picture at or above this scale, or else the largest;
    // a build may hold only some of them.
    const FaceResource* chosen = nullptr;
    for (const FaceResource& face : kFaceResources) {
        if (FindResourceW(instance, face.name, RT_BITMAP) == nullptr) continue;
        chosen = &face;
        if (faceDpi(face) >= dpi) break;
    }
    if (chosen == nullptr) return nullptr;
    HBITMAP source = loadBitmap(instance, chosen->name);
    if (source == nullptr || faceDpi(*chosen) == dpi) return source;
    const Pixels scaledFace =
        resize(readPixels(source), scaledUp(kFaceWidth, dpi), scaledUp(kFaceHeight, dpi));
    DeleteObject(source);
    return toBitmap(scaledFace);
}

} // namespace calc::win
