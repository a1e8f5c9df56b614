# A test of request keys kills the sandbox's own program and starts it again on its store.
add_dependencies(test_sandbox pomlet-sandbox)
pomlet_use(test_sandbox pomlet_sandbox_program)
