# The pages come over a real socket, which the sandbox provides.
pomlet_use(test_engine_web pomlet_sandbox)
