# The stand-in servers: a library for the tests, and the program pomlet-sandbox.

pomlet_packages(SandboxLibraries grpc++ cpp-httplib sqlite3)
# The header must be read with the options that the library was built with.
list(FILTER SandboxLibraries_CFLAGS_OTHER INCLUDE REGEX "^-DCPPHTTPLIB")
set_source_files_properties(sandbox/frame/WebEndpoint.cpp PROPERTIES COMPILE_OPTIONS "${SandboxLibraries_CFLAGS_OTHER}")

file(CREATE_LINK ${PROJECT_SOURCE_DIR}/sandbox/world ${PROJECT_BINARY_DIR}/sandbox-world SYMBOLIC)

pomlet_add_messages(pomlet_sandbox_state "${PROJECT_SOURCE_DIR}" "sandbox/state/" 2)
pomlet_use(pomlet_sandbox_state pomlet_protocol)
# Its messages import the protocol's.
add_dependencies(pomlet_sandbox_state_objects pomlet_protocol_sources)

pomlet_glob(sandbox_sources sandbox)
list(REMOVE_ITEM sandbox_sources ${PROJECT_SOURCE_DIR}/sandbox/Main.cpp)
list(FILTER sandbox_sources EXCLUDE REGEX "/sandbox/program/")
pomlet_add_library(pomlet_sandbox PROTOBUF ${sandbox_sources})
target_include_directories(pomlet_sandbox PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pomlet_sandbox PUBLIC pomlet_engine pomlet_sandbox_state PRIVATE PkgConfig::SandboxLibraries)

# How the tests and the figures start the program and learn where it serves, without linking the servers.
pomlet_glob(sandbox_program_sources sandbox/program)
pomlet_add_library(pomlet_sandbox_program ${sandbox_program_sources})
target_include_directories(pomlet_sandbox_program PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pomlet_sandbox_program PUBLIC pomlet_engine)

pomlet_add_program(pomlet-sandbox QUICK sandbox/Main.cpp)
pomlet_use(pomlet-sandbox pomlet_sandbox)
add_dependencies(pomlet-sandbox pomlet_content)
