# One libFuzzer program for each reader of outside input, built with the check preset so that it never falls behind
# the code. The reader's own sources are compiled into the program with coverage, so that the fuzzer sees its
# branches; everything else comes from our libraries. tools/scripts/fuzz runs them for as long as one likes, and ctest
# replays each one's corpus, which holds every input that ever found a fault.

add_custom_target(pomlet_fuzzers ALL)

# pomlet_add_fuzzer(NAME LIBRARY SOURCE...): the program fuzz_name of tests/fuzz/<NAME>Fuzzer.cpp and the sources.
function(pomlet_add_fuzzer stem library)
    string(TOLOWER ${stem} name)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
    add_executable(fuzz_${name} tests/fuzz/${stem}Fuzzer.cpp $<TARGET_OBJECTS:pomlet_sanitizer_options> ${ARGN})
    target_include_directories(fuzz_${name} PRIVATE tests)
    set(flags ${POMLET_PRESET_FLAGS} -O1 -fsanitize=fuzzer-no-link -DPOMLET_PRECOMPILE_PROTOBUF)
    target_compile_options(fuzz_${name} PRIVATE ${flags} ${POMLET_WARNING_FLAGS})
    pomlet_precompile(fuzz_${name} ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h ${flags}
                      SOURCES tests/fuzz/${stem}Fuzzer.cpp)
    target_link_options(fuzz_${name} PRIVATE ${POMLET_SANITIZERS} -fsanitize=fuzzer -Wl,--no-as-needed
                        -Wl,--allow-shlib-undefined)
    target_link_libraries(fuzz_${name} PRIVATE ${library})
    add_dependencies(fuzz_${name} pomlet_online)
    add_dependencies(pomlet_fuzzers fuzz_${name})

    # Replays the corpus and tries a few hundred new inputs, so that a reader that breaks on an old finding fails.
    # What the run finds goes to the build folder, never into the corpus.
    set(found ${PROJECT_BINARY_DIR}/fuzz/${name})
    file(MAKE_DIRECTORY ${found})
    add_test(NAME fuzz/${stem}Fuzzer.Corpus
             COMMAND fuzz_${name} -runs=500 -seed=1 -max_len=4096 -artifact_prefix=${found}- ${found}
                     ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
    set_tests_properties(fuzz/${stem}Fuzzer.Corpus PROPERTIES TIMEOUT 120)
endfunction()

pomlet_add_fuzzer(Bundle pomlet_engine src/engine/assets/bundles/BundleArchive.cpp
                  src/engine/assets/bundles/Hash128.cpp)
pomlet_add_fuzzer(Manifest pomlet_framework src/engine/assets/bundles/BundleManifest.cpp
                  src/framework/assets/BundleManifests.cpp)
pomlet_add_fuzzer(Preferences pomlet_framework src/engine/core/KeyValueStore.cpp
                  src/framework/data/DataSerializer.cpp src/framework/data/SerialValue.cpp
                  src/framework/data/Encryptor.cpp)
pomlet_add_fuzzer(Link pomlet_app src/app/core/scene/SchemeLink.cpp src/app/core/DynamicLinksInfo.cpp
                  src/app/ui/layer/LayerHandler.Links.cpp)
pomlet_add_fuzzer(RichText pomlet_engine src/engine/text/RichText.cpp src/engine/core/Color.cpp
                  src/engine/core/Parse.cpp src/engine/core/Unicode.cpp src/engine/core/TextBoundaries.cpp
                  src/app/ui/OthersText.cpp)
target_link_libraries(fuzz_richtext PRIVATE PkgConfig::Platform)
pomlet_add_fuzzer(Art pomlet_engine src/engine/render/svg/SvgDocument.cpp src/engine/render/svg/SvgDrawing.cpp
                  src/engine/render/svg/SvgRasterizer.cpp src/engine/render/Bitmap.Files.cpp)
target_link_libraries(fuzz_art PRIVATE PkgConfig::Platform)
pomlet_add_fuzzer(ParkMessage pomlet_app src/app/park/chat/ParkChatRoomMessageData.cpp
                  src/app/park/zodovodi/ZodOvodiActionParameters.cpp)
pomlet_add_fuzzer(ParkProperties pomlet_app src/app/park/player/ParkPlayerCreatureProperties.cpp)
pomlet_add_fuzzer(TalkScript pomlet_app src/app/creatorshop/talk/CreatorShopTalkScript.cpp)
pomlet_add_fuzzer(TextLayout pomlet_app src/engine/text/TextLayout.cpp src/engine/text/LineBreaker.cpp
                  src/engine/text/ShapedText.cpp src/engine/text/RichText.cpp src/app/ui/OthersText.cpp)
target_link_libraries(fuzz_textlayout PRIVATE PkgConfig::Platform)
pomlet_add_fuzzer(Master pomlet_app src/app/master/MasterHandler.cpp src/app/master/MasterRepository.cpp
                  src/app/master/chat/ChatMasterHandler.cpp)
pomlet_add_fuzzer(Sound pomlet_engine src/engine/audio/AudioClip.cpp)
target_link_libraries(fuzz_sound PRIVATE PkgConfig::Platform)
pomlet_add_fuzzer(WebPage pomlet_engine src/engine/online/HtmlDocument.cpp src/engine/online/HtmlHost.cpp
                  src/engine/online/Addresses.cpp)
target_link_libraries(fuzz_webpage PRIVATE PkgConfig::Platform PkgConfig::Online litehtml)
pomlet_add_fuzzer(QrCode pomlet_engine src/engine/render/QrSymbol.cpp src/engine/render/QrCode.cpp)
