# How our libraries and programs are declared.

# Sets `result` to the sources below a folder of the project.
function(pomlet_glob result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Gives `target` its sources in chunks of a few files of one folder each, compiled as one: the files of a folder include
# much the same headers and use the same templates, which a chunk reads and makes once. The release preset builds so;
# the check preset compiles every file alone, which is where a file that leans on another's includes is found. A file
# with options of its own compiles alone. A chunk includes its files by their path in the checkout, so that chunks are
# alike in every checkout and the compiler cache serves them all.
set(POMLET_CHUNK_FILES 8)
function(pomlet_add_chunks target)
    set(folder ${PROJECT_BINARY_DIR}/unity/${target})
    set(sources ${ARGN})
    list(SORT sources)
    set(groups "")
    foreach(source IN LISTS sources)
        get_source_file_property(options ${source} COMPILE_OPTIONS)
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
        # A feature's folder below a layer of src/, or a folder of the sandbox.
        if(options OR NOT relative MATCHES "^(src/[^/]+/[^/]+|sandbox/[^/]+)/")
            target_sources(${target} PRIVATE ${source})
            continue()
        endif()
        string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" group)
        list(APPEND groups ${group})
        list(APPEND files_${group} ${relative})
    endforeach()
    list(REMOVE_DUPLICATES groups)
    foreach(group IN LISTS groups)
        set(index 0)
        set(text "")
        set(count 0)
        foreach(file IN LISTS files_${group})
            string(APPEND text "#include \"${file}\"\n")
            math(EXPR count "${count} + 1")
            if(count EQUAL POMLET_CHUNK_FILES)
                file(CONFIGURE OUTPUT ${folder}/${group}_${index}.cpp CONTENT "${text}" @ONLY)
                target_sources(${target} PRIVATE ${folder}/${group}_${index}.cpp)
                math(EXPR index "${index} + 1")
                set(text "")
                set(count 0)
            endif()
        endforeach()
        if(count GREATER 0)
            file(CONFIGURE OUTPUT ${folder}/${group}_${index}.cpp CONTENT "${text}" @ONLY)
            target_sources(${target} PRIVATE ${folder}/${group}_${index}.cpp)
        endif()
    endforeach()
    target_compile_options(${target} PRIVATE -iquote${PROJECT_SOURCE_DIR})
endfunction()

# Gives a target its sources, our flags and a precompiled header, which holds the engine's base too. Options:
#   OPTIMIZED  hot code: optimised even in the check preset
#   PROTOBUF   precompiles protobuf's headers too
#   GTEST      precompiles protobuf's and GoogleTest's headers and the tests' fixtures too
#   PLAIN      generated code: no sanitizers, warnings, optimisation level or precompiled header; the caller adds its own
#   QUICK      a program's entry, which mostly holds the header-only command line parser: never optimised, for that
#              took a release build's longest compile for nothing. Where the preset optimises, that is without the
#              precompiled header, which would disagree with it; where it does not, with protobuf's precompiled too
function(pomlet_compile target)
    cmake_parse_arguments(ARG "OPTIMIZED;PROTOBUF;GTEST;PLAIN;QUICK" "" "" ${ARGN})
    if(POMLET_CHECK OR ARG_PLAIN OR ARG_QUICK)
        target_sources(${target} PRIVATE ${ARG_UNPARSED_ARGUMENTS})
    else()
        pomlet_add_chunks(${target} ${ARG_UNPARSED_ARGUMENTS})
    endif()
    if(NOT ARG_UNPARSED_ARGUMENTS)
        file(CONFIGURE OUTPUT Empty.cpp CONTENT "")
        target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/Empty.cpp)
    endif()
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    if(ARG_PLAIN)
        return()
    endif()

    if(ARG_QUICK AND NOT POMLET_PLAIN_LEVEL STREQUAL "-O0")
        target_compile_options(${target} PRIVATE ${POMLET_PRESET_FLAGS} -O0 ${POMLET_WARNING_FLAGS})
        return()
    elseif(ARG_QUICK)
        set(ARG_PROTOBUF TRUE)
    endif()
    set(flags ${POMLET_PRESET_FLAGS} ${POMLET_PLAIN_LEVEL})
    if(ARG_OPTIMIZED)
        set(flags ${POMLET_PRESET_FLAGS} ${POMLET_OPTIMIZED_LEVEL})
    endif()
    list(APPEND flags -DPOMLET_PRECOMPILE_ENGINE)
    set(folders -I${PROJECT_SOURCE_DIR}/src)
    if(ARG_PROTOBUF OR ARG_GTEST)
        list(APPEND flags -DPOMLET_PRECOMPILE_PROTOBUF)
    endif()
    if(ARG_GTEST)
        list(APPEND flags -DPOMLET_PRECOMPILE_GTEST)
        list(APPEND folders -I${PROJECT_SOURCE_DIR}/tests)
    endif()
    target_compile_options(${target} PRIVATE ${flags} ${POMLET_WARNING_FLAGS})
    pomlet_precompile(${target} ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h ${flags} ${folders})
endfunction()

# Libraries are shared: a change relinks only its own library, and what registers itself is never left out. A
# library's calls of its own functions are bound when it is linked, not by the loader at each start: in the check
# preset that took the names the loader looks up from 154,000 to 65,000, for each of the tests' processes.
function(pomlet_add_library target)
    add_library(${target} SHARED)
    pomlet_compile(${target} ${ARGN})
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
endfunction()

# The sanitizers' settings, compiled once for all the check preset's programs.
if(POMLET_CHECK)
    add_library(pomlet_sanitizer_options OBJECT ${PROJECT_SOURCE_DIR}/cmake/SanitizerOptions.cpp)
    target_compile_options(pomlet_sanitizer_options PRIVATE ${POMLET_WARNING_FLAGS})
endif()

function(pomlet_add_program target)
    add_executable(${target})
    if(POMLET_CHECK)
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:pomlet_sanitizer_options>)
    endif()
    pomlet_compile(${target} ${ARGN})
    target_link_options(${target} PRIVATE ${POMLET_SANITIZERS} -Wl,--no-as-needed -Wl,--allow-shlib-undefined)
    # The engine opens its network library when it first needs it, so no program links it.
    add_dependencies(${target} pomlet_online)
endfunction()

# Links a target with those of our libraries that are declared.
function(pomlet_use target)
    foreach(library IN LISTS ARGN)
        if(TARGET ${library})
            target_link_libraries(${target} PUBLIC ${library})
        endif()
    endforeach()
endfunction()
