# Release builds are hardened the way Debian builds its packages: stack
# protector, _FORTIFY_SOURCE, format-string errors, position-independent
# executables, full RELRO with immediate binding, stack-clash and control-flow
# protection. Each flag is kept only if the compiler and linker accept it, so
# other compilers and targets still build. Debug and sanitizer builds are left
# alone: fortified string functions and the sanitizers' checks get in each
# other's way.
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

# Control-flow protection is CET on x86 and branch protection on arm64; clang
# takes either flag on any target and only warns, so the target chooses. A
# format-string check is an error only with the format warnings on: the two
# go in together.
set(control_flow)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$")
    set(control_flow -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
    set(control_flow -mbranch-protection=standard)
endif()
# Not for Windows: its compilers probe every page of a large frame anyway
# (___chkstk_ms), and mingw-w64's GCC 12 stops with an internal error on some
# functions when the stack-clash flag meets its SEH unwind tables.
set(stack_clash -fstack-clash-protection)
if(WIN32)
    set(stack_clash)
endif()
foreach(flags -fstack-protector-strong ${stack_clash} ${control_flow}
              "-Wformat -Werror=format-security")
    string(MAKE_C_IDENTIFIER "POCKETCALC_CXX_ACCEPTS${flags}" accepted)
    check_cxx_compiler_flag("${flags}" ${accepted})
    if(${accepted})
        separate_arguments(flags)
        add_compile_options("$<${release}:${flags}>")
    endif()
endforeach()
# mingw-w64 keeps the stack protector's run-time in libssp, which the compiler
# driver links only when it sees the flag at link time too.
if(WIN32 AND POCKETCALC_CXX_ACCEPTS_fstack_protector_strong)
    add_link_options($<${release}:-fstack-protector-strong>)
endif()

# Some compilers fortify by default; defining it again would only warn.
check_cxx_source_compiles("
#ifdef _FORTIFY_SOURCE
#error already fortified
#endif
int main() { return 0; }" POCKETCALC_NOT_YET_FORTIFIED)
if(POCKETCALC_NOT_YET_FORTIFIED)
    add_compile_definitions($<${release}:_FORTIFY_SOURCE=2>)
endif()

# Not for Windows: RELRO and immediate binding are ELF notions; the PE loader
# binds every import at load time and the linker has no -z options.
set(relro_flags -z,relro -z,now)
if(WIN32)
    set(relro_flags)
endif()
foreach(flag ${relro_flags})
    string(MAKE_C_IDENTIFIER "POCKETCALC_LINKER_ACCEPTS${flag}" accepted)
    check_linker_flag(CXX "LINKER:${flag}" ${accepted})
    if(${accepted})
        add_link_options($<${release}:LINKER:${flag}>)
    endif()
endforeach()

# Position-independent code everywhere, linked as a PIE where the toolchain can.
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
