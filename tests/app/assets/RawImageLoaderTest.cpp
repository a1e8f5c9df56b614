/*
 * Tests two picture loaders: one that fetches from the web and keeps copies in memory and on disk,
 * and one that keeps photos in a folder for each day. The web loader answers with a stream, which
 * may yield the disk copy first and a newer picture from the server after it. Test pictures have a
 * single colour, so the red value tells which one was shown. The requests logged by the sandbox
 * tell whether the server was asked at all, and with which tag.
 */
#include "app/assets/RawImageLoader.h"
#include "app/core/TimeUtility.h"
#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "sandbox/Server.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {
namespace {

using Sandbox::Fault;
using testing::ElementsAre;

// Encodes a 4 by 2 PNG filled with one colour, so that reading the pixel at 0, 0 is enough to
// recognise it.
std::string Picture(Rgba8 colour)
{
    Bitmap bitmap(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            bitmap.At(x, y) = colour;
    }
    return bitmap.EncodePng();
}

/// The sample world with a folder of pictures of the test's own.
Files::Path WorldWithPictures(const Files::Path& folder)
{
    std::filesystem::create_directories(folder);
    // The pictures are the test's own, and never land among the sample world's.
    for (const auto& entry : std::filesystem::directory_iterator(Sandbox::DefaultWorldFolder()))
        if (entry.path().filename() != "images")
            std::filesystem::create_directory_symlink(std::filesystem::absolute(entry.path()),
                                                      folder / entry.path().filename());
    std::filesystem::create_directories(folder / "images");
    return folder;
}

struct RawImageLoaderTest : EngineTest {
    // Runs once the members exist, so the picture is in the world folder before any test asks for
    // it.
    RawImageLoaderTest() { Files::Write(pictures / "banner_spring.png", Picture({200, 100, 50, 255})); }

    void TearDown() override
    {
        // Disposes whichever loader is current; a test that swaps the loader disposes the old one
        // itself.
        loader->Dispose();
        EngineTest::TearDown();
    }

    // Each loader works on the same cache folder, so making a second one stands for a restart: the
    // memory is empty, the disk copies remain.
    Ref<RawImageLoader> NewLoader()
    {
        return Make<RawImageLoader>("", Files::FolderPath(Files::Folder::Cache), 30,
                                    std::vector<std::string>{sandbox.WebUrl("IMAGES/")});
    }

    /// Everything the stream yields until it ends: the red of each picture, or -1 for a null.
    std::vector<int> Load(const std::string& url)
    {
        std::vector<int> reds;
        bool ended = false;
        loader->LoadAsync(url).Listen(
            {this, [&](const Ref<Texture>& picture) { reds.push_back(picture ? picture->Read().At(0, 0).r : -1); }}, {},
            {this, [&] { ended = true; }});
        // Keeps the engine running until the stream ends, since a newer picture may still follow
        // the first one.
        RunUntil([&] { return ended; }, "the end of the stream");
        return reds;
    }

    // Holds one entry for each request for the picture that reached the server: the size counts
    // the requests, and an empty entry is a plain fetch without a tag.
    std::vector<std::string> Revalidations() const
    {
        std::vector<std::string> headers;
        for (const Sandbox::LoggedCall& call : sandbox.Calls("banner_spring.png"))
            headers.push_back(call.header);
        return headers;
    }

    // The order of these members matters: the server needs the world folder, and the URL and the
    // loader need the running server.
    Files::Path world = WorldWithPictures(TemporaryFolder() / "world");
    Files::Path pictures = world / "images";
    Sandbox::Server sandbox{{.worldFolder = world}};
    std::string url = sandbox.WebUrl("images/banner_spring.png");
    Ref<RawImageLoader> loader = NewLoader();
};

TEST_F(RawImageLoaderTest, ADiskCopyShowsFirstAndIsRevalidatedByItsEntityTag)
{
    int answers = 0;
    loader->LoadAsync(url).Subscribe(this, [&](const Ref<Texture>&) { ++answers; });
    // Another folder and another extension, but the same file name without it, and that name is
    // what the cache goes by.
    loader->LoadAsync(sandbox.WebUrl("pictures/banner_spring.jpg")).Subscribe(this, [&](const Ref<Texture>&) {
        ++answers;
    });
    RunUntil([&] { return answers == 2; }, "both answers"); // One download serves both: they share a name.
    ASSERT_EQ(Revalidations().size(), 1U);
    // Clears the memory and then the disk, so that the new loader starts from nothing and the
    // counts below from zero.
    loader->RemoveCache("banner_spring");
    Files::Remove(loader->TemporaryPath());
    loader->Dispose();
    loader = NewLoader();
    sandbox.ClearCalls();

    EXPECT_THAT(Load(url), ElementsAre(200));
    EXPECT_THAT(Load(url + "?again"), ElementsAre(200)); // From memory: nothing is asked.
    ASSERT_EQ(Revalidations().size(), 1U);

    // After a restart the copy on the disk shows at once, and the server says it is current.
    loader->Dispose();
    loader = NewLoader();
    // One value only, although the server was asked: a copy confirmed as current is not shown a
    // second time.
    EXPECT_THAT(Load(url), ElementsAre(200));
    ASSERT_EQ(Revalidations().size(), 2U);
    EXPECT_TRUE(Revalidations()[1].starts_with('"') && Revalidations()[1].ends_with('"'));

    // A new picture on the server replaces the copy.
    Files::Write(pictures / "banner_spring.png", Picture({10, 100, 50, 255}));
    // Drops the picture from memory but not from the disk, so the old red 200 still comes first
    // and the new 10 follows.
    loader->RemoveCache("banner_spring");
    EXPECT_THAT(Load(url), ElementsAre(200, 10));
    loader->Compress();
    // The replaced picture leaves no second file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(loader->TemporaryPath()), {}), 1);
}

TEST_F(RawImageLoaderTest, AFailedRevalidationLeavesTheCopyShownAndAnUnreadableCopyIsFetchedAgain)
{
    EXPECT_THAT(Load(url), ElementsAre(200));
    loader->RemoveCache("banner_spring");
    sandbox.Inject("banner_spring.png", Fault::HttpStatus(500));
    // The server's error adds nothing to the stream: no null follows the copy already shown.
    EXPECT_THAT(Load(url), ElementsAre(200));
    sandbox.ClearFaults();

    loader->RemoveCache("banner_spring");
    // Spoils the copies in place, so that a file is found but cannot be decoded.
    for (const auto& copy : std::filesystem::directory_iterator(loader->TemporaryPath()))
        Files::Write(copy.path(), "no picture");
    EXPECT_THAT(Load(url), ElementsAre(200));
    EXPECT_EQ(Revalidations().back(), ""); // Fetched anew, not revalidated.

    sandbox.Inject("banner_spring.png", Fault::HttpStatus(404));
    // This time the disk copy goes as well; with nothing to fall back on, the 404 yields null.
    loader->ClearCache(true);
    EXPECT_THAT(Load(url), ElementsAre(-1));
}

TEST_F(RawImageLoaderTest, OnlyWebAddressesAreLoadedAndTagsStayInsideTheirFolder)
{
    const Files::Path secret = TemporaryFolder() / "secret.png";
    // A real, readable picture, so that the nulls below come from refusing the address and not
    // from a failed read.
    Files::Write(secret, Picture({1, 2, 3, 255}));
    EXPECT_THAT(Load("file://" + secret.string()), ElementsAre(-1));
    EXPECT_THAT(Load(secret.string()), ElementsAre(-1));
    EXPECT_TRUE(WasLogged("only web addresses are allowed"));

    // The tag becomes part of the copy's file name, so its slashes, dots and quotes have to be
    // escaped: W/" turns into W%2F%22.
    sandbox.Inject("banner_spring.png", Fault::Header("ETag", "W/\"../../x.y\""));
    EXPECT_THAT(Load(url), ElementsAre(200));
    std::vector<std::string> names;
    for (const auto& copy : std::filesystem::directory_iterator(loader->TemporaryPath()))
        names.push_back(copy.path().filename().string());
    ASSERT_THAT(names, ElementsAre(testing::StartsWith("banner_spring.W%2F%22")));
    // The only dot left separates the picture's name from the tag, so the dots of the tag were
    // escaped too.
    EXPECT_EQ(std::ranges::count(names[0], '.'), 1);

    // The copy is found again after a restart, and its tag goes back as it came; this server never matches it.
    loader->Dispose();
    loader = NewLoader();
    // The disk copy comes first; the server does not recognise the tag and sends the whole picture
    // again, hence two values.
    EXPECT_THAT(Load(url), ElementsAre(200, 200));
    EXPECT_EQ(Revalidations().back(), "\"W/\"../../x.y\"");
}

using LocalImageLoaderTest = EngineTest;

TEST_F(LocalImageLoaderTest, PicturesAreKeptADayFolderAtATimeAndOldDaysAreSwept)
{
    // Set before the loader is made, because its constructor sweeps old days by this clock.
    TimeUtility::UpdateServerTime(DateTime(2026, 5, 10).UnixMilliseconds());
    const Files::Path folder = TemporaryFolder() / "photos";
    Files::Write(folder / "20260501" / "old", "x");
    Files::Write(folder / "20260505" / "recent", "x");

    // With 7 days to keep, the folder of 1 May, nine days back, goes, and that of 5 May, five days
    // back, stays.
    const auto loader = Make<LocalImageLoader>(folder, 7);
    EXPECT_FALSE(Files::Exists(folder / "20260501"));
    EXPECT_TRUE(Files::Exists(folder / "20260505" / "recent"));

    const DateTime today(2026, 5, 10);
    loader->SaveTexture("shot-1", today, Picture({30, 60, 90, 255}));
    EXPECT_TRUE(loader->Exist("shot-1", today));
    // Zero means no answer yet; the picture gives 30 and a null gives -1, so either one ends the
    // wait.
    int red = 0;
    loader->LoadAsync("shot-1", today).Subscribe(this, [&](const Ref<Texture>& picture) {
        red = picture ? picture->Read().At(0, 0).r : -1;
    });
    RunUntil([&] { return red != 0; }, "the picture");
    EXPECT_EQ(red, 30);

    red = 0;
    loader->LoadAsync("../../escape", today).Subscribe(this, [&](const Ref<Texture>& picture) {
        red = picture ? 1 : -1;
    });
    // Checked without running the engine: a name that climbs out of the folder is answered with
    // null at once.
    EXPECT_EQ(red, -1);
    loader->DeleteCahce();
    EXPECT_FALSE(loader->Exist("shot-1", today));
    loader->Dispose();
}

} // namespace
} // namespace Verant::Pomlet
