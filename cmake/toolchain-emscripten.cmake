# Building for WebAssembly with Debian's emscripten (package emscripten):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-emscripten.cmake
# tools/build-web.sh configures build/web-core with it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Without the flag at compile and at link, emcc drops every catch without a
# word and a thrown fault reaches the page as a bare number.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# emcc's optimiser, run at link, needs Debian's node modules (acorn), which
# node does not search by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
