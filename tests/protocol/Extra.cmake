# The other side of these tests is a server made by gRPC's own generator.

find_program(GRPC_CPP_PLUGIN grpc_cpp_plugin REQUIRED)
set(stock_stems helloworld serverstream clientstream bidirectionalstream)
list(TRANSFORM stock_stems REPLACE ".+" "${PROJECT_SOURCE_DIR}/protocol/test/\\0.proto" OUTPUT_VARIABLE stock_protos)
list(TRANSFORM stock_stems REPLACE ".+" "${PROJECT_BINARY_DIR}/stock/test/\\0.grpc.pb.cc" OUTPUT_VARIABLE stock_sources)
list(TRANSFORM stock_sources REPLACE "cc$" "h" OUTPUT_VARIABLE stock_headers)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/stock)
add_custom_command(
    OUTPUT ${stock_sources} ${stock_headers}
    COMMAND ${PROTOC} --plugin=protoc-gen-grpc=${GRPC_CPP_PLUGIN} --grpc_out=${PROJECT_BINARY_DIR}/stock
            -I${PROJECT_SOURCE_DIR}/protocol ${stock_protos}
    DEPENDS ${stock_protos}
    VERBATIM)

pomlet_add_library(stock_stubs PLAIN ${stock_sources})
target_include_directories(stock_stubs SYSTEM PUBLIC ${PROJECT_BINARY_DIR}/stock)
target_link_libraries(stock_stubs PUBLIC pomlet_protocol PkgConfig::SandboxLibraries)
pomlet_use(test_protocol stock_stubs)
