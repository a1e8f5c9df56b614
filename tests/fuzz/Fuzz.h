#pragma once

#include "engine/core/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

/// What the fuzzers share: each reads one outside input the way the game does, and stops the run on a crash, on a
/// sanitizer's finding, on an exception other than our `Error`, or on a broken promise of the reader.
namespace Fuzz {

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs `read`. An `Error` is the reader turning the input down, which is what it should do with bad input.
template<typename Read>
void Rejecting(Read&& read)
{
    try {
        read();
    } catch (const Engine::Error&) {
    }
}

/// Stops the run when a reader breaks what it promises.
inline void Expect(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "Broken promise: %s\n", promise);
        std::abort();
    }
}

} // namespace Fuzz

/// The entry point that libFuzzer calls with each input.
#define FUZZ_INPUT(data, size) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
