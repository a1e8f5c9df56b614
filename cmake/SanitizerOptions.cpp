// The sanitizers' settings for every program of the check preset.

extern "C" const char* __asan_default_options()
{
    return "detect_odr_violation=0:detect_stack_use_after_return=0:malloc_context_size=16:quarantine_size_mb=128:"
           "handle_abort=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// The system's drivers and runtimes keep memory until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:_dri.so\nleak:libLLVM\nleak:libEGL\nleak:libgrpc\nleak:libopenal\nleak:libdbus\nleak:libX11\n";
}
