# The layering of the source tree, enforced by the build.
#
# Each library sees only the folders of the libraries it links: a library
# exposes its own folder through an include root of its own (a directory in
# the build tree holding one link to the folder), so that "engine/x.h" is found
# by whoever links calc_engine, while the engine finds no "ui/x.h" at all.
#
# The Qt-free libraries are checked at configure time: if one of them links Qt,
# directly or through the link interface of anything it links, the configure
# fails and names the chain.

# Lets the users of `target` include the headers of the source folder `folder`
# as "folder/x.h". PUBLIC for a library, PRIVATE for a program or a test.
function(pocketcalc_include_folder target scope folder)
    set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()

# A link item names Qt when it is a Qt target (Qt6::Core, Qt::Gui) or a Qt
# library file or flag (libQt6Core.so, -lQt6Core), also inside a generator
# expression.
set(POCKETCALC_QT_ITEM "Qt[0-9]*::|Qt[56][A-Z]")

# What a target hands to the link besides other targets: its own link options,
# and for an imported target the file it stands for.
function(_pocketcalc_link_files target out)
    set(files)
    get_target_property(imported ${target} IMPORTED)
    set(properties INTERFACE_LINK_OPTIONS)
    if(imported)
        list(APPEND properties IMPORTED_LOCATION IMPORTED_IMPLIB IMPORTED_LIBNAME)
        get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
        if(configurations)
            foreach(configuration IN LISTS configurations)
                string(TOUPPER "${configuration}" configuration)
                list(APPEND properties IMPORTED_LOCATION_${configuration}
                     IMPORTED_IMPLIB_${configuration} IMPORTED_LIBNAME_${configuration})
            endforeach()
        endif()
    else()
        list(APPEND properties LINK_OPTIONS)
    endif()
    foreach(property IN LISTS properties)
        get_target_property(value ${target} ${property})
        if(value)
            list(APPEND files ${value})
        endif()
    endforeach()
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

function(_pocketcalc_qt_link_chain target seen out)
    set(${out} "" PARENT_SCOPE)
    # An alias is followed to the target it names, which must pass the same test.
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
        if(aliased MATCHES "${POCKETCALC_QT_ITEM}")
            set(${out} "${target} -> ${aliased}" PARENT_SCOPE)
            return()
        endif()
        set(target ${aliased})
    endif()
    if(target IN_LIST seen)
        return()
    endif()
    list(APPEND seen ${target})

    # What the target itself links, and what it hands on to those linking it;
    # a static library hands on its private links as $<LINK_ONLY:...>.
    set(links)
    get_target_property(imported ${target} IMPORTED)
    if(NOT imported)
        get_target_property(direct ${target} LINK_LIBRARIES)
        if(direct)
            list(APPEND links ${direct})
        endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
        list(APPEND links ${interface})
    endif()
    _pocketcalc_link_files(${target} files)
    list(APPEND links ${files})

    foreach(item IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(item MATCHES "${POCKETCALC_QT_ITEM}")
            set(${out} "${target} -> ${item}" PARENT_SCOPE)
            return()
        endif()
        if(TARGET "${item}")
            _pocketcalc_qt_link_chain("${item}" "${seen}" chain)
            if(chain)
                set(${out} "${target} -> ${chain}" PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
endfunction()

# Sets `out` to the chain by which `target` links Qt ("calc_engine -> helper ->
# Qt6::Core"), or to an empty string when it does not.
function(pocketcalc_qt_link_chain target out)
    _pocketcalc_qt_link_chain(${target} "" chain)
    set(${out} "${chain}" PARENT_SCOPE)
endfunction()

# Fails the configure if any of these targets links Qt. Call it once every
# target is defined, since links can be added from any directory.
function(pocketcalc_require_qt_free)
    foreach(target IN LISTS ARGN)
        pocketcalc_qt_link_chain(${target} chain)
        if(chain)
            message(FATAL_ERROR "${target} must stay free of Qt, but it links Qt: ${chain}\n"
                                "The engine and the libraries around it build and run without "
                                "the window; only ui/, app/ and assets/ may use Qt.")
        endif()
    endforeach()
endfunction()
