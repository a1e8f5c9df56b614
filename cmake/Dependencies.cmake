# The system's libraries. tools/scripts/packages.txt names the Debian packages that hold them.

find_package(PkgConfig REQUIRED)

# Makes the imported target PkgConfig::<name> of the packages named after it: their include folders and libraries. The
# packages' other compiler flags (-pthread, -D_REENTRANT), which would make a target disagree with its precompiled
# header, are left to the caller in <name>_CFLAGS_OTHER. pkg-config is asked twice for the whole list and its answers
# are kept in the cache: CMake's own pkg_check_modules asks some twenty times, and with grpc++'s hundred dependencies
# each question takes a second or two.
function(pomlet_packages name)
    if(NOT "${POMLET_PACKAGES_${name}}" STREQUAL "${ARGN}")
        foreach(part cflags libs)
            execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --${part} ${ARGN} RESULT_VARIABLE failed
                            OUTPUT_VARIABLE flags ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(failed)
                message(FATAL_ERROR "pkg-config does not know all of ${ARGN}:\n${error}")
            endif()
            set(POMLET_PACKAGES_${name}_${part} "${flags}" CACHE INTERNAL "")
        endforeach()
        set(POMLET_PACKAGES_${name} "${ARGN}" CACHE INTERNAL "")
    endif()

    separate_arguments(cflags UNIX_COMMAND "${POMLET_PACKAGES_${name}_cflags}")
    separate_arguments(libraries UNIX_COMMAND "${POMLET_PACKAGES_${name}_libs}")
    set(includes "")
    set(others "")
    foreach(flag IN LISTS cflags)
        if(flag MATCHES "^-I(.+)")
            list(APPEND includes "${CMAKE_MATCH_1}")
        else()
            list(APPEND others "${flag}")
        endif()
    endforeach()
    add_library(PkgConfig::${name} INTERFACE IMPORTED)
    set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                                        INTERFACE_LINK_LIBRARIES "${libraries}")
    set(${name}_CFLAGS_OTHER "${others}" PARENT_SCOPE)
endfunction()

pomlet_packages(Common fmt protobuf)
pomlet_packages(Platform sdl2 libpng epoxy freetype2 harfbuzz icu-uc icu-i18n openal sndfile pugixml zlib)
# The engine opens these itself when first needed (src/engine/core/SystemLibrary.h), so that the game's start does not
# wait while the loader opens them on its main thread: the engine takes only their headers, and what calls them directly
# (a test's certificates, a figure's baseline) links them.
pomlet_packages(OpenedOnUse SDL2_image libcrypto)
# The network and web parts' own, which only the library that the engine opens on first use links (and litehtml).
pomlet_packages(Online grpc++ libcurl zxing)
