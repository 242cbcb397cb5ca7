/*
 * Feeds key tokens to a calculator and compares what it then shows and holds with one table row.
 * checkCase builds a new calculator for each row, so rows share no state; it plays the keys
 * through replay, then looks up the row's state variables by name through valueOf. A mismatch is
 * recorded without stopping, so the remaining checks of the row still run.
 */
#include "tests/engine/keysequence.h"

#include "tools/replay.h"
#include "tools/tracejson.h"

#include <sstream>

namespace calc::test {

std::vector<std::string> replay(Calculator& calculator, std::string_view keys) {
    std::vector<std::string> faults;
    std::istringstream tokens{std::string(keys)};
    std::string token;
    while (tokens >> token) {
        const ReplayResult result = replayToken(calculator, token);
        // The loop goes on after an unknown token, so the later keys still act and their faults
        // are still collected.
        if (!result.known) ADD_FAILURE() << "the test names an unknown key: " << token;
        if (result.fault) faults.push_back(toUtf8(*result.fault));
    }
    return faults;
}

std::optional<std::string> valueOf(const Calculator& calculator, std::string_view name) {
    if (name == "LP") return toUtf8(calculator.display().LP);
    if (name == "LZ") return toUtf8(calculator.display().LZ);
    if (name == "LPZ") return toUtf8(calculator.display().LPZ);
    if (name == "Shape1") return calculator.display().Shape1 ? "true" : "false";
    for (const IntegerField& field : kIntegerFields)
        if (field.name == name) return std::to_string(calculator.state().*field.member);
    for (const TextField& field : kTextFields)
        if (field.name == name) return toUtf8(calculator.state().*field.member);
    return std::nullopt;
}

void checkCase(const KeyCase& row) {
    Calculator calculator;
    const std::vector<std::string> faults = replay(calculator, row.keys);
    std::vector<std::string> expectedFaults;
    // Whole lists are compared, so a row can expect at most one fault: a second one fails it even
    // with the same text.
    if (!row.fault.empty()) expectedFaults.emplace_back(row.fault);
    EXPECT_EQ(faults, expectedFaults) << "faults";
    EXPECT_EQ(toUtf8(calculator.display().LP), row.LP) << "LP";
    EXPECT_EQ(toUtf8(calculator.display().LZ), row.LZ) << "LZ";
    EXPECT_EQ(toUtf8(calculator.display().LPZ), row.LPZ) << "LPZ";
    for (const Expect& expect : row.state) {
        const std::optional<std::string> value = valueOf(calculator, expect.name);
        if (!value) {
            ADD_FAILURE() << "the test names an unknown variable: " << expect.name;
            // An empty optional must not be dereferenced below, so a misspelled name skips to the
            // next variable.
            continue;
        }
        EXPECT_EQ(*value, expect.value) << expect.name;
    }
}

void PrintTo(const KeyCase& row, std::ostream* out) {
    *out << "keys: " << row.keys;
}

} // namespace calc::test

namespace calc {

void PrintTo(const Display& display, std::ostream* out) {
    *out << "{LP \"" << toUtf8(display.LP) << "\", LZ \"" << toUtf8(display.LZ) << "\", LPZ \""
         << toUtf8(display.LPZ) << "\", Shape1 " << (display.Shape1 ? "shown" : "hidden") << '}';
}

} // namespace calc
