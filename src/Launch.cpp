// The program opens the game's library and calls its entry, nothing more. The library is opened with a scope of its
// own, so that the game's eighty-odd libraries stay out of the process's global scope, where the loader looks
// every symbol up first: a library opened later, above all the graphics driver and its shader compiler, then looks
// its symbols up among its own dependencies rather than trying each of the game's libraries first, which took a good
// share of opening the window. The game's libraries are opened together, in one scope, as the loader would open
// them for a program linked with them: each symbol that several define still means one and the same thing to all.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

int main(int argc, char* argv[])
{
    // Every program is built into "bin" and every library into "lib" beside it.
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    const std::filesystem::path library = self.parent_path().parent_path() / "lib" / "libpomlet_main.so";
    void* const handle = failure ? nullptr : ::dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    const auto entry = handle ? reinterpret_cast<int (*)(int, char**)>(::dlsym(handle, "PomletIslandMain")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "pomlet-island: the game could not be started: %s\n",
                     failure ? failure.message().c_str() : ::dlerror());
        return EXIT_FAILURE;
    }
    // Never closed: the game's statics and exit handlers run when the process ends, as those of any library.
    return entry(argc, argv);
}
