// What could dangle must not compile. Each case is a small program handed to the compiler: the safe forms must build
// and the unsafe ones must be refused with the engine's own message.

#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Goes in front of the code of each guard, so a case can name Task, Callback and Shop without
// declaring them.
constexpr auto Prelude = R"cpp(
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include <span>
#include <string>
#include <string_view>
using namespace Engine;
struct Shop : Object {
    Task<> Buy(std::string item) { co_return; }
    int stock = 0;
};
)cpp";

struct Guard {
    const char* what;
    const char* code;
    /// Empty when the code must compile.
    const char* refusal;
};

// The two callback cases differ only in whether the owner comes before the lambda. The lambda
// coroutine captures by value and takes no parameters, so the rule on parameters cannot be what
// refuses it. The last refusal is the compiler's own wording for a call that fits no constructor.
constexpr std::array Guards{
    Guard{"a coroutine with parameters by value", "Task<> Wait(std::string name, int frames) { co_return; }", ""},
    Guard{"a member coroutine, which keeps its object", "void Use(Shop& shop) { shop.Buy(\"apple\").Forget(); }", ""},
    Guard{"a callback whose capture names its owner",
          "void Use(Shop& shop) { Callback<> done(&shop, [&shop] { ++shop.stock; }); }", ""},
    Guard{"a coroutine taking a reference", "Task<> Wait(const std::string& name) { co_return; }",
          "takes its parameters by value"},
    Guard{"a coroutine taking a view", "Task<> Wait(int frames, std::string_view name) { co_return; }",
          "takes its parameters by value"},
    Guard{"a coroutine taking a span", "Task<> Wait(int frames, std::span<int> counts) { co_return; }",
          "takes its parameters by value"},
    Guard{"a lambda coroutine",
          "void Use() { int count = 0; auto flow = [count]() -> Task<> { co_return; }; flow().Forget(); }",
          "it is never a lambda"},
    Guard{"a value made as if it were an object", "void Use() { Make<std::string>(\"apple\"); }",
          "a message or another value takes MakeShared"},
    Guard{"a callback that captures without an owner",
          "void Use(Shop& shop) { Callback<> done([&shop] { ++shop.stock; }); }", "no matching constructor"},
};

/// Compiles the code and gives the compiler's exit status and what it printed.
std::pair<int, std::string> Compile(const std::string& code)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / Engine::Format("pomlet-guards-{0}", ::getpid());
    std::filesystem::create_directories(folder);
    const auto source = folder / "Guard.cpp";
    // The unnamed stream closes at the end of this statement, so the whole source is on disk
    // before the compiler opens it.
    std::ofstream(source) << Prelude << code << "\n";
    // The include path is relative, so the test has to run from the folder that holds src.
    // Diagnostics go to the error stream, which the pipe would miss without the redirection.
    const std::string command =
        Engine::Format("clang++-19 -std=c++20 -fsyntax-only -Wno-unused -Isrc {0} 2>&1", source.string());
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    // Reads until the compiler closes its end. Waiting for its exit first could hang once a long
    // output filled the pipe.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(folder);
    return {status, output};
}

class CompileGuards : public testing::TestWithParam<Guard> {};

} // namespace

TEST_P(CompileGuards, RefuseWhatCouldDangle)
{
    const Guard& guard = GetParam();
    const auto [status, output] = Compile(guard.code);
    if (*guard.refusal == '\0') {
        EXPECT_EQ(status, 0) << guard.what << " must compile:\n" << output;
    } else {
        EXPECT_NE(status, 0) << guard.what << " must not compile";
        // A failed build alone proves little, since a typing error in the case would fail too. The
        // message shows that the intended rule refused it.
        EXPECT_NE(output.find(guard.refusal), std::string::npos) << guard.what << ":\n" << output;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CompileGuards, testing::ValuesIn(Guards));
