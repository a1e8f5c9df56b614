# What the build makes of content/: sounds from their descriptions, then bundles from content/remote. Both tools find
# out for themselves what has changed, so they run in every build, and adding content needs no configuring.

# The tools are always optimised. They take the few engine files they need as sources, so that a change elsewhere in
# the engine neither relinks nor reruns them.
set(tool_engine_sources
    core/Crypto core/Files core/Format core/Log core/SeekableCipher core/Strings core/SystemLibrary core/Xml
    assets/bundles/BundleArchive assets/bundles/BundleManifest assets/bundles/BundlePublisher assets/bundles/Hash128)
list(TRANSFORM tool_engine_sources REPLACE ".+" "src/engine/\\0.cpp")
add_library(pomlet_tool_base STATIC ${tool_engine_sources})
pomlet_packages(ToolLibraries fmt libcrypto pugixml sndfile zlib)
target_include_directories(pomlet_tool_base PUBLIC src tools)
target_compile_options(pomlet_tool_base PUBLIC -O2 ${POMLET_WARNING_FLAGS})
target_link_libraries(pomlet_tool_base PUBLIC PkgConfig::ToolLibraries)

foreach(tool synthesiser packer)
    pomlet_glob(tool_sources tools/${tool})
    add_executable(pomlet-${tool} ${tool_sources})
    target_link_libraries(pomlet-${tool} PRIVATE pomlet_tool_base)
    # The command line parser takes long to optimise, for nothing.
    set_source_files_properties(tools/${tool}/Main.cpp PROPERTIES COMPILE_OPTIONS -O0)
endforeach()

add_custom_target(pomlet_sounds_and_bundles
    COMMAND pomlet-synthesiser ${PROJECT_SOURCE_DIR}/content/builtin --output builtin
    COMMAND pomlet-synthesiser ${PROJECT_SOURCE_DIR}/content/remote --output remote-sounds
    COMMAND pomlet-packer ${PROJECT_SOURCE_DIR}/content/remote remote-sounds --output remote
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Making sounds and bundles")
add_dependencies(pomlet_content pomlet_sounds_and_bundles)
