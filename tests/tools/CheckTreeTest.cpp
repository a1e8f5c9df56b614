// The tree's checks as a filtered ./test runs them (tools/scripts/check-tree --changed), in a repository of the test's
// own: a copy of the scripts and the formatting's rules, a main branch, and a branch that changes some files.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string output;
};

/// Runs a shell command in a folder, with what it says on stdout and stderr together.
Outcome RunIn(const fs::path& folder, const std::string& command)
{
    Outcome outcome;
    FILE* pipe = popen(("cd '" + folder.string() + "' && { " + command + "; } 2>&1").c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[4096];
    for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        outcome.output.append(buffer, read);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// `count` lines that the formatting leaves as they are.
std::string Lines(int count)
{
    std::string text;
    for (int line = 0; line < count; ++line)
        text += "int value" + std::to_string(line) + " = 0;\n";
    return text;
}

class CheckTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists("tools/scripts/check-tree")) << "the tests run in the project's root";
        std::string pattern = (fs::temp_directory_path() / "check-tree-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        repository = pattern;
        fs::create_directories(repository / "tools/scripts");
        for (const char* script : {"check-tree", "check-sizes", "check-strings"})
            fs::copy_file(fs::path("tools/scripts") / script, repository / "tools/scripts" / script);
        fs::copy_file(".clang-format", repository / ".clang-format");
        // The folders that the checks read, and the files that they name.
        for (const char* folder : {"src/engine", "src/framework", "src/app", "sandbox", "tests/engine",
                                   "tests/framework", "tests/tools", "benchmarks"})
            fs::create_directories(repository / folder);
        for (const char* file : {"src/Main.cpp", "tests/support/Support.h", "tests/support/Support.cpp"})
            Write(repository / file, "");
    }

    void TearDown() override { fs::remove_all(repository); }

    void Git(const std::string& arguments) const
    {
        const Outcome outcome = RunIn(repository, "git -c user.name=Test -c user.email=test@example.org " + arguments);
        ASSERT_EQ(outcome.status, 0) << arguments << ": " << outcome.output;
    }

    fs::path repository;
};

TEST_F(CheckTreeTest, AChangeMeetsTheWholeRunsChecksOnItsOwnFilesAlone)
{
    // On main: a file that the formatting would change, which no change touches, and a guide within its width.
    Write(repository / "src/engine/Old.cpp", "int  old( ){return 1;}\n");
    Write(repository / "docs/guide.md", "A short line.\n");
    Git("init -q -b main");
    Git("add -A");
    Git("commit -q -m Start");
    Outcome outcome = RunIn(repository, "tools/scripts/check-tree --changed");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(outcome.output, "");

    // The branch: an include that points upwards, committed; a line of the guide too wide, not yet committed; and two
    // files that git does not know yet, one too long and one that the formatting would change.
    Git("checkout -q -b change");
    Write(repository / "src/engine/Upward.cpp", "#include \"app/core/Game.h\"\n");
    Git("add -A");
    Git("commit -q -m Change");
    Write(repository / "docs/guide.md", "A short line.\n" + std::string(121, 'a') + "\n");
    Write(repository / "tests/tools/Long.cpp", Lines(1001));
    Write(repository / "src/app/core/Spaced.cpp", "int  spaced( ){return 1;}\n");

    outcome = RunIn(repository, "tools/scripts/check-tree --changed");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "These files need clang-format-19 -i:\n"
                              "src/app/core/Spaced.cpp\n"
                              "These includes point upwards:\n"
                              "src/engine/Upward.cpp:1:#include \"app/core/Game.h\"\n"
                              "These includes reach outside the engine and the framework:\n"
                              "src/engine/Upward.cpp:1:#include \"app/core/Game.h\"\n"
                              "These lines of the docs pass 120 columns:\n"
                              "docs/guide.md:2\n"
                              "These pass 1,000 lines a file or 120 a function:\n"
                              "tests/tools/Long.cpp: 1001 lines\n");

    // The whole run finds the file of main as well.
    outcome = RunIn(repository, "tools/scripts/check-tree");
    EXPECT_NE(outcome.output.find("src/engine/Old.cpp"), std::string::npos) << outcome.output;
}

} // namespace
