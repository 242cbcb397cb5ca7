// A program built with the calculator's flags that does each thing the
// hardening guards: stack space of a size known only at run time (stack-clash
// probes), a local array (stack protector) and formatted output (fortified
// printf functions). hardening-check on it shows that every flag reaches the
// compiler, which the calculator alone cannot show: none of its calls is one
// that fortification rewrites.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const auto size = static_cast<std::size_t>(argc) * 8192;
    auto* scratch = static_cast<char*>(__builtin_alloca(size));
    std::memset(scratch, 0, size);
    char name[16];
    std::snprintf(name, sizeof name, "%s", argv[0]);
    std::printf("%s %d\n", name, scratch[size - 1]);
    return 0;
}
