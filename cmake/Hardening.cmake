# Release builds are hardened the way Debian builds its packages: stack
# protector, _FORTIFY_SOURCE, format-string errors, position-independent
# executables, full RELRO with immediate binding, stack-clash and control-flow
# protection. Each flag is kept only if the compiler and linker accept it, so
# other compilers and targets still build (arm64 gets branch protection in
# place of x86's CET). Debug and sanitizer builds are left alone: fortified
# string functions and the sanitizers' own checks get in each other's way.
include_guard(GLOBAL)
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(POCKETCALC_HARDENING "Harden Release builds like a distribution's packages" ON)
if(NOT POCKETCALC_HARDENING)
    return()
endif()

set(release $<CONFIG:Release>)

# A format-string check is an error only with the format warnings on: the two
# go in together.
foreach(flags -fstack-protector-strong -fstack-clash-protection -fcf-protection
              -mbranch-protection=standard "-Wformat -Werror=format-security")
    string(MAKE_C_IDENTIFIER "POCKETCALC_CXX_ACCEPTS${flags}" accepted)
    check_cxx_compiler_flag("${flags}" ${accepted})
    if(${accepted})
        separate_arguments(flags)
        add_compile_options("$<${release}:${flags}>")
    endif()
endforeach()

# Some compilers fortify by default; defining it again would only warn.
check_cxx_source_compiles("
#ifdef _FORTIFY_SOURCE
#error already fortified
#endif
int main() { return 0; }" POCKETCALC_NOT_YET_FORTIFIED)
if(POCKETCALC_NOT_YET_FORTIFIED)
    add_compile_definitions($<${release}:_FORTIFY_SOURCE=2>)
endif()

foreach(flag -z,relro -z,now)
    string(MAKE_C_IDENTIFIER "POCKETCALC_LINKER_ACCEPTS${flag}" accepted)
    check_linker_flag(CXX "LINKER:${flag}" ${accepted})
    if(${accepted})
        add_link_options($<${release}:LINKER:${flag}>)
    endif()
endforeach()

# Position-independent code everywhere, linked as a PIE where the toolchain can.
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
