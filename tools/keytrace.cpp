// keytrace: replays keys through the calculator engine and prints, for each
// key, one line of JSON with what the calculator holds afterwards.
//
//   keytrace [--last] [KEY ...]
//
// Keys come from the arguments, or else from standard input as whitespace-
// separated tokens. --last prints only the line of the last key. An unknown
// token is reported on standard error with its position, exit status 2, after
// the lines of the keys before it (with --last, the line of the last of them).
#include "tools/replay.h"
#include "tools/tracejson.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The token as it can be shown safely in one line of a terminal.
std::string printable(std::string_view token) {
    std::string out;
    for (const char ch : token) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

class Trace {
  public:
    explicit Trace(bool lastOnly) : lastOnly_(lastOnly) {}

    // False for an unknown token, which has been reported.
    bool feed(const std::string& token) {
        ++position_;
        const calc::ReplayResult result = calc::replayToken(calculator_, token);
        if (!result.known) {
            flushLast();
            std::cerr << "keytrace: unknown key '" << printable(token) << "' at position "
                      << position_ << '\n';
            return false;
        }
        if (lastOnly_) {
            lastToken_ = token;
            lastFault_ = result.fault;
            haveLast_ = true;
        } else {
            std::cout << calc::traceLine(token, calculator_, result.fault) << '\n';
        }
        return true;
    }

    void flushLast() {
        if (lastOnly_ && haveLast_)
            std::cout << calc::traceLine(lastToken_, calculator_, lastFault_) << '\n';
        haveLast_ = false;
    }

  private:
    calc::Calculator calculator_;
    bool lastOnly_;
    std::size_t position_ = 0;
    bool haveLast_ = false;
    std::string lastToken_;
    std::optional<std::u16string> lastFault_;
};

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool lastOnly = !arguments.empty() && arguments.front() == "--last";
    if (lastOnly) arguments.erase(arguments.begin());

    Trace trace(lastOnly);
    if (!arguments.empty()) {
        for (const std::string& token : arguments)
            if (!trace.feed(token)) return 2;
    } else {
        std::string token;
        while (std::cin >> token)
            if (!trace.feed(token)) return 2;
    }
    trace.flushLast();
    return 0;
}
