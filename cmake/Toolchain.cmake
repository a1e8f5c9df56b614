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
# The code that runs once at start-up, every source's static initialisers, lies together rather than beside each
# source's functions: the kernel maps a library's pages around each one first touched, so start-up code strewn through
# the game's library made nearly all of it resident, some 6 MB of code that never runs. GNU ld puts them together by
# itself; mold is told to.
if(POMLET_CHECK)
    add_link_options(-fuse-ld=mold -Wl,-z,keep-text-section-prefix)
else()
    # The pointers that the loader moves by the library's address are packed into a bitmap: the game's library held
    # 3.2 MB of such entries, every page of them read at each start. mold writes the packed form without the C
    # library's version that reads it, which the loader then refuses, so the release preset links with GNU ld.
    add_link_options(-fuse-ld=bfd -Wl,-z,pack-relative-relocs)
endif()

if(POMLET_CHECK)
    set(POMLET_SANITIZERS -fsanitize=address,undefined -fno-sanitize=vptr,function,alignment,null,pointer-overflow)
    # A stack use after return is never looked for (the sanitizers' settings turn it off as the programs run), so no
    # function is compiled with the checks for it either: that took some 3.7% of each compile.
    set(POMLET_PRESET_FLAGS ${POMLET_SANITIZERS} -fsanitize-address-use-after-return=never -fno-sanitize-recover=all
                            -gline-tables-only -D_GLIBCXX_ASSERTIONS)
    set(POMLET_PLAIN_LEVEL -O0)
    set(POMLET_OPTIMIZED_LEVEL -O1)
    list(APPEND POMLET_WARNING_FLAGS -Werror)
else()
    # Inline functions stay out of the tables of names that the loader reads: they were over half of the game's
    # library's names, 3.3 of its 6.4 MB, all of them resident. Nothing compares the addresses of inline functions
    # across libraries, and the static variables inside them stay visible, so that each still has one copy.
    set(POMLET_PRESET_FLAGS -fvisibility-inlines-hidden)
    set(POMLET_PLAIN_LEVEL -O1)
    set(POMLET_OPTIMIZED_LEVEL -O2)
endif()

# Makes `target` compile its sources with `header` precompiled. The other arguments are the flags that the target
# compiles with (less the warnings) and the include folders where the header finds ours, and after SOURCES the sources
# that a change of the header compiles again, when not all of them (a source that another target shares would wait
# for that one's header too). The build precompiles it, as a step before the target's sources, in a folder outside
# the tree named by a hash of its text, the flags, the compiler and the text of our headers that it reaches, because
# only then do all checkouts share it and their entries in the compiler cache. Our headers are compiled from copies
# in that folder, which the target reads in place of the originals. A folder of the build points at it, so that the
# target's flags name one path whatever the headers hold. Targets with the same flags share one step.
function(pomlet_precompile target header)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    string(REPLACE "${PROJECT_SOURCE_DIR}" "." portable "${header};${ARG_UNPARSED_ARGUMENTS}")
    string(SHA1 key "${portable}")
    string(SUBSTRING ${key} 0 12 key)
    set(link ${PROJECT_BINARY_DIR}/precompiled/${key})
    if(NOT TARGET pomlet_precompiled_${key})
        add_custom_command(
            OUTPUT ${link}.stamp
            COMMAND ${PROJECT_SOURCE_DIR}/tools/scripts/precompile ${link} ${header} ${CMAKE_CXX_COMPILER}
                    ${POMLET_BASE_FLAGS} ${ARG_UNPARSED_ARGUMENTS}
            DEPENDS ${header} ${PROJECT_SOURCE_DIR}/tools/scripts/precompile
            DEPFILE ${link}.d
            COMMENT "Precompiling ${header} for ${key}"
            VERBATIM)
        add_custom_target(pomlet_precompiled_${key} DEPENDS ${link}.stamp)
    endif()
    add_dependencies(${target} pomlet_precompiled_${key})
    # Ordering alone would leave a source compiled against the old header after a change.
    if(NOT ARG_SOURCES)
        get_target_property(ARG_SOURCES ${target} SOURCES)
    endif()
    set_property(SOURCE ${ARG_SOURCES} APPEND PROPERTY OBJECT_DEPENDS ${link}.stamp)
    target_include_directories(${target} BEFORE PRIVATE ${link}/tree/src ${link}/tree/tests)
    target_compile_options(${target} PRIVATE "SHELL:-include-pch ${link}/Precompiled.h.pch"
                                             "SHELL:-Xclang -fno-pch-timestamp")
endfunction()
