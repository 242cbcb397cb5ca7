# A core folder's files include headers of other folders only by their folder
# name ("engine/x.h"), which the include roots grant or refuse; a relative path
# that climbs out of the folder ("../ui/mainwindow.h") would get round that, so
# it is refused. Paths that stay inside the folder ("../calculator.h" from a
# subfolder of engine/) are fine.
#
# As a function at configure time, or as a script:
#   cmake -DSOURCE_DIR=... -DFOLDERS="engine;input" -P CoreIncludes.cmake

# Fails with one line per include that leaves its folder.
function(pocketcalc_require_own_includes source_dir)
    set(offences)
    foreach(folder IN LISTS ARGN)
        get_filename_component(root "${source_dir}/${folder}" ABSOLUTE)
        file(GLOB_RECURSE files "${root}/*.h" "${root}/*.cpp")
        foreach(file IN LISTS files)
            file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*\\.\\.")
            get_filename_component(directory "${file}" DIRECTORY)
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^[^<\"]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
                get_filename_component(target "${path}" ABSOLUTE BASE_DIR "${directory}")
                string(FIND "${target}/" "${root}/" at)
                if(NOT at EQUAL 0)
                    file(RELATIVE_PATH shown "${source_dir}" "${file}")
                    list(APPEND offences "${shown}: ${line}")
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(offences)
        list(JOIN offences "\n  " listed)
        message(FATAL_ERROR "A core file includes a header of another folder through \"..\":\n"
                            "  ${listed}\n"
                            "Include it by its folder (\"engine/x.h\") and link its library.")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED FOLDERS)
    pocketcalc_require_own_includes("${SOURCE_DIR}" ${FOLDERS})
endif()
