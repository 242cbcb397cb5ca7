// The 24 key areas over the painted keys, in stacking order: where each lies,
// which calculator key its click presses and the caption painted under it. The
// window builds its key areas from this table; tests click through it.
#pragma once

#include "engine/key.h"

#include <QRect>

#include <array>
#include <optional>

struct KeyArea {
    const char* name;
    QRect rect;
    calc::Key key;
    const char16_t* caption;
    std::optional<calc::Key> doubleClickKey = std::nullopt;
};

extern const std::array<KeyArea, 24> kKeyAreas;
