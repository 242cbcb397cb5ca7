// libFuzzer target over the calculator engine. The input bytes become a
// sequence of keys; after every key it checks what must always hold, and
// aborts with a message naming the broken rule and the key sequence so far.
//
// Input layout: the first byte picks the caller's floating-point environment
// (rounding mode, x87 precision, status flags already raised); each later byte
// is a calculator key (its value modulo the number of keys), except that a
// byte of 0xF0 or above takes the next two bytes as a little-endian keyboard
// code that goes through the keyboard map, and a byte from 0xE0 to 0xEF is a
// paste: its low two bits tell how the bytes become a text (see pasteText),
// and the next byte how many bytes follow as the clipboard's text.
//
// To see the keys of a saved input: KEYFUZZ_KEYS=1 keyfuzz FILE. At the end
// of a run it tells how many keys and pastes it pressed.
//
// Every input is replayed twice on fresh calculators: once pressing the keys
// directly under that caller environment, once through the keytrace tokens
// under the default environment. Both must give the same trace, line by line.
#include "engine/calculator.h"
#include "engine/fault.h"
#include "input/keyboardmap.h"
#include "input/keytable.h"
#include "input/pastekeys.h"
#include "shell/errorbox.h"
#include "tools/replay.h"
#include "tools/tracejson.h"

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fpu_control.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>
#include <xmmintrin.h>

namespace {

struct Step {
    std::string token;                   // the keytrace token: "7", "pow", "vk:46" ...
    std::optional<calc::Key> key;        // what it presses, if anything
    std::optional<std::u16string> paste; // or the clipboard text it pastes
};

// Keys and pastes pressed directly, over the whole run.
struct Counts {
    unsigned long long keys = 0;
    unsigned long long pastes = 0;
    unsigned long long entered = 0; // pastes that entered a number
};

Counts& counts() {
    static Counts c;
    static const bool reported = [] {
        std::atexit([] {
            std::fprintf(stderr, "keyfuzz: pressed %llu keys and %llu pastes (%llu entered)\n",
                         c.keys, c.pastes, c.entered);
        });
        return true;
    }();
    (void)reported;
    return c;
}

// Counts a key or a paste, and tells each millionth of the run.
void countStep(unsigned long long& counter) {
    ++counter;
    if (const auto done = counts().keys + counts().pastes; done % 1000000 == 0)
        std::fprintf(stderr, "keyfuzz: %llu keys and pastes so far\n", done);
}

// UTF-8 as a toolkit decodes it: every byte that starts no valid sequence
// (a stray continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF, a sequence cut short) becomes U+FFFD.
std::u16string fromUtf8(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t lead = data[i];
        const int length = lead < 0x80    ? 1
                           : lead >= 0xF0 ? 4
                           : lead >= 0xE0 ? 3
                           : lead >= 0xC0 ? 2
                                          : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1FU
                     : length == 3 ? lead & 0x0FU
                                   : lead & 0x07U;
        bool valid = length != 0 && i + static_cast<std::size_t>(length) <= size;
        for (int k = 1; valid && k < length; ++k) {
            valid = (data[i + k] & 0xC0U) == 0x80;
            c = (c << 6) | (data[i + k] & 0x3FU);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= kLeast[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (!valid) {
            text += u'\uFFFD';
            ++i;
        } else if (c > 0xFFFF) {
            text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            i += static_cast<std::size_t>(length);
        } else {
            text += static_cast<char16_t>(c);
            i += static_cast<std::size_t>(length);
        }
    }
    return text;
}

// How the bytes of a paste become its text: 0 as UTF-8; 1 as raw UTF-16
// units (lone surrogates and all, as a Windows clipboard may hold); 2 as
// UTF-8 repeated into a text of some 64,000 units; 3 mapped onto the
// characters of numbers, so that many pastes are numbers.
std::u16string pasteText(std::uint8_t mode, const std::uint8_t* data, std::size_t size) {
    static constexpr char16_t kNumberish[] = u"0123456789,.-+ \t0\u00A0\u202F\u2212\n05";
    std::u16string text;
    switch (mode) {
    case 0: return fromUtf8(data, size);
    case 1:
        for (std::size_t k = 0; k + 1 < size; k += 2)
            text += static_cast<char16_t>(data[k] | (data[k + 1] << 8));
        return text;
    case 2: {
        const std::u16string once = fromUtf8(data, size);
        while (!once.empty() && text.size() < 65536)
            text += once;
        return text;
    }
    default:
        for (std::size_t k = 0; k < size; ++k)
            text += kNumberish[data[k] % (std::size(kNumberish) - 1)];
        return text;
    }
}

std::vector<Step> decode(const std::uint8_t* data, std::size_t size) {
    std::vector<Step> steps;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= 0xE0 && data[i] < 0xF0) {
            if (i + 1 >= size) break; // a paste needs its length byte
            const std::size_t length = std::min<std::size_t>(data[i + 1], size - i - 2);
            std::u16string text = pasteText(data[i] & 3U, data + i + 2, length);
            i += 1 + length;
            steps.push_back({calc::pasteToken(text), std::nullopt, std::move(text)});
        } else if (data[i] >= 0xF0) {
            if (i + 2 >= size) break; // a keyboard code needs two more bytes
            const auto code = static_cast<std::uint16_t>(data[i + 1] | (data[i + 2] << 8));
            i += 2;
            Step step{"vk:" + std::to_string(code), std::nullopt, std::nullopt};
            const auto row = calc::FormShortCut(code);
            if (row && row->action == calc::ShortCut::Action::Press) step.key = row->key;
            steps.push_back(std::move(step));
        } else {
            const auto key = static_cast<calc::Key>(data[i] % calc::kKeyCount);
            steps.push_back({std::string(calc::keyToken(key)), key, std::nullopt});
        }
    }
    return steps;
}

std::string joined(const std::vector<Step>& steps, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < steps.size(); ++i) {
        if (i) out += ' ';
        out += steps[i].token;
    }
    return out;
}

[[noreturn]] void fail(const char* rule, const std::vector<Step>& steps, std::size_t count,
                       const std::string& detail) {
    std::fprintf(stderr, "\nkeyfuzz: %s\n  keys: %s\n  %s\n", rule, joined(steps, count).c_str(),
                 detail.c_str());
    std::abort();
}

// The parts of the floating-point environment that a key must leave alone.
struct Environment {
    fpu_control_t control;
    unsigned x87Flags;
    unsigned mxcsr;
    int rounding;
    int flags;

    static Environment current() {
        Environment e{};
        _FPU_GETCW(e.control);
        std::fenv_t env;
        std::fegetenv(&env);
        e.x87Flags = env.__status_word & FE_ALL_EXCEPT;
        e.mxcsr = _mm_getcsr();
        e.rounding = std::fegetround();
        e.flags = std::fetestexcept(FE_ALL_EXCEPT);
        return e;
    }

    bool operator==(const Environment&) const = default;

    std::string describe() const {
        char text[128];
        std::snprintf(text, sizeof text, "x87 cw %#x flags %#x, mxcsr %#x, rounding %#x, flags %#x",
                      static_cast<unsigned>(control), x87Flags, mxcsr,
                      static_cast<unsigned>(rounding), static_cast<unsigned>(flags));
        return text;
    }
};

// Puts the caller's environment that the first byte asks for in place.
void enterCallerEnvironment(std::uint8_t selector) {
    static constexpr int kRounding[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    static constexpr fpu_control_t kPrecision[] = {_FPU_EXTENDED, _FPU_DOUBLE, _FPU_SINGLE,
                                                   _FPU_EXTENDED};
    std::fesetround(kRounding[selector & 3U]);
    fpu_control_t cw;
    _FPU_GETCW(cw);
    cw = static_cast<fpu_control_t>((cw & ~_FPU_EXTENDED) | kPrecision[(selector >> 2) & 3U]);
    _FPU_SETCW(cw);
    std::feclearexcept(FE_ALL_EXCEPT);
    // The upper bits choose which status flags the caller has already raised.
    const int raised = ((selector & 0x10U) ? FE_INEXACT : 0) |
                       ((selector & 0x20U) ? FE_UNDERFLOW : 0) |
                       ((selector & 0x40U) ? FE_OVERFLOW | FE_DIVBYZERO : 0) |
                       ((selector & 0x80U) ? FE_INVALID : 0);
    std::feraiseexcept(raised);
}

bool validFault(const std::u16string& box) {
    static const std::u16string fixed[] = {u"Invalid floating point operation.",
                                           u"Floating point division by zero.",
                                           u"Floating point overflow."};
    for (const auto& text : fixed)
        if (box == text) return true;
    const std::u16string head = u"'";
    const std::u16string tail = u"' is not a valid floating point value.";
    return box.size() >= head.size() + tail.size() && box.starts_with(head) && box.ends_with(tail);
}

bool validSign(const std::u16string& lz) {
    return lz.empty() || lz == u"-";
}

bool validOperationSign(const std::u16string& lpz) {
    static const std::u16string allowed[] = {u"", u"=", u"+", u"-", u"*", u"/", u"\u0441", u"c"};
    for (const auto& text : allowed)
        if (lpz == text) return true;
    return false;
}

// A minus is applied once: no text held, shown or reported carries two signs.
bool signedOnce(const calc::Calculator& calculator, const std::optional<std::u16string>& fault) {
    const auto doubled = [](const std::u16string& text) { return text.find(u"--") != text.npos; };
    const calc::CalculatorState& state = calculator.state();
    for (const calc::TextField& field : calc::kTextFields)
        if (doubled(state.*field.member)) return false;
    return !doubled(calculator.display().LP) && !(fault && doubled(*fault));
}

// An entered paste shows what typing its number on a fresh entry shows.
void checkPasted(const calc::Calculator& calculator, const Step& step,
                 const std::vector<Step>& steps, std::size_t count) {
    ++counts().entered;
    calc::Calculator fresh;
    const std::optional<std::vector<calc::Key>> keys = calc::pasteKeys(*step.paste);
    for (const calc::Key key : *keys)
        fresh.press(key);
    const calc::Display& shown = calculator.display();
    if (shown.LP != fresh.display().LP || shown.LZ != fresh.display().LZ)
        fail("a paste shows another number than typing it", steps, count,
             calc::toUtf8(shown.LZ + shown.LP) + " against " +
                 calc::toUtf8(fresh.display().LZ + fresh.display().LP));
}

// Presses one step directly and checks every rule that must hold after it.
std::optional<std::u16string> pressChecked(calc::Calculator& calculator, const Step& step,
                                           const std::vector<Step>& steps, std::size_t count) {
    const Environment before = Environment::current();
    std::optional<std::u16string> fault;
    try {
        if (step.key) {
            countStep(counts().keys);
            calculator.press(*step.key);
        } else if (step.paste) {
            countStep(counts().pastes);
            const calc::Calculator untouched = calculator;
            if (calc::pasteNumber(calculator, *step.paste))
                checkPasted(calculator, step, steps, count);
            else if (!(calculator.state() == untouched.state() &&
                       calculator.display() == untouched.display()))
                fail("a refused paste changed the calculator", steps, count, step.token);
        }
    } catch (const calc::Fault& f) {
        fault = calc::shell::errorBoxText(f.message());
    }
    const Environment after = Environment::current();
    if (!(after == before))
        fail("the key changed the floating-point environment", steps, count,
             "before: " + before.describe() + "; after: " + after.describe());
    if (fault && !validFault(*fault))
        fail("a fault that is none of the four messages", steps, count, calc::toUtf8(*fault));
    if (!validSign(calculator.display().LZ))
        fail("LZ holds something else than nothing or \"-\"", steps, count,
             calc::toUtf8(calculator.display().LZ));
    if (!validOperationSign(calculator.display().LPZ))
        fail("LPZ holds no operation sign", steps, count, calc::toUtf8(calculator.display().LPZ));
    if (!signedOnce(calculator, fault))
        fail("a text with two signs", steps, count, calc::traceLine(step.token, calculator, fault));
    return fault;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<Step> steps = decode(data + 1, size - 1);
    static const bool showKeys = std::getenv("KEYFUZZ_KEYS") != nullptr;
    if (showKeys)
        std::fprintf(stderr, "keyfuzz: environment %#x, keys: %s\n", data[0],
                     joined(steps, steps.size()).c_str());

    std::fenv_t harness;
    std::fegetenv(&harness);
    enterCallerEnvironment(data[0]);
    std::vector<std::string> direct;
    calc::Calculator first;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto fault = pressChecked(first, steps[i], steps, i + 1);
        direct.push_back(calc::traceLine(steps[i].token, first, fault));
    }
    std::fesetenv(&harness);

    calc::Calculator second;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const calc::ReplayResult result = calc::replayToken(second, steps[i].token);
        if (!result.known) fail("keytrace refused a token", steps, i + 1, steps[i].token);
        const std::string line = calc::traceLine(steps[i].token, second, result.fault);
        if (line != direct[i])
            fail("the same keys gave another trace (caller environment vs default, direct vs "
                 "keytrace tokens)",
                 steps, i + 1, "first:  " + direct[i] + "\n  second: " + line);
    }
    return 0;
}
