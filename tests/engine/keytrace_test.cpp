// keytrace's command-line interface, run as the built tool: keys from the
// arguments or from standard input, --last, unknown tokens, the JSON lines,
// and output that cannot be written or input that cannot be read.
#include "tools/replay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one run left behind, copied out of the files so that a later run cannot change it. The
// status starts at -1, which no exit status can equal, so a run that yields none fails the
// comparison.
struct ToolRun {
    std::vector<std::string> lines; // standard output
    std::string errors;             // standard error
    int status = -1;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty text, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Single quotes keep the shell from expanding a token such as * into file names. Quotes inside the
// word are not escaped, so it must hold no single quote itself.
std::string quoted(const std::string& word) {
    return "'" + word + "'";
}

// Runs keytrace with these arguments (each passed as one word) and, when
// `input` is given, that text on standard input.
ToolRun keytrace(const std::vector<std::string>& arguments, const std::string* input = nullptr) {
    // Tests run in parallel processes: the files carry this process's id.
    const std::string dir = testing::TempDir() + std::to_string(getpid()) + "_";
    // Each call in a process reuses these three names and overwrites the files of the call before.
    const std::string in = dir + "keytrace_in.txt", out = dir + "keytrace_out.txt",
                      err = dir + "keytrace_err.txt";
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // tool starts. Without input the file is empty and the tool meets the end of input at once
    // instead of waiting on a terminal.
    std::ofstream(in, std::ios::binary) << (input ? *input : std::string());
    std::string command = quoted(KEYTRACE_PATH);
    for (const std::string& argument : arguments)
        command += ' ' + quoted(argument);
    command += " <" + quoted(in) + " >" + quoted(out) + " 2>" + quoted(err);
    const int raw = std::system(command.c_str());

    ToolRun run;
    // system() returns a wait status, not the exit status: on Linux an exit with 2 arrives as 512
    // and has to be unpacked.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(readFile(out));
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    run.errors = readFile(err);
    return run;
}

// Runs `script` with sh, with "$0" naming keytrace. The script leaves
// keytrace's exit status in the file "$1" and its standard error in "$2".
ToolRun keytraceScript(const std::string& script) {
    const std::string dir = testing::TempDir() + std::to_string(getpid()) + "_";
    const std::string status = dir + "script_status.txt", err = dir + "script_err.txt";
    // Empties the file, so a status left by an earlier script cannot pass for this one. If the
    // script writes none, the extraction below fails and the status stays -1.
    std::ofstream(status) << "";
    // After the script text, sh -c assigns the following words to $0, $1 and $2 in turn. The
    // script is put in single quotes too, so it may use only double quotes.
    const std::string command = "sh -c " + quoted(script) + ' ' + quoted(KEYTRACE_PATH) + ' ' +
                                quoted(status) + ' ' + quoted(err);
    // This is the status of the script's last command, such as echo, and says nothing about
    // keytrace's own.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;

    ToolRun run;
    std::istringstream(readFile(status)) >> run.status;
    run.errors = readFile(err);
    return run;
}

ToolRun keytraceInput(const std::vector<std::string>& arguments, const std::string& input) {
    return keytrace(arguments, &input);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// A final line break adds no empty entry, so a message of one line counts as one.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A member of a trace line: a display member, or else a state variable.
nlohmann::json member(const std::string& line, const std::string& name) {
    // A missing name makes at() throw, and so does a line that is not JSON, so a misspelled member
    // fails the test instead of comparing as null.
    const nlohmann::json trace = nlohmann::json::parse(line);
    return trace.contains(name) ? trace[name] : trace.at("state").at(name);
}

TEST(Keytrace, TwoThirdsLineExactly) {
    const ToolRun run = keytrace({"2", "/", "3", "="});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    ASSERT_EQ(run.lines.size(), 4U);
    // The adjacent literals join into one line, so the order and spelling of the members are
    // checked too. The display cuts the quotient to 0,6666666, while FirstOperand keeps it rounded
    // to 15 digits, ending in 7.
    EXPECT_EQ(run.lines.back(),
              R"({"key":"=","LP":"0,6666666","LZ":"","LPZ":"=","Shape1":false,"fault":null,)"
              R"("state":{"DigitCount":0,"CommaTyped":0,"ActiveOp":3,"OpSignDue":0,)"
              R"("ResultShown":1,"ChainResult":0,"OpSlotA":3,"OpSlotB":0,"OpSlotToggle":1,)"
              R"("LastOp":3,"ChainEval":0,"EntryNegative":0,"PowerPending":0,"PercentPending":0,)"
              R"("PowerFailed":0,"OperandHeld":1,"HelpOpen":0,"OpJustPressed":0,)"
              R"("EntryText":"","FirstOperand":"0,666666666666667","SecondOperand":"",)"
              R"("PowerBase":"","PowerExponent":"","MemoryText":"","OpSignText":"/"}})");
    EXPECT_EQ(member(run.lines[0], "key"), "2");
    EXPECT_EQ(member(run.lines[0], "LP"), "2");
    EXPECT_EQ(member(run.lines[1], "LPZ"), "/");
}

TEST(Keytrace, StandardInputGivesTheSameLines) {
    const ToolRun fromArguments = keytrace(words("1 2 + 3 sign * 4 % store = pow 2 = root recall"));
    // The same 15 keys, parted by double blanks, a tab, an empty line and a carriage return, and
    // with no line break at the end.
    const ToolRun fromInput =
        keytraceInput({}, "1 2  +\n3\tsign *\n\n 4 % store\r\n= pow 2 = root recall");
    EXPECT_EQ(fromInput.status, 0);
    EXPECT_EQ(fromInput.lines.size(), 15U);
    EXPECT_EQ(fromInput.lines, fromArguments.lines);
}

TEST(Keytrace, LastPrintsOnlyTheLastLine) {
    const ToolRun all = keytrace(words("3 + 4 * 2 - 5 ="));
    const ToolRun last = keytrace(words("--last 3 + 4 * 2 - 5 ="));
    EXPECT_EQ(last.status, 0);
    ASSERT_EQ(last.lines.size(), 1U);
    EXPECT_EQ(last.lines.front(), all.lines.back());
    // The chain runs from left to right: 3 + 4 is 7, times 2 is 14, minus 5 is 9. Multiplying
    // first would give 6.
    EXPECT_EQ(member(last.lines.front(), "LP"), "9");
}

TEST(Keytrace, LastWithStandardInput) {
    // The sum is 100000000, one digit more than the eight the display takes, so the error text
    // appears instead of a number.
    const ToolRun run = keytraceInput({"--last"}, "9 9 9 9 9 9 9 9 + 1 =\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1U);
    EXPECT_EQ(member(run.lines.front(), "LP"), "Нет числа");
    EXPECT_EQ(member(run.lines.front(), "key"), "=");
}

TEST(Keytrace, UnknownTokenStopsWithStatusTwo) {
    const ToolRun run = keytrace({"1", "+", "x", "2"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.lines.size(), 2U) << "the lines of the keys before it";
    const std::vector<std::string> errorLines = linesOf(run.errors);
    ASSERT_EQ(errorLines.size(), 1U);
    EXPECT_NE(errorLines.front().find('x'), std::string::npos) << errorLines.front();
    // Positions count from 1 and include the operator keys, so x is the third token.
    EXPECT_NE(errorLines.front().find('3'), std::string::npos) << errorLines.front();
}

TEST(Keytrace, UnknownTokenOnStandardInputCountsAcrossLines) {
    // Without --lines the position runs on over line breaks: six keys come before sqrt, which
    // makes it the seventh.
    const ToolRun run = keytraceInput({}, "1 +\n2 = pow\nroot sqrt 5\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.lines.size(), 6U);
    EXPECT_NE(run.errors.find("sqrt"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find('7'), std::string::npos) << run.errors;
}

// With --lines each line starts on a fresh calculator: the second line's
// 3 = finishes nothing of the first line's, and recalls no memory from it.
TEST(Keytrace, LinesAreSequencesOfTheirOwn) {
    const ToolRun run = keytraceInput({"--lines"}, "5 store +\n\n3 = recall\r\n1 / 3 =");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    // Three keys, three and four; the empty line between them adds nothing.
    ASSERT_EQ(run.lines.size(), 10U);
    const ToolRun first = keytrace(words("5 store +"));
    const ToolRun second = keytrace(words("3 = recall"));
    const ToolRun third = keytrace(words("1 / 3 ="));
    std::vector<std::string> expected = first.lines;
    expected.insert(expected.end(), second.lines.begin(), second.lines.end());
    expected.insert(expected.end(), third.lines.begin(), third.lines.end());
    EXPECT_EQ(run.lines, expected);
    // Index 5 is the recall on the second sequence. Had the memory survived from the first, it
    // would show 5.
    EXPECT_EQ(member(run.lines[5], "LP"), "3");
}

TEST(Keytrace, LinesWithLastPrintTheLastLineOfEach) {
    // The keys 0 5 enter 0,5, so the first sequence is the square root of 2. The empty line prints
    // no line of its own even with --last.
    const ToolRun run = keytraceInput({"--lines", "--last"}, "2 pow 0 5 =\n\n1 / 3 =\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 2U);
    EXPECT_EQ(member(run.lines[0], "LP"), "1,4142135");
    EXPECT_EQ(member(run.lines[1], "LP"), "0,3333333");
}

TEST(Keytrace, LinesNameTheLineOfAnUnknownToken) {
    const ToolRun run = keytraceInput({"--lines"}, "1 +\n2 = x 4\n5\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.lines.size(), 4U) << "the lines of the keys before it";
    EXPECT_NE(run.errors.find("'x' at position 3 on line 2"), std::string::npos) << run.errors;
}

TEST(Keytrace, RefusedTokens) {
    // Near misses of valid tokens: names are case-sensitive, two digits are two tokens, a vk code
    // must be a number within 16 bits (70000 exceeds 65535), and a paste escape needs exactly four
    // hexadecimal digits, so %41 is refused.
    for (const char* token : {"x", "10", "plus", "c", "Pow", "vk:", "vk:abc", "vk:70000",
                              "==", "paste", "paste:%41", "paste:%00G1", "paste:5%"}) {
        SCOPED_TRACE(token);
        const ToolRun run = keytrace({token});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.lines.empty());
        EXPECT_NE(run.errors.find('1'), std::string::npos) << run.errors;
    }
}

TEST(Keytrace, NoKeysPrintNothing) {
    // All three runs finish before the loop starts, which works because each ToolRun holds its own
    // copy of the output.
    for (const ToolRun& run : {keytrace({}), keytrace({"--last"}), keytraceInput({}, " \n\t\n")}) {
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.lines.empty());
        EXPECT_EQ(run.errors, "");
    }
}

TEST(Keytrace, VirtualKeysGoThroughTheKeyboardMap) {
    const ToolRun viaMap = keytrace(words("vk:98 vk:107 vk:99 vk:187"));
    const ToolRun direct = keytrace(words("2 + 3 ="));
    ASSERT_EQ(viaMap.status, 0);
    ASSERT_EQ(viaMap.lines.size(), 4U);
    EXPECT_EQ(member(viaMap.lines.back(), "LP"), "5");
    // The state is compared on its own because the key member repeats the token as given, so the
    // whole lines differ.
    EXPECT_EQ(member(viaMap.lines.back(), "state"), member(direct.lines.back(), "state"));
    EXPECT_EQ(member(viaMap.lines.back(), "key"), "vk:187");
}

// A paste is one line, whether it enters its number or not; its text escapes
// every unit that is no printable ASCII, and the escape sign itself.
TEST(Keytrace, PastesEnterTheirNumber) {
    // The paste of -0,5 replaces the typed 3, so the sum is 7,5. The no-break space inside 1 234
    // is dropped. The last two pastes are valid tokens without a number: they print a line but
    // leave the state alone.
    const ToolRun run = keytrace(words("8 + 3 paste:-0,5 = paste:1%00A0234 paste:12a paste:%0025"));
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 8U);
    EXPECT_EQ(member(run.lines[3], "LP"), "0,5");
    EXPECT_EQ(member(run.lines[3], "LZ"), "-");
    EXPECT_EQ(member(run.lines[4], "LP"), "7,5");
    EXPECT_EQ(member(run.lines[5], "LP"), "1234");
    EXPECT_EQ(member(run.lines[6], "state"), member(run.lines[5], "state"));
    EXPECT_EQ(member(run.lines[7], "state"), member(run.lines[5], "state"));
    // A plain blank is escaped as well, since an unescaped one would split the token in two.
    EXPECT_EQ(calc::pasteToken(u"1\u00A0234 %"), "paste:1%00A0234%0020%0025");
}

TEST(Keytrace, FaultTextWithFullStop) {
    const ToolRun run = keytrace(words("8 0 + 0 % 5 %"));
    ASSERT_EQ(run.lines.size(), 7U);
    EXPECT_EQ(member(run.lines[4], "fault"), "Floating point division by zero.");
    EXPECT_TRUE(member(run.lines[5], "fault").is_null());
    // The faulting key leaves the 80 and the typed 0 in place, so the 5 turns the entry into 0,5.
    // Half a percent of 80 is 0,4, added to 80.
    EXPECT_EQ(member(run.lines[6], "LP"), "80,4");
}

// One row: the keys, and the value one member must have on the last trace line. The value is
// parsed as JSON, so the text "5" needs its quotes while true stands bare.
struct DoneWhen {
    const char* name;
    const char* keys;
    const char* member;
    const char* value; // JSON
};

// clang-format off
const DoneWhen kDoneWhen[] = {
    {"ChainEndsInNine", "3 + 4 * 2 - 5 =", "LP", "\"9\""},
    {"TooSmallShowsError", "1 / 1 0 0 0 0 0 =", "LP", "\"Нет числа\""},
    {"TooSmallKeepsTheResult", "1 / 1 0 0 0 0 0 =", "FirstOperand", "\"1E-5\""},
    {"PercentOfEighty", "8 0 + 2 0 %", "LP", "\"96\""},
    {"TwoToTheTen", "2 pow 1 0 =", "LP", "\"1024\""},
    {"RootOfTwo", "2 root", "LP", "\"1,4142135\""},
    {"RootOfTwoKept", "2 root", "FirstOperand", "\"1,4142135\""},
    {"NegativeBaseFraction", "2 sign pow 0 5 =", "fault", "\"Invalid floating point operation.\""},
    {"MemoryDot", "5 store C recall", "Shape1", "true"},
    {"MemoryRecalled", "5 store C recall", "LP", "\"5\""},
    {"TwoThirdsShown", "2 / 3 =", "LP", "\"0,6666666\""},
    {"TwoThirdsKept", "2 / 3 =", "FirstOperand", "\"0,666666666666667\""},
    {"SignOnceAtThePowerKey", "3 + 5 sign pow 2 =", "LP", "\"4\""},
    {"TinyRootShowsError", "2 pow 4 0 sign = root root", "LP", "\"Нет числа\""},
    {"RecallWithoutMinus", "4 store C 3 - 8 = recall + 1 =", "LP", "\"5\""},
    {"MinusShown", "5 sign", "LZ", "\"-\""},
    {"MinusTakenBack", "5 sign sign", "LZ", "\"\""},
};
// clang-format on

void PrintTo(const DoneWhen& row, std::ostream* out) {
    *out << "keys: " << row.keys;
}

class KeytraceDoneWhen : public testing::TestWithParam<DoneWhen> {};

TEST_P(KeytraceDoneWhen, LastLine) {
    const ToolRun run = keytrace(words(GetParam().keys));
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    // Only the last line is checked, so a row about a kept value names a state variable: 1 /
    // 100000 shows the error text in LP while FirstOperand holds 1E-5. A root differs from a
    // division here, keeping just the displayed digits, 1,4142135.
    EXPECT_EQ(member(run.lines.back(), GetParam().member), nlohmann::json::parse(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Keytrace, KeytraceDoneWhen, testing::ValuesIn(kDoneWhen),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace

namespace {

TEST(Keytrace, BytesThatAreNoTextAreNamedPrintably) {
    const ToolRun run = keytrace({"5", "\xff\xfe+"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.lines.size(), 1U);
    EXPECT_NE(run.errors.find("\\xFF\\xFE+"), std::string::npos) << run.errors;
    // Where char is signed, a raw 0xFF is negative and fails the lower bound; where it is
    // unsigned, it fails the upper one.
    for (const char c : run.errors)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << int(c);
}

TEST(Keytrace, AMillionKeysFromStandardInput) {
    std::string input;
    // Lines of five and four keys alternate, 1125000 keys in all on a single calculator. The last
    // index, 249999, is odd, so the input ends with 1 + 1 = and the result is 2.
    for (int i = 0; i < 250000; ++i)
        input += i % 2 ? "1 + 1 =\n" : "9 sign + 2 =\n";
    const ToolRun run = keytraceInput({"--last"}, input);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1U);
    EXPECT_EQ(member(run.lines.front(), "LP"), "2");
    EXPECT_EQ(member(run.lines.front(), "key"), "=");
}

} // namespace

namespace {

TEST(Keytrace, LastStoppedByAnUnknownTokenPrintsTheLineBeforeIt) {
    // With --last a line is held back until the keys end, so stopping early must still print the
    // one held for the + key.
    const ToolRun run = keytrace({"--last", "1", "+", "x"});
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.lines.size(), 1U);
    EXPECT_EQ(member(run.lines.front(), "key"), "+");
    EXPECT_NE(run.errors.find("'x' at position 3"), std::string::npos) << run.errors;
}

} // namespace

namespace {

// A trace whose lines are lost, or whose keys cannot all be read, must not pass
// for a good one: status 1 and one line naming the cause.
struct LostTrace {
    const char* name;
    const char* script; // see keytraceScript
    // The text between "keytrace: " and the line break, ending in the system's own wording for the
    // error.
    const char* cause;
};

// clang-format off
const LostTrace kLostTraces[] = {
    {"FullDisk", R"("$0" 1 + 2 = >/dev/full 2>"$2"; echo $? >"$1")", "cannot write the output: No space left on device"},
    {"FullDiskLastLineOnly", R"("$0" --last 1 + 2 = >/dev/full 2>"$2"; echo $? >"$1")", "cannot write the output: No space left on device"},
    {"ClosedOutput", R"("$0" 1 + 2 = >&- 2>"$2"; echo $? >"$1")", "cannot write the output: Bad file descriptor"},
    // Endless keys: it has to stop at the first lost line, not at the end of the keys.
    {"ClosedPipeWithSigpipeIgnored", R"(trap "" PIPE; yes 1 2>/dev/null | { timeout 60 "$0" 2>"$2"; echo $? >"$1"; } | :)", "cannot write the output: Broken pipe"},
    {"InputIsADirectory", R"("$0" <. >/dev/null 2>"$2"; echo $? >"$1")", "cannot read the keys from standard input: Is a directory"},
    {"ClosedInput", R"("$0" --last <&- >/dev/null 2>"$2"; echo $? >"$1")", "cannot read the keys from standard input: Bad file descriptor"},
};
// clang-format on

void PrintTo(const LostTrace& row, std::ostream* out) {
    *out << row.script;
}

class KeytraceLostTrace : public testing::TestWithParam<LostTrace> {};

// Status 1 sets a failed read or write apart from the 2 of an unknown token. In the broken pipe
// row the ignored signal is inherited, so the write returns an error instead of killing the tool;
// timeout passes the tool's status on, but gives 124 if the tool is still running after 60
// seconds.
TEST_P(KeytraceLostTrace, FailsWithOneLineNamingTheCause) {
    const ToolRun run = keytraceScript(GetParam().script);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, std::string("keytrace: ") + GetParam().cause + "\n");
}

INSTANTIATE_TEST_SUITE_P(Keytrace, KeytraceLostTrace, testing::ValuesIn(kLostTraces),
                         [](const auto& row) { return std::string(row.param.name); });

// Repeats a whole text, which the string constructor can do only for a single character; zero
// times gives an empty text.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// An unknown token is echoed up to its first 60 bytes; a longer one is cut,
// marked and measured, so a runaway token cannot flood the terminal.
TEST(Keytrace, LongUnknownTokenIsEchoedCutShort) {
    // The limit counts bytes of the token, not characters of the echo. In the last row the first
    // 60 bytes are 30 letters and 30 of the 40 raw bytes, and each raw byte is echoed as four
    // characters, so 150 characters appear before the dots.
    const std::string sixty(60, 'a');
    const struct {
        std::string token;
        std::string shown;
    } rows[] = {
        {sixty, "'" + sixty + "' at position 3"},
        {sixty + "b", "'" + sixty + "...' (61 bytes) at position 3"},
        {std::string(5'000'000, 'c'),
         "'" + std::string(60, 'c') + "...' (5000000 bytes) at position 3"},
        {std::string(30, 'd') + std::string(40, '\xff'),
         "'" + std::string(30, 'd') + repeated("\\xFF", 30) + "...' (70 bytes) at position 3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.token.size());
        // The token goes through standard input because five million bytes are more than Linux
        // accepts as one command-line argument.
        const ToolRun run = keytraceInput({"--last"}, "1 + " + row.token + " 2 =");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.lines.size(), 1U);
        EXPECT_EQ(run.errors, "keytrace: unknown key " + row.shown + "\n");
    }
}

} // namespace
