# Finds the one typeface of the display and the key captions, Liberation Sans 2
# Regular (Debian's fonts-liberation2, SIL Open Font License), into the cache
# variable POCKETCALC_FACE_FONT: where fontconfig has it (fc-match), else under
# the two folders Debian and Fedora put it in. Only a file in a folder of
# Liberation Sans 2 is taken: the older 1.x files of fonts-liberation have
# another licence.
function(pocketcalc_find_face_font)
    set(version2 "/liberation2/|/liberation-sans/")
    if(POCKETCALC_FACE_FONT AND NOT POCKETCALC_FACE_FONT MATCHES "${version2}")
        unset(POCKETCALC_FACE_FONT CACHE) # a tree configured when the 1.x files were taken
    endif()
    find_program(POCKETCALC_FC_MATCH fc-match NO_CMAKE_FIND_ROOT_PATH)
    if(NOT POCKETCALC_FACE_FONT AND POCKETCALC_FC_MATCH)
        execute_process(COMMAND ${POCKETCALC_FC_MATCH} -f "%{file}" "Liberation Sans:style=Regular"
                        OUTPUT_VARIABLE matched ERROR_QUIET)
        if(matched MATCHES "(${version2}).*LiberationSans-Regular\\.ttf$" AND EXISTS "${matched}")
            set(POCKETCALC_FACE_FONT "${matched}" CACHE FILEPATH
                "Liberation Sans 2 Regular (Debian package fonts-liberation2)")
        endif()
    endif()
    find_file(POCKETCALC_FACE_FONT LiberationSans-Regular.ttf
        PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/liberation-sans
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
        REQUIRED
        DOC "Liberation Sans 2 Regular (Debian package fonts-liberation2)")
endfunction()
