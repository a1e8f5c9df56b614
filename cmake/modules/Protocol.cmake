# The wire protocol: protoc's messages and our typed clients. None of a preset's flags reach the plugin or the generated
# code, so their command lines are the same in every preset and checkout, and the compiler cache serves them all.

find_program(PROTOC protoc REQUIRED)
set(POMLET_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")

pomlet_glob(plugin_sources tools/protoc-plugin)
add_executable(protoc-gen-pomlet)
pomlet_compile(protoc-gen-pomlet PLAIN ${plugin_sources})
target_compile_options(protoc-gen-pomlet PRIVATE ${POMLET_WARNING_FLAGS})
target_link_libraries(protoc-gen-pomlet PRIVATE protoc protobuf)

# Makes the library `name` from the .proto files under `root`/`folder`, which are imported by their path from
# `root`. Compiling each file alone would mostly parse protobuf's headers, so the files are dealt into chunks. A file's
# chunk follows from its path alone: adding one recompiles one chunk.
function(pomlet_add_messages name root folder chunk_count)
    file(GLOB_RECURSE protos CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/${folder}*.proto")
    foreach(proto IN LISTS protos)
        string(REGEX REPLACE "\\.proto$" "" stem "${proto}")
        list(APPEND outputs "${stem}.pb.h" "${stem}.pb.cc" "${stem}.client.h")

        # These two are the only file-local names that protoc does not make unique.
        string(MAKE_C_IDENTIFIER "${stem}" id)
        string(MD5 hash "${stem}")
        string(SUBSTRING "${hash}" 0 6 hash)
        math(EXPR chunk "0x${hash} % ${chunk_count}")
        list(APPEND chunks ${chunk})
        string(APPEND chunk_${chunk}
            "#define schemas schemas_${id}\n#define file_default_instances instances_${id}\n"
            "#include \"${stem}.pb.cc\"\n#undef schemas\n#undef file_default_instances\n")
    endforeach()

    list(REMOVE_DUPLICATES chunks)
    foreach(chunk IN LISTS chunks)
        file(CONFIGURE OUTPUT "chunks/${name}_${chunk}.cpp" CONTENT "${chunk_${chunk}}" @ONLY)
        list(APPEND sources "${PROJECT_BINARY_DIR}/chunks/${name}_${chunk}.cpp")
    endforeach()

    set(staging "${PROJECT_BINARY_DIR}/${name}_staging")
    list(TRANSFORM protos PREPEND "${root}/")
    list(TRANSFORM outputs PREPEND "${POMLET_GENERATED_DIR}/")
    add_custom_command(
        OUTPUT "${name}.stamp"
        BYPRODUCTS ${outputs}
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${staging}"
        COMMAND "${PROJECT_SOURCE_DIR}/tools/scripts/protoc" "${PROTOC}" "--plugin=$<TARGET_FILE:protoc-gen-pomlet>"
                "--pomlet_out=${staging}"
                "-I${PROJECT_SOURCE_DIR}/protocol" "-I${root}" ${protos}
        COMMAND "${CMAKE_COMMAND}" "-DFROM=${staging}" "-DTO=${POMLET_GENERATED_DIR}"
                -P "${PROJECT_SOURCE_DIR}/cmake/MoveChanged.cmake"
        COMMAND "${CMAKE_COMMAND}" -E touch "${name}.stamp"
        DEPENDS protoc-gen-pomlet ${protos}
        COMMENT "Generating ${name}"
        VERBATIM)

    # The generation is a target of its own, so that it waits for none of the libraries that the messages' library
    # links: the sandbox's messages would otherwise be generated, and their users compiled, only after the protocol's
    # library was linked and every source of the game had been started.
    add_custom_target(${name}_sources DEPENDS "${PROJECT_BINARY_DIR}/${name}.stamp")
    # The messages are compiled once, into objects that make both the shared library and an archive.
    add_library(${name}_objects OBJECT)
    set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
    pomlet_compile(${name}_objects PLAIN ${sources})
    add_dependencies(${name}_objects ${name}_sources)
    target_compile_options(${name}_objects PRIVATE -O1 -w -DNDEBUG)
    target_include_directories(${name}_objects SYSTEM PUBLIC "${POMLET_GENERATED_DIR}")
    target_link_libraries(${name}_objects PUBLIC PkgConfig::Common)

    pomlet_add_library(${name} PLAIN)
    target_link_libraries(${name} PUBLIC ${name}_objects)
    if(NOT POMLET_CHECK)
        # The messages' own type descriptions, tables of virtual functions and default instances are bound inside the
        # library when it is linked rather than looked up by name at each start, 5,400 of them: no other library
        # defines one, and a copy of a template's table elsewhere is compared by its name, not its address.
        target_link_options(${name} PRIVATE -Wl,-Bsymbolic)

        # A program in which nothing else holds the messages takes them from the archive and keeps their names to
        # itself (pomlet_link_messages).
        add_library(${name}_archive STATIC ${PROJECT_SOURCE_DIR}/cmake/LazyDescriptors.cpp)
        target_link_libraries(${name}_archive PUBLIC ${name}_objects)
    endif()
endfunction()

# Links `target` with the messages of `name` in itself, its names hidden: some 28,000 of the protocol's, whose tables a
# shared library of them maps, reads and keeps resident at every start (3 MB). Only for a library or program in whose
# process no other holds the same messages, as the sandbox does, since each message must be registered once. Their
# descriptions are registered when first asked for, not as the program loads (cmake/LazyDescriptors.cpp), so the
# target must never look a message type up by its name alone.
function(pomlet_link_messages target name)
    target_link_libraries(${target} PRIVATE ${name}_archive)
    target_link_options(${target} PRIVATE -Wl,--exclude-libs,lib${name}_archive.a
                        -Wl,--wrap=_ZN6google8protobuf8internal20AddDescriptorsRunnerC1EPKNS1_15DescriptorTableE)
endfunction()

pomlet_add_messages(pomlet_protocol "${PROJECT_SOURCE_DIR}/protocol" "" 16)
