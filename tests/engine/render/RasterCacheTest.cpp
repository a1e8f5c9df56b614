/*
 * Checks a picture cache on disk: what is stored under a key comes back equal, damaged files count
 * as missing, and a full folder drops the entries read longest ago. The tests share a fixture
 * whose cache lives in a temporary folder, and they reach behind the cache to alter its files'
 * bytes or read times before asking it again. A last test checks the keys drawings give
 * themselves.
 */
#include "engine/render/RasterCache.h"
#include "engine/core/Files.h"
#include "engine/render/svg/SvgDrawing.h"
#include "support/EngineTest.h"

#include <fcntl.h>
#include <sys/stat.h>

using namespace Engine;

namespace {

class KeptArt : public EngineTest {
protected:
    static Bitmap Picture(std::uint8_t shade) { return Bitmap(30, 20, {shade, 40, 200, 255}); }

    /// Damages a stored file by a change to its bytes.
    void Damage(std::string_view key, const std::function<void(std::string&)>& change) const
    {
        std::string bytes = Files::Read(cache.PathOf(key));
        change(bytes);
        Files::Write(cache.PathOf(key), bytes, Files::WriteMode::Cache);
    }

    /// Says that a file was last read so many seconds after 1970.
    void SetReadTime(std::string_view key, int seconds) const
    {
        // Only the access time is set; UTIME_OMIT leaves the modification time as it was.
        const timespec times[2] = {{seconds, 0}, {0, UTIME_OMIT}};
        ASSERT_EQ(utimensat(AT_FDCWD, cache.PathOf(key).c_str(), times, 0), 0);
    }

    /// Each picture's file takes about this much.
    static constexpr std::uintmax_t EntrySize = 30 * 20 * 4 + 40;

    // Multiplying before dividing keeps the half: 2440 * 9 / 2 = 10980 bytes, so four files (9760)
    // fit and five (12200) do not.
    RasterCache cache{TemporaryFolder() / "art", EntrySize * 9 / 2};
};

} // namespace

TEST_F(KeptArt, PicturesComeBackAsTheyWereStoredUnderTheirKeyAlone)
{
    EXPECT_FALSE(cache.Find("tree at 1"));
    cache.Store("tree at 1", Picture(10));
    cache.Store("tree at 2", Picture(20));
    EXPECT_EQ(cache.Find("tree at 1"), Picture(10));
    EXPECT_EQ(cache.Find("tree at 2"), Picture(20));

    cache.Store("tree at 1", Picture(30));
    EXPECT_EQ(cache.Find("tree at 1"), Picture(30));
}

TEST_F(KeptArt, DamagedFilesCountAsMissingUntilStoredAgain)
{
    const std::vector<std::pair<std::string, std::function<void(std::string&)>>> damages{
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 7); }},
        {"a pixel changed", [](std::string& bytes) { bytes[bytes.size() - 100] ^= 1; }},
        {"an older layout", [](std::string& bytes) { bytes[7] = '0'; }},
        {"a larger size stated", [](std::string& bytes) { bytes[8 + 20] = 31; }},
        {"empty", [](std::string& bytes) { bytes.clear(); }},
        {"another key's file",
         [this](std::string& bytes) {
             // The swapped-in file is intact and holds an equal picture, so only its key can give
             // it away.
             cache.Store("other", Picture(10));
             bytes = Files::Read(cache.PathOf("other"));
         }},
    };
    for (const auto& [name, change] : damages) {
        cache.Store("tree", Picture(10));
        Damage("tree", change);
        EXPECT_FALSE(cache.Find("tree")) << name;
        // A damaged file must not block a new store under its key.
        cache.Store("tree", Picture(10));
        EXPECT_EQ(cache.Find("tree"), Picture(10)) << name;
    }
}

TEST_F(KeptArt, AFullFolderLetsGoOfWhatWasReadLongestAgo)
{
    for (const std::string key : {"a", "b", "c", "d"})
        cache.Store(key, Picture(10));
    // Read times are set by hand and differ from the order of storing: b was stored before c but
    // read after it, so dropping by age of storing would fail below.
    SetReadTime("a", 1000);
    SetReadTime("b", 3000);
    SetReadTime("c", 2000);
    SetReadTime("d", 4000);

    // Five files pass the limit of four and a half; what goes leaves room for more than one.
    cache.Store("e", Picture(10));
    EXPECT_FALSE(cache.Find("a"));
    EXPECT_FALSE(cache.Find("c"));
    EXPECT_TRUE(cache.Find("b"));
    EXPECT_TRUE(cache.Find("d"));
    EXPECT_TRUE(cache.Find("e"));
}

TEST_F(KeptArt, DrawingsAreKnownByTheirText)
{
    const auto keyOf = [](const std::string& width) {
        return SvgDrawing::Parse("<svg viewBox='0 0 10 10'><rect width='" + width + "' height='4'/></svg>").CacheKey();
    };
    // Two empty keys would also pass the equality check that follows.
    EXPECT_FALSE(keyOf("4").empty());
    EXPECT_EQ(keyOf("4"), keyOf("4"));
    EXPECT_NE(keyOf("4"), keyOf("3"));
}
