# The compiler, its flags and the precompiled headers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Pomlet Island needs clang 19: its tasks rely on a member coroutine's object reaching the "
                        "promise, which g++ 12 does not do.")
endif()

set(CMAKE_CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/tools/scripts/compile)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_MESSAGE_LOG_LEVEL WARNING)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Every target gets these. -fPIC is spelt out so that libraries and programs can share a precompiled header.
set(POMLET_BASE_FLAGS -std=c++20 -fPIC -ffp-contract=off -ffile-compilation-dir=. -fno-semantic-interposition)
set(POMLET_WARNING_FLAGS -Wall -Wextra -fno-caret-diagnostics -ferror-limit=12 -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)
add_compile_options(${POMLET_BASE_FLAGS})
add_link_options(-fuse-ld=mold)

if(POMLET_CHECK)
    set(POMLET_SANITIZERS -fsanitize=address,undefined -fno-sanitize=vptr,function,alignment,null,pointer-overflow)
    set(POMLET_PRESET_FLAGS ${POMLET_SANITIZERS} -fno-sanitize-recover=all -gline-tables-only -D_GLIBCXX_ASSERTIONS)
    set(POMLET_PLAIN_LEVEL -O0)
    set(POMLET_OPTIMIZED_LEVEL -O1)
    list(APPEND POMLET_WARNING_FLAGS -Werror)
else()
    set(POMLET_PRESET_FLAGS "")
    set(POMLET_PLAIN_LEVEL -O1)
    set(POMLET_OPTIMIZED_LEVEL -O2)
endif()

# Sets `result` to the flags that make a compilation with the remaining arguments as its flags use `header`
# precompiled. It is compiled outside the tree at the end of the configuration, beside the others, to a path named by
# a hash of its text, the flags, the compiler and the text of our headers that it includes, because only then do all
# checkouts share their entries in the compiler cache.
# Our headers are compiled from copies beside it: `include_folder` is set to the folder of the copies, which the
# target puts before its own include folders, or to nothing when the header includes none of ours. A change to one of
# the originals configures again and so precompiles again. Targets with the same flags ask once.
function(pomlet_precompile result include_folder header)
    string(SHA1 key "${header};${ARGN}")
    get_property(lines GLOBAL PROPERTY pomlet_precompiled_${key})
    if(NOT lines)
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
        execute_process(
            COMMAND ${PROJECT_SOURCE_DIR}/tools/scripts/precompile ${header} ${CMAKE_CXX_COMPILER} ${POMLET_BASE_FLAGS}
                    ${ARGN}
            OUTPUT_VARIABLE lines OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        set_property(GLOBAL PROPERTY pomlet_precompiled_${key} "${lines}")
        string(REGEX MATCH "^[^\n]*" precompiled "${lines}")
        get_property(unfinished GLOBAL PROPERTY pomlet_precompiled)
        if(NOT unfinished)
            cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL pomlet_precompile_all)
        endif()
        set_property(GLOBAL APPEND PROPERTY pomlet_precompiled ${precompiled})
    endif()
    string(REPLACE "\n" ";" lines "${lines}")
    list(POP_FRONT lines precompiled copies originals)
    string(REPLACE "," ";" originals "${originals}")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${precompiled} ${originals})
    set(${result} "SHELL:-include-pch ${precompiled}" "SHELL:-Xclang -fno-pch-timestamp" PARENT_SCOPE)
    set(${include_folder} "${copies}" PARENT_SCOPE)
endfunction()

# Compiles the precompiled headers that the targets asked for, side by side, once all of them are known.
function(pomlet_precompile_all)
    get_property(headers GLOBAL PROPERTY pomlet_precompiled)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/scripts/precompile --finish ${headers} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
