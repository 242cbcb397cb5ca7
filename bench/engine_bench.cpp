// Key handling speed of the calculator engine, in keys per second: a realistic
// mixed sequence (typing, chains, percent, power, root, memory, faults), and
// the heaviest single keys, each pressed on a copy of a calculator prepared
// just before it. BM_CopyOnly is the copy alone, to subtract from those.
#include "engine/calculator.h"
#include "engine/fault.h"
#include "input/keytable.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<calc::Key> keys(const std::string& tokens) {
    std::vector<calc::Key> out;
    std::istringstream in(tokens);
    for (std::string token; in >> token;)
        if (const auto key = calc::keyFromToken(token)) out.push_back(*key);
    return out;
}

void press(calc::Calculator& calculator, calc::Key key) {
    try {
        calculator.press(key);
    } catch (const calc::Fault&) {
        // the error box would show it; the calculator goes on
    }
}

// What a user types in a session: sums, chains, a percent, powers, roots,
// memory, corrections, the odd fault, a Clear between calculations.
const char* const kMixed = "1 2 + 3 4 , 5 = C "
                           "3 + 4 * 2 - 5 = C "
                           "8 0 + 2 0 % C "
                           "1 2 3 4 5 6 7 8 back back 9 sign + 1 0 0 = C "
                           "2 / 3 * 3 = store C "
                           "1 , 5 pow 2 , 5 = C "
                           "2 root root C "
                           "recall * 1 0 0 = mclear C "
                           "9 9 9 9 9 9 9 9 + 1 = C "
                           "2 sign pow 0 5 = C "
                           "1 0 0 + 5 0 - 1 0 % C "
                           "5 + 4 root 7 = C ";

void BM_MixedSequence(benchmark::State& state) {
    const std::vector<calc::Key> sequence = keys(kMixed);
    calc::Calculator calculator;
    for (auto _ : state) {
        for (const calc::Key key : sequence)
            press(calculator, key);
        benchmark::DoNotOptimize(calculator.display().LP.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sequence.size()));
}
BENCHMARK(BM_MixedSequence);

// One key pressed on a copy of a calculator that the prefix keys prepared.
void BM_Key(benchmark::State& state, const char* prefix, calc::Key key) {
    calc::Calculator prepared;
    for (const calc::Key k : keys(prefix))
        press(prepared, k);
    for (auto _ : state) {
        calc::Calculator calculator = prepared;
        press(calculator, key);
        benchmark::DoNotOptimize(calculator.display().LP.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Key, evaluation_2_div_3, "2 / 3", calc::Key::Equals);
BENCHMARK_CAPTURE(BM_Key, chained_operator, "1 2 3 , 4 5 * 6 7 , 8 9", calc::Key::Add);
BENCHMARK_CAPTURE(BM_Key, percent, "8 0 + 2 0", calc::Key::Percent);
BENCHMARK_CAPTURE(BM_Key, power_fractional, "1 , 5 pow 2 , 7 5", calc::Key::Equals);
BENCHMARK_CAPTURE(BM_Key, power_whole_large, "1 , 0 0 0 0 1 pow 9 9 9 9 9 9 9 9",
                  calc::Key::Equals);
BENCHMARK_CAPTURE(BM_Key, root, "2", calc::Key::Root);
BENCHMARK_CAPTURE(BM_Key, digit, "1 2 3", calc::Key::Digit4);

void BM_CopyOnly(benchmark::State& state) {
    calc::Calculator prepared;
    for (const calc::Key k : keys("1 , 5 pow 2 , 7 5"))
        press(prepared, k);
    for (auto _ : state) {
        calc::Calculator calculator = prepared;
        benchmark::DoNotOptimize(calculator.display().LP.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyOnly);

} // namespace

BENCHMARK_MAIN();
