#pragma once

#include <string>

namespace Engine {

/// A system library that the engine opens itself when first needed, rather than the loader along with the game. The
/// loader opens the game's libraries on the main thread before anything else can run, each with every library that it
/// needs; a library that only some work uses (the cipher library, the image decoders) is then opened by the first
/// thread that needs it, which at the start is a worker while the main thread opens the window. Private to the
/// engine's sources, which keep a table of the library's entries, each named and typed as its function:
///
///     struct Decoders {
///         SystemLibrary library{"libSDL2_image-2.0.so.0"};
///         ENGINE_LIBRARY_ENTRY(library, IMG_LoadPNG_RW);
///     };
class SystemLibrary {
public:
    /// Opens the library of that file name, as the loader names it (`libcrypto.so.3`). Throws `Error` when it cannot.
    explicit SystemLibrary(std::string fileName);

    /// The library's function of that name. Throws `Error` when it has none.
    template<typename Function>
    Function* Entry(const char* name) const
    {
        return reinterpret_cast<Function*>(Find(name));
    }

private:
    void* Find(const char* name) const;

    std::string fileName;
    /// Never closed: what the library made may be used until the process ends.
    void* handle = nullptr;
};

} // namespace Engine

/// A member of a table of a library's entries: a pointer named as the function and of its type, found as the table is
/// made. Only the function's declaration is used, so nothing links the library itself.
// NOLINTBEGIN(bugprone-macro-parentheses): the function's name is also the name of the member that it declares.
#define ENGINE_LIBRARY_ENTRY(library, function)                                                                        \
    decltype(&::function) function = (library).Entry<decltype(::function)>(#function)
// NOLINTEND(bugprone-macro-parentheses)
