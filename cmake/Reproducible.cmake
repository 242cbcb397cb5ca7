# Builds that do not depend on where they were made: the paths of the source
# and build trees are written relative into the objects (file names in
# messages, debug information), so two trees of one commit give the same
# program and, with the build ID computed from it, the same package. The
# resources carry no time stamps (see assets/CMakeLists.txt), and cpack takes
# its time from the last commit (packaging/cpackproject.cmake.in).
include_guard(GLOBAL)
include(CheckCXXCompilerFlag)

check_cxx_compiler_flag("-ffile-prefix-map=a=b" POCKETCALC_CXX_ACCEPTS_FILE_PREFIX_MAP)
if(POCKETCALC_CXX_ACCEPTS_FILE_PREFIX_MAP)
    # The build tree first: it may lie inside the source tree.
    add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}/=" "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")
endif()
