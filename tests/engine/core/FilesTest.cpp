/*
 * Exercises reading, writing and path checks on real files, then a key-value store that lives in
 * one such file. Every test works in a temporary folder that the fixture supplies, and the store
 * tests share that fixture under a second name. The store is judged through the disk: one instance
 * saves, and another opened on the same path shows what was really written.
 */
#include "engine/core/Files.h"

#include "engine/core/Error.h"
#include "engine/core/KeyValueStore.h"
#include "support/EngineTest.h"

#include <csignal>
#include <sys/resource.h>

namespace Engine {
namespace {
using std::filesystem::perms;

struct FilesTest : EngineTest {
    const Files::Path folder = TemporaryFolder();
};

using KeyValueStoreTest = FilesTest;

TEST_F(FilesTest, WriteCreatesFoldersReplacesWholeAndLeavesNoDraft)
{
    const auto file = folder / "a/b/note";
    Files::Write(file, "a long first text");
    // The explicit length of 3 carries the null byte in the middle; a plain literal would end at
    // it.
    Files::Write(file, std::string_view("x\0y", 3));

    EXPECT_EQ(Files::Read(file), std::string_view("x\0y", 3));
    // A draft left beside the note would make this 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "a/b"), {}), 1);
}

TEST_F(FilesTest, ReadRefusesWhatIsMissingTooLongOrNoFile)
{
    Files::Write(folder / "five", "12345");

    EXPECT_THROW(Files::Read(folder / "missing"), Error);
    EXPECT_EQ(Files::TryRead(folder / "five", 4), std::nullopt);
    EXPECT_EQ(Files::TryRead(folder / "five", 5), "12345");
    EXPECT_EQ(Files::TryRead(folder), std::nullopt);
}

TEST_F(FilesTest, OnlyPathsThatStayInsideAreSafe)
{
    // Dots are refused only as a whole part of the path, so `..a` and `b..` pass.
    for (const char* safe : {"a", "a/b.c", "..a/b..", "島/ポム"})
        EXPECT_TRUE(Files::IsSafeRelativePath(safe)) << safe;
    for (const char* unsafe : {"", "/a", "a/", "a//b", ".", "..", "a/../b", "a/./b", "a\\b", "a\n"})
        EXPECT_THROW(Files::JoinSafely("base", unsafe), Error) << unsafe;
}

TEST_F(KeyValueStoreTest, SavedEntriesComeBackAndOnlyTheUserCanReadThem)
{
    KeyValueStore store(folder / "store");
    store.Set("name", "ポム\n\"1\"");
    store.Set("empty", "");
    store.Set("gone", "x");
    store.Remove("gone");
    store.Save();
    store.Set("unsaved", "x");

    const KeyValueStore reopened(folder / "store");
    EXPECT_EQ(reopened.Get("name"), "ポム\n\"1\"");
    EXPECT_EQ(reopened.Get("empty", "fallback"), "");
    EXPECT_EQ(reopened.Get("gone", "fallback"), "fallback");
    EXPECT_FALSE(reopened.Has("unsaved"));
    EXPECT_EQ(std::filesystem::status(folder / "store").permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(KeyValueStoreTest, EachDamagedFileIsSetAsideUnderItsOwnName)
{
    // The first is cut off inside a string; the second is valid JSON with a number where the store
    // wants text.
    for (const char* damaged : {R"({"token": "ab)", R"({"token": 1})"}) {
        Files::Write(folder / "store", damaged);
        KeyValueStore store(folder / "store");
        EXPECT_FALSE(store.Has("token"));
        store.Set("new", "x");
        store.Save();
    }

    EXPECT_EQ(Files::Read(folder / "store.damaged"), R"({"token": "ab)");
    EXPECT_EQ(Files::Read(folder / "store.damaged-2"), R"({"token": 1})");
}

TEST_F(KeyValueStoreTest, ASaveThatStopsHalfwayKeepsTheOldValues)
{
    KeyValueStore store(folder / "store");
    store.Set("token", "old");
    store.Save();
    store.Set("token", std::string(1000, 'n'));

    // A limit on the size of files stands in for a full disk.
    rlimit usual = {};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight = {100, usual.rlim_max};
    // By default this signal ends the process; ignored, the write that passes 100 bytes fails with
    // an error instead.
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    EXPECT_THROW(store.Save(), Error);
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);

    // The failed save takes back the value in memory too, not only the file.
    EXPECT_EQ(store.Get("token"), "old");
    EXPECT_EQ(KeyValueStore(folder / "store").Get("token"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}
} // namespace
} // namespace Engine
