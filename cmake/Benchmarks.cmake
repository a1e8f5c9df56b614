# One program for each file of benchmarks/. Those in benchmarks/game link the game, and those of them that start a
# sandbox in their own process the sandbox too.

file(GLOB support_sources CONFIGURE_DEPENDS benchmarks/support/*.cpp)
pomlet_add_library(pomlet_bench_support OPTIMIZED ${support_sources})
target_include_directories(pomlet_bench_support PUBLIC benchmarks)
target_link_libraries(pomlet_bench_support PUBLIC pomlet_engine pomlet_sandbox_program benchmark)

file(GLOB benchmark_sources CONFIGURE_DEPENDS benchmarks/*.cpp benchmarks/game/*.cpp)
foreach(source IN LISTS benchmark_sources)
    cmake_path(GET source STEM name)
    pomlet_add_program(bench_${name} OPTIMIZED PROTOBUF ${source})
    set_target_properties(bench_${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    # The call, download and decrypt figures compare with gRPC, libcurl and OpenSSL used directly.
    target_link_libraries(bench_${name} PUBLIC pomlet_bench_support PkgConfig::Platform PkgConfig::Online
                                               PkgConfig::OpenedOnUse)
    if(source MATCHES "/benchmarks/game/")
        pomlet_use(bench_${name} pomlet_app)
        # The others run it as a program of its own: a library that they loaded and never used would count in their
        # memory figures as the game's.
        file(STRINGS ${source} sandbox_includes REGEX "^#include \"sandbox/")
        if(sandbox_includes)
            pomlet_use(bench_${name} pomlet_sandbox pomlet_protocol)
        else()
            pomlet_link_messages(bench_${name} pomlet_protocol)
        endif()
        add_dependencies(bench_${name} pomlet_content)
    else()
        pomlet_use(bench_${name} pomlet_framework)
    endif()
endforeach()

# The baseline of the start and memory figures, which links nothing but the window and the graphics.
pomlet_packages(BareWindow sdl2 epoxy)
add_executable(bench-bare-window EXCLUDE_FROM_ALL benchmarks/bare/BareWindow.cpp)
target_link_libraries(bench-bare-window PRIVATE PkgConfig::BareWindow)
if(TARGET bench_Startup)
    add_dependencies(bench_Startup bench-bare-window pomlet-island)
endif()
if(TARGET bench_HomeScreen)
    add_dependencies(bench_HomeScreen bench-bare-window pomlet-sandbox)
endif()
foreach(program IN ITEMS bench_RoundTrips bench_Call bench_ChatRelay bench_KeyedCalls bench_IdleStreams)
    if(TARGET ${program})
        add_dependencies(${program} pomlet-sandbox)
    endif()
endforeach()
# The park's other players, whom its figures run in a program of their own: a player's game never holds them.
pomlet_add_program(bench-park-visitors OPTIMIZED PROTOBUF benchmarks/visitors/ParkVisitors.cpp)
set_target_properties(bench-park-visitors PROPERTIES EXCLUDE_FROM_ALL ON)
target_link_libraries(bench-park-visitors PUBLIC PkgConfig::Platform PkgConfig::Online)
pomlet_use(bench-park-visitors pomlet_app)
pomlet_link_messages(bench-park-visitors pomlet_protocol)
if(TARGET bench_Park)
    add_dependencies(bench_Park bench-bare-window bench-park-visitors pomlet-sandbox)
endif()
# The rooms of the park-load figure's crowd, each a program of its own, as every player's device is.
pomlet_add_program(bench-park-crowd OPTIMIZED PROTOBUF benchmarks/visitors/ParkCrowd.cpp
                   benchmarks/visitors/ParkSpeakers.cpp)
set_target_properties(bench-park-crowd PROPERTIES EXCLUDE_FROM_ALL ON)
target_include_directories(bench-park-crowd PRIVATE benchmarks)
target_link_libraries(bench-park-crowd PUBLIC PkgConfig::Platform PkgConfig::Online)
pomlet_use(bench-park-crowd pomlet_app)
pomlet_link_messages(bench-park-crowd pomlet_protocol)
if(TARGET bench_ParkLoad)
    target_sources(bench_ParkLoad PRIVATE benchmarks/visitors/ParkSpeakers.cpp)
    add_dependencies(bench_ParkLoad bench-park-crowd)
endif()
