// The calculator's 24 painted keys, one row each: the name of the key area
// laid over the key, the calculator key a click on it presses (and a double
// click, on П+ only), where the key area lies, the caption and style painted
// on the key, where the painted key stands on the face, and the tokens keytrace
// and the test tables name the keys by. This is the one place these facts are
// written: the window lays its key areas from it, the face picture paints its
// keys from it, keytrace and the fuzz corpus read their tokens from it, and
// the artwork test checks the picture against it. Rectangles are window
// pixels at 96 dots per inch. No Qt here, so the engine's tools can use it.
#pragma once

#include "engine/key.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace calc {

// Left, top, width and height, as the window's layout states rectangles.
struct Rect {
    int left;
    int top;
    int width;
    int height;

    // The last column and row inside the rectangle (as QRect counts them).
    constexpr int right() const { return left + width - 1; }
    constexpr int bottom() const { return top + height - 1; }
    constexpr bool contains(const Rect& r) const {
        return r.left >= left && r.top >= top && r.right() <= right() && r.bottom() <= bottom();
    }
    constexpr bool intersects(const Rect& r) const {
        return r.left <= right() && left <= r.right() && r.top <= bottom() && top <= r.bottom();
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Light keys have a grey gradient and a black caption (the digits); dark keys
// are flat grey-brown with a white caption; the red key is Clear.
enum class KeyStyle { Light, Dark, Red };

// A calculator key as a gesture on a key area presses it, with its token.
struct KeyAction {
    Key key;
    std::string_view token;
};

struct KeyDescription {
    const char* name; // the key area's control name, "L1"
    KeyAction click;
    std::optional<KeyAction> doubleClick;
    Rect area;                   // the invisible key area
    std::u16string_view caption; // painted on the key; also the area's accessible name
    KeyStyle style;
    Rect painted; // the painted key, its shadow included
};

// In the stacking order of the key areas.
extern const std::array<KeyDescription, 24> kKeyTable;

// The row whose area has this control name, or none.
const KeyDescription* findKeyArea(std::string_view name);

// The tokens of keytrace and the test tables: "0".."9", ",", "back", "sign",
// "C", "+", "-", "*", "/", "=", "%", "pow", "root", "store", "mclear",
// "recall". Every key has exactly one.
std::string_view keyToken(Key key);
std::optional<Key> keyFromToken(std::string_view token);

} // namespace calc
