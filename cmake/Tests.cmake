# One test program for each folder of tests/. Those of the engine, the framework and the tools link nothing of the game.

include(GoogleTest)
enable_testing()

file(GLOB support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
pomlet_add_library(pomlet_test_support GTEST ${support_sources})
target_include_directories(pomlet_test_support PUBLIC tests)
pomlet_use(pomlet_test_support pomlet_engine)
# The certificates that the tests' servers present are made with OpenSSL itself.
target_link_libraries(pomlet_test_support PUBLIC PkgConfig::OpenedOnUse)

pomlet_glob(game_support_sources tests/support/game)
pomlet_add_library(pomlet_game_support GTEST ${game_support_sources})
pomlet_use(pomlet_game_support pomlet_test_support pomlet_app pomlet_sandbox)
add_dependencies(pomlet_game_support pomlet_content)

add_custom_target(pomlet_tests)

function(pomlet_add_tests folder)
    string(REPLACE "/" "_" target "test/${folder}")
    file(GLOB sources CONFIGURE_DEPENDS tests/${folder}/*.cpp)
    pomlet_add_program(${target} GTEST ${sources})
    if(folder MATCHES "^(engine|tools)")
        pomlet_use(${target} pomlet_test_support)
    elseif(folder MATCHES "^framework")
        pomlet_use(${target} pomlet_test_support pomlet_framework)
    else()
        pomlet_use(${target} pomlet_game_support)
    endif()
    target_link_libraries(${target} PRIVATE -Wl,--whole-archive gtest_main gmock gtest -Wl,--no-whole-archive)
    target_link_options(${target} PRIVATE -rdynamic)
    add_dependencies(pomlet_tests ${target})
    # ctest starts the costliest tests first, but knows their cost only from an earlier run: in a fresh checkout the
    # journeys, which take the longest, would otherwise start last and finish long after the others.
    set(cost 1)
    if(folder MATCHES "^journeys")
        set(cost 100)
    endif()
    # The tests are listed as each program is linked, beside the build's other steps, and not one program after another
    # before ctest starts its first test.
    gtest_discover_tests(${target} TEST_PREFIX ${folder}/ DISCOVERY_MODE POST_BUILD DISCOVERY_TIMEOUT 120
                         NO_PRETTY_VALUES WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES TIMEOUT 300 COST ${cost})
endfunction()

file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests tests/*.cpp)
list(FILTER test_sources EXCLUDE REGEX "^(support|fuzz)/")
list(TRANSFORM test_sources REPLACE "/[^/]*$" "" OUTPUT_VARIABLE test_folders)
list(REMOVE_DUPLICATES test_folders)
foreach(folder IN LISTS test_folders)
    pomlet_add_tests(${folder})
    # A folder whose tests need more than the usual libraries says so itself.
    include(${PROJECT_SOURCE_DIR}/tests/${folder}/Extra.cmake OPTIONAL)
endforeach()

include(cmake/Fuzzers.cmake)
