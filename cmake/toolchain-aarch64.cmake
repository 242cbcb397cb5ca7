# Cross-compiling for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake -DQT_HOST_PATH=/usr
# The C library and libstdc++ are the cross toolchain's own; Qt and every other
# arm64 library come from a private root of Debian's arm64 packages
# (tools/arm64-root.sh fills build/arm64-root; POCKETCALC_ARM64_ROOT names
# another). Qt's build tools (moc, rcc, uic) are the machine's amd64 ones.
# Programs run under qemu-aarch64 with that root as their file system prefix,
# so the tests run on this machine without binfmt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

if(NOT POCKETCALC_ARM64_ROOT)
    get_filename_component(POCKETCALC_ARM64_ROOT ${CMAKE_CURRENT_LIST_DIR}/../build/arm64-root ABSOLUTE)
endif()
# The checks CMake compiles in their own projects see the same root.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES POCKETCALC_ARM64_ROOT)

set(CMAKE_FIND_ROOT_PATH ${POCKETCALC_ARM64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The libraries that Qt's libraries need in turn are looked up in the root at
# link time; nothing of the root's path goes into the program.
set(arm64_libraries
    "-Wl,-rpath-link,${POCKETCALC_ARM64_ROOT}/lib/aarch64-linux-gnu"
    "-Wl,-rpath-link,${POCKETCALC_ARM64_ROOT}/usr/lib/aarch64-linux-gnu")
string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT ${arm64_libraries})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${CMAKE_EXE_LINKER_FLAGS_INIT})

# Run through qemu-aarch64 (Debian's qemu-user), called directly, as the
# Cortex-A72 of a Raspberry Pi 4: qemu's default processor has pointer
# authentication, whose emulation made every function call of the hardened
# programs about eight times slower.
set(POCKETCALC_QEMU_CPU cortex-a72)
find_program(POCKETCALC_QEMU_AARCH64 qemu-aarch64)
if(POCKETCALC_QEMU_AARCH64)
    # qemu takes a program's file opens into the root, but not its access()
    # checks, by which Qt looks for its plugins: Qt is told where they are.
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${POCKETCALC_QEMU_AARCH64} -cpu ${POCKETCALC_QEMU_CPU} -L ${POCKETCALC_ARM64_ROOT}
        -E QT_PLUGIN_PATH=${POCKETCALC_ARM64_ROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins)
endif()

# pkg-config answers for the root's arm64 libraries, not the machine's.
set(ENV{PKG_CONFIG_LIBDIR}
    "${POCKETCALC_ARM64_ROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${POCKETCALC_ARM64_ROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${POCKETCALC_ARM64_ROOT})
