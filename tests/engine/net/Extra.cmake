# The clients are proved against real sockets, which the sandbox provides.
pomlet_use(test_engine_net pomlet_sandbox)
target_link_libraries(test_engine_net PRIVATE crypto)
