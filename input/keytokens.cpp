// Prints the keytrace token of every calculator key, one a line, in the order
// of the keys' numbers: line 1 is key 0. tests/fuzz/make_corpus.sh turns the
// tokens of its seeds into the fuzzer's key bytes by this list, so that the
// key table stays the one place the tokens are written.
#include "input/keytable.h"

#include <cstdio>

int main() {
    for (int k = 0; k < calc::kKeyCount; ++k) {
        const std::string_view token = calc::keyToken(static_cast<calc::Key>(k));
        std::printf("%.*s\n", static_cast<int>(token.size()), token.data());
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
