// Replaying key sequences through the calculator in tests, and one row of a
// key-sequence table: key tokens in, display texts, fault and state out.
#pragma once

#include "engine/calculator.h"
#include "input/keytable.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace calc::test {

// Space-separated key tokens as keytrace takes them ("1 2 + 3 =", "pow",
// "vk:67"). Returns the error box text (UTF-8) of every key that faulted.
// A token that names no key fails the test.
std::vector<std::string> replay(Calculator& calculator, std::string_view keys);

// A variable of the state by its name, as text: integers in decimal, texts in
// UTF-8; also the display texts "LP", "LZ", "LPZ" and "Shape1" (true/false).
std::optional<std::string> valueOf(const Calculator& calculator, std::string_view name);

struct Expect {
    std::string_view name;
    std::string_view value;
};

// One row: on a fresh calculator, the keys; then what LP, LZ and LPZ show, the
// faults' box text (empty: none; a fault in the middle of the keys counts) and
// the state variables the row cares about.
struct KeyCase {
    std::string_view name;
    std::string_view keys;
    std::string_view LP;
    std::string_view LZ;
    std::string_view LPZ;
    std::string_view fault;
    std::vector<Expect> state;
};

void checkCase(const KeyCase& row);

// The name of a table row (any row type with a `name` member), for
// INSTANTIATE_TEST_SUITE_P.
struct RowName {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return std::string(row.param.name);
    }
};

void PrintTo(const KeyCase& row, std::ostream* out);

// A fixture for a subject's own table of key sequences.
class KeyCaseTest : public testing::TestWithParam<KeyCase> {};

} // namespace calc::test

namespace calc {
// A display in failure messages: its texts in UTF-8 and the dot.
void PrintTo(const Display& display, std::ostream* out);
} // namespace calc
