#include "windows/facepicture.h"

#include "windows/boxfilter.h"
#include "windows/faceresources.h"
#include "windows/scaling.h"

#include <cstring>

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
        boxFilter(readPixels(source), scaledUp(kFaceWidth, dpi), scaledUp(kFaceHeight, dpi));
    DeleteObject(source);
    return toBitmap(scaledFace);
}

} // namespace calc::win
