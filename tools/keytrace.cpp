// keytrace: replays keys through the calculator engine and prints, for each
// key, one line of JSON with what the calculator holds afterwards.
//
//   keytrace [--lines] [--last] [KEY ...]
//
// Keys come from the arguments, or else from standard input as whitespace-
// separated tokens. --last prints only the line of the last key. --lines makes
// each line of standard input a key sequence of its own, replayed on a fresh
// calculator (with --last: the last line of each sequence), so that one run
// can check many sequences.
//
// Exit status: 0 when every key was replayed and every line written. 2 for an
// unknown token, reported on standard error with its position after the lines
// of the keys before it (with --last, the line of the last of them). 1 when
// standard input cannot be read or the output cannot be written, with one line
// on standard error naming the cause: a trace that silently lost lines would
// pass for a good one. Output goes through stdio rather than iostreams because
// only stdio tells a failed write, and why, apart from the end of the input.
#include "tools/replay.h"
#include "tools/tracejson.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kStatusIoFailure = 1;
constexpr int kStatusUnknownKey = 2;

// An unknown token is echoed up to this many bytes: a runaway token (a whole
// file without spaces) would otherwise become an error line just as long.
constexpr std::size_t kEchoLimit = 60;

// The token as it can be shown safely in one line of a terminal.
std::string printable(std::string_view token) {
    std::string out;
    for (const char ch : token.substr(0, kEchoLimit)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (token.size() > kEchoLimit) out += "...";
    return out;
}

// "unknown key 'x' at position 3", with the length of a token cut short, and
// " on line 2" when each line is a sequence of its own.
void reportUnknown(std::string_view token, std::size_t position, std::size_t line) {
    const std::string length =
        token.size() > kEchoLimit ? " (" + std::to_string(token.size()) + " bytes)" : "";
    const std::string where = line != 0 ? " on line " + std::to_string(line) : "";
    std::fprintf(stderr, "keytrace: unknown key '%s'%s at position %zu%s\n",
                 printable(token).c_str(), length.c_str(), position, where.c_str());
}

struct OutputFailure {
    int error; // errno of the failed write
};

// Standard output, every write checked.
void writeLine(std::string_view line) {
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() ||
        std::putc('\n', stdout) == EOF)
        throw OutputFailure{errno};
}

void flushOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) throw OutputFailure{errno};
}

// Whitespace-separated tokens from standard input, read in large blocks.
class TokenReader {
  public:
    // False at the end of the input or on a read error (then error() is set).
    bool next(std::string& token) {
        token.clear();
        for (;;) {
            if (pos_ == size_ && !refill()) return !token.empty() && error_ == 0;
            const std::string_view rest(buffer_.data() + pos_, size_ - pos_);
            const std::size_t end = rest.find_first_of(kSpace);
            if (token.empty() && end != 0) tokenLine_ = newlines_;
            token.append(rest.substr(0, end));
            if (end == std::string_view::npos) {
                pos_ = size_;
                continue;
            }
            if (rest[end] == '\n') ++newlines_;
            pos_ += end + 1;
            if (!token.empty()) return true;
        }
    }

    int error() const { return error_; }
    // The line of the token next() gave last, counted from 0.
    std::size_t line() const { return tokenLine_; }

  private:
    static constexpr std::string_view kSpace = " \t\n\v\f\r";

    bool refill() {
        size_ = std::fread(buffer_.data(), 1, buffer_.size(), stdin);
        pos_ = 0;
        if (std::ferror(stdin)) error_ = errno;
        return size_ != 0;
    }

    std::vector<char> buffer_ = std::vector<char>(1 << 16);
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    int error_ = 0;
    std::size_t newlines_ = 0;
    std::size_t tokenLine_ = 0;
};

class Trace {
  public:
    explicit Trace(bool lastOnly) : lastOnly_(lastOnly) {}

    // False for a token that names no key; nothing is pressed for it.
    bool feed(const std::string& token) {
        ++position_;
        const calc::ReplayResult result = calc::replayToken(calculator_, token);
        if (!result.known) return false;
        if (lastOnly_) {
            lastToken_ = token;
            lastFault_ = result.fault;
            haveLast_ = true;
        } else {
            writeLine(calc::traceLine(token, calculator_, result.fault));
        }
        return true;
    }

    // Writes the line --last has held back.
    void finish() {
        if (lastOnly_ && haveLast_) writeLine(calc::traceLine(lastToken_, calculator_, lastFault_));
        haveLast_ = false;
    }

    std::size_t position() const { return position_; }

  private:
    calc::Calculator calculator_;
    bool lastOnly_;
    std::size_t position_ = 0;
    bool haveLast_ = false;
    std::string lastToken_;
    std::optional<std::u16string> lastFault_;
};

// Why the replay stopped before the end of the keys, if it did, and where:
// the position in the sequence, and its line (from 1) with --lines.
struct Stop {
    std::optional<std::string> unknownToken;
    int readError = 0;
    std::size_t position = 0;
    std::size_t line = 0;
};

// The lines of the keys before a stop are written first: they are good.
Stop replayArguments(bool lastOnly, const std::vector<std::string>& tokens) {
    Trace trace(lastOnly);
    for (const std::string& token : tokens) {
        if (!trace.feed(token)) {
            trace.finish();
            return {token, 0, trace.position()};
        }
    }
    trace.finish();
    return {};
}

// One sequence for the whole input, or with `byLine` one for each line.
Stop replayInput(bool lastOnly, bool byLine) {
    TokenReader reader;
    std::string token;
    std::optional<Trace> trace;
    std::size_t line = 0;
    while (reader.next(token)) {
        if (!trace || (byLine && reader.line() != line)) {
            if (trace) trace->finish();
            trace.emplace(lastOnly);
            line = reader.line();
        }
        if (!trace->feed(token)) {
            trace->finish();
            return {token, 0, trace->position(), byLine ? line + 1 : 0};
        }
    }
    if (trace) trace->finish();
    return {std::nullopt, reader.error()};
}

// Takes the option from the front of the arguments if it is there.
bool takeOption(std::vector<std::string>& arguments, std::string_view option) {
    const auto found = std::find(arguments.begin(), arguments.end(), option);
    if (found == arguments.end() || found - arguments.begin() > 1) return false;
    arguments.erase(found);
    return true;
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes as everywhere: no CR before each line feed.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool byLine = takeOption(arguments, "--lines");
    const bool lastOnly = takeOption(arguments, "--last");

    try {
        const Stop stop = arguments.empty() ? replayInput(lastOnly, byLine)
                                            : replayArguments(lastOnly, arguments);
        flushOutput();
        if (stop.unknownToken) {
            reportUnknown(*stop.unknownToken, stop.position, stop.line);
            return kStatusUnknownKey;
        }
        if (stop.readError != 0) {
            std::fprintf(stderr, "keytrace: cannot read the keys from standard input: %s\n",
                         std::strerror(stop.readError));
            return kStatusIoFailure;
        }
    } catch (const OutputFailure& failure) {
        std::fprintf(stderr, "keytrace: cannot write the output: %s\n",
                     std::strerror(failure.error));
        return kStatusIoFailure;
    }
    return 0;
}
