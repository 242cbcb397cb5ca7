// The key table as the window lays it out: every key area lies wholly inside
// its painted key and clear of the other areas and of the help area, the
// painted keys keep apart, the keys have their styles, and every calculator
// key is reached by exactly one gesture on one key area and named by a token
// of its own.
#include "input/facelayout.h"
#include "input/keytable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace calc {
namespace {

constexpr Rect kClientArea{0, 0, kMainClientSize.width, kMainClientSize.height};

TEST(KeyTable, KeyAreasLieInsideTheirPaintedKeysAndApart) {
    for (std::size_t i = 0; i < kKeyTable.size(); ++i) {
        const KeyDescription& key = kKeyTable[i];
        SCOPED_TRACE(key.name);
        EXPECT_TRUE(kClientArea.contains(key.painted));
        // A few pixels in from the key's edges, its shadow included.
        const Rect inner{key.painted.left + 2, key.painted.top + 2, key.painted.width - 4,
                         key.painted.height - 4};
        EXPECT_TRUE(inner.contains(key.area));
        EXPECT_FALSE(key.area.intersects(kHelpArea));
        for (std::size_t j = i + 1; j < kKeyTable.size(); ++j) {
            EXPECT_FALSE(key.area.intersects(kKeyTable[j].area)) << kKeyTable[j].name;
            EXPECT_FALSE(key.painted.intersects(kKeyTable[j].painted)) << kKeyTable[j].name;
        }
    }
}

// The digits are light keys with black captions, Clear the one red key, and
// every other key dark.
TEST(KeyTable, KeysHaveTheirStyles) {
    for (const KeyDescription& key : kKeyTable) {
        const bool digit = key.click.key >= Key::Digit0 && key.click.key <= Key::Digit9;
        const KeyStyle expected = digit                         ? KeyStyle::Light
                                  : key.click.key == Key::Clear ? KeyStyle::Red
                                                                : KeyStyle::Dark;
        EXPECT_EQ(key.style, expected) << key.name;
    }
}

TEST(KeyTable, EveryKeyHasOneGestureAndItsOwnToken) {
    std::multiset<Key> reached;
    std::set<std::string_view> tokens;
    std::set<std::string_view> names;
    for (const KeyDescription& key : kKeyTable) {
        names.insert(key.name);
        for (const std::optional<KeyAction>& action : {std::optional(key.click), key.doubleClick}) {
            if (!action) continue;
            reached.insert(action->key);
            tokens.insert(action->token);
            EXPECT_EQ(keyToken(action->key), action->token);
            EXPECT_EQ(keyFromToken(action->token), action->key);
        }
    }
    EXPECT_EQ(names.size(), kKeyTable.size());
    EXPECT_EQ(tokens.size(), static_cast<std::size_t>(kKeyCount));
    ASSERT_EQ(reached.size(), static_cast<std::size_t>(kKeyCount));
    for (int k = 0; k < kKeyCount; ++k)
        EXPECT_EQ(reached.count(static_cast<Key>(k)), 1u) << k;
    EXPECT_EQ(findKeyArea("LPA")->doubleClick->key, Key::MemoryClear);
    EXPECT_EQ(findKeyArea("Label1"), nullptr);
    EXPECT_EQ(keyFromToken(""), std::nullopt);
}

} // namespace
} // namespace calc
