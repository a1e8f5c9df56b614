/*
 * Exercises asset bundles from packing to loading: contents are packed into sealed archives,
 * published to a server folder, fetched by request into a cache, and opened as bundles whose
 * assets may read from one another. The fixture's three contents depend on each other, and a small
 * text asset stands in for real ones, so a loaded text tells which bundle it came from. Bundles
 * find their dependencies among those in memory, so the order in which a test makes and unloads
 * them matters. The server is a temporary folder reached through file URLs.
 */
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/assets/bundles/BundleCache.h"
#include "engine/assets/bundles/BundleManifest.h"
#include "engine/assets/bundles/BundlePublisher.h"
#include "engine/assets/bundles/BundleRequest.h"
#include "engine/core/SeekableCipher.h"
#include "engine/net/Url.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using namespace testing;

/// An asset that is its file's text, or that of the asset which the text names after an arrow.
struct Note final : Asset {
    std::string text;
};

// The arrow is followed through the file's own source, which is how one bundle's asset reaches a
// dependency. "->Parts/Brim" loads "Parts/Brim" and copies its text, so the note keeps no hold on
// the other asset.
Ref<Note> LoadNote(const AssetFile& file)
{
    const auto note = Make<Note>();
    note->text = file.ReadBytes();
    if (note->text.starts_with("->"))
        note->text = file.source.Load<Note>(note->text.substr(2))->text;
    return note;
}

REGISTER_ASSET_LOADER(Note, ".note", LoadNote);

/// Serves bytes as a file would, and tells what was read of them.
struct ServedSource final : BundleSource {
    struct Reads {
        std::size_t largest = 0;
        std::size_t total = 0;
    };

    // The counters are shared because the source is moved into an archive; a test that passes its
    // own pointer can still read them afterwards.
    ServedSource(std::string served, std::shared_ptr<Reads> reads = std::make_shared<Reads>())
        : served(std::move(served)), reads(std::move(reads))
    {}

    std::uint64_t Size() override { return served.size(); }

    void ReadAt(std::uint64_t position, std::span<char> bytes) override
    {
        // A read may end exactly at the last byte: of 10 bytes, 4 from position 6 pass and 4 from
        // position 7 throw.
        if (position + bytes.size() > served.size())
            throw Error("past the end");
        served.copy(bytes.data(), bytes.size(), position);
        reads->largest = std::max(reads->largest, bytes.size());
        reads->total += bytes.size();
    }

    std::string served;
    std::shared_ptr<Reads> reads;
};

std::unique_ptr<BundleSource> Served(std::string bytes)
{
    return std::make_unique<ServedSource>(std::move(bytes));
}

struct BundleTest : EngineTest {
    static BundleArchive ArchiveOf(const BundleContent& content) { return BundleArchive(BundleArchive::Pack(content)); }

    /// Asks for the hat, from a server that answers with `served`.
    std::unique_ptr<BundleRequest> RequestHat(std::string_view served, std::uint32_t crc = 0)
    {
        Files::Write(server / "hat", served, Files::WriteMode::Cache);
        // The request names the hat's true hash whatever the server holds, so wrong bytes are told
        // from right ones. The tests expect a crc of 0 to let the good bytes through and 1 to
        // refuse them.
        auto request = std::make_unique<BundleRequest>(
            HttpRequest{.url = FileUrl((server / "hat").string()), .schemes = HttpSchemes::WebAndLocalFiles},
            BundleVersion{hat.name, ArchiveOf(hat).Hash(), crc});
        RunUntil([&] { return request->Poll(); });
        return request;
    }

    const Files::Path server = TemporaryFolder() / "server";
    // The hat needs the rig, and the rig and common need each other, so walking the dependencies
    // must cope with a cycle. The arrow's capitals differ from the rig's path, so the lookup must
    // ignore case too. A test may alter these, as each test gets a fixture of its own.
    BundleContent hat = {"items/hat", {"rig"}, {{"Hat.svg", "art"}, {"Hat.note", "->Parts/Brim"}}};
    BundleContent rig = {"rig", {"common"}, {{"parts/brim.note", "wide"}}};
    BundleContent common = {"common", {"rig"}, {{"empty", ""}}};
};

TEST_F(BundleTest, NoCutOrChangedByteGoesUnnoticed)
{
    const std::string whole = BundleArchive::Pack(hat);
    for (std::size_t index = 0; index < whole.size(); ++index) {
        std::string changed = whole;
        // Flipping the top bit guarantees a different byte, whatever its value was.
        changed[index] ^= '\x80';
        EXPECT_THROW(BundleArchive(whole.substr(0, index)), Error) << index;
        EXPECT_THROW(BundleArchive{changed}, Error) << index;
        EXPECT_THROW(BundleArchive(Served(whole.substr(0, index))), Error) << index;
        EXPECT_THROW(BundleArchive(Served(changed)), Error) << index;

        // A hostile server can seal anything, so the fields must hold without the hash.
        changed.resize(whole.size() - Hash128::Size);
        try {
            // The hash is computed over the shortened bytes before they are appended to, so the
            // altered archive carries a matching seal. Where the changed byte lay in the old hash,
            // the cut has removed it and the archive reads as the hat, with its two files.
            EXPECT_LE(BundleArchive(changed.append(Hash128::Of(changed).Bytes())).Paths().size(), 2U);
        } catch (const Error&) {
            SUCCEED() << "refusing the archive is as safe as reading it";
        }
    }
    EXPECT_THROW(ArchiveOf({"../escape", {}, {}}), Error);
    EXPECT_THROW(BundleManifest::FromBundle(
                     ArchiveOf({"m", {}, {{"AssetBundleManifest", Hash128::Of("").ToString() + "\t/etc/x\n"}}})),
                 Error);
}

TEST_F(BundleTest, AnArchiveFromASourceIsCheckedAPieceAtATimeAndReadFileByFile)
{
    const std::string big(3 << 20, 'b');
    const auto reads = std::make_shared<ServedSource::Reads>();
    const std::string whole = BundleArchive::Pack({"items/big", {"rig"}, {{"big.bin", big}, {"Small.note", "tiny"}}});
    BundleArchive archive(std::make_unique<ServedSource>(whole, reads));
    EXPECT_LE(reads->largest, 256U * 1024);
    EXPECT_EQ(archive.Hash(), BundleArchive(whole).Hash());
    EXPECT_THAT(archive.Dependencies(), ElementsAre("rig"));
    EXPECT_THROW(archive.Find("Small.note"), Error);

    // Opening the archive has read all of it for the check. Counting from zero here shows that
    // loading the small note costs its 4 bytes and none of the 3 MiB beside it.
    reads->total = 0;
    const auto bundle = Make<AssetBundle>(std::move(archive));
    EXPECT_EQ(bundle->LoadAsset<Note>("small")->text, "tiny");
    EXPECT_EQ(reads->total, 4U);
    EXPECT_EQ(bundle->Read("big.bin"), big);
}

TEST_F(BundleTest, AssetsLoadByNameInAnyCaseAndReachIntoDependencies)
{
    const auto bundle = Make<AssetBundle>(ArchiveOf(hat));
    // The rig is not in memory yet, so the arrow leads nowhere. The same call succeeds below once
    // the rig exists.
    EXPECT_THROW(bundle->LoadAsset<Note>("hat"), AssetError);

    const auto dependency = Make<AssetBundle>(ArchiveOf(rig));
    const auto note = bundle->LoadAsset<Note>("hat");
    EXPECT_EQ(note->text, "wide");
    EXPECT_EQ(note->Name(), "Hat");
    // A dependency serves the bundle's loaders, but its assets are not found by asking the bundle
    // itself.
    EXPECT_FALSE(bundle->LoadAsset<Note>("brim"));
    EXPECT_THAT(bundle->AssetPaths(), ElementsAre("hat.note", "hat.svg"));

    const auto brim = dependency->LoadAsset<Note>("Brim");
    // The rig is unloaded first and leaves its asset alive, so the destroying call after it no
    // longer reaches the brim. The hat's note is destroyed even though the test still holds a
    // reference, which then tests false.
    dependency->Unload(AssetBundle::LoadedAssets::Keep);
    AssetBundle::UnloadAll(AssetBundle::LoadedAssets::Destroy);
    EXPECT_TRUE(brim);
    EXPECT_FALSE(note);
}

TEST_F(BundleTest, EveryBundleInMemoryLetsGoOfTheAssetsThatNobodyHolds)
{
    const auto dependency = Make<AssetBundle>(ArchiveOf(rig));
    const auto bundle = Make<AssetBundle>(ArchiveOf(hat));
    // The hat's note reads the brim's from the rig, which keeps it too.
    const Weak<Note> hatNote = bundle->LoadAsset<Note>("hat");
    const Ref<Note> brim = dependency->LoadAsset<Note>("brim");
    ASSERT_TRUE(hatNote);

    // The hat's note was left to its bundle alone once the loading statement ended, so it goes.
    // The brim stays because the test holds it, and loading it again gives the same object.
    AssetBundle::ReleaseUnusedInAll();
    EXPECT_FALSE(hatNote);
    EXPECT_EQ(dependency->LoadAsset<Note>("brim"), brim);
    EXPECT_EQ(bundle->LoadAsset<Note>("hat")->text, "wide");
}

TEST_F(BundleTest, APublishedSetIsLaidOutForTheServerPlainAndEncrypted)
{
    const std::string version = PublishBundles(std::vector{hat, rig, common}, server, {.password = "secret"});
    EXPECT_EQ(Files::Read(server / "manifest/manifest_hash"), version);
    EXPECT_THAT(version, MatchesRegex("1_[0-9a-f]{40}"));

    const auto manifest = BundleManifest::FromBundle(BundleArchive(Files::Read(server / version / "Android/Android")));
    EXPECT_THAT(manifest.Names(), ElementsAre("items/hat", "rig", "common"));
    // The list is transitive: the hat names just the rig, and common comes through it. Common's
    // link back to the rig adds no second entry.
    EXPECT_THAT(manifest.DependenciesOf("items/hat"), ElementsAre("rig", "common"));
    EXPECT_FALSE(manifest.HashOf("items").IsValid());

    std::string bytes = Files::Read(server / version / "EAndroid/items/hat");
    // The bundle's name goes into the cipher beside the password, so a file decrypts under its own
    // name. The manifest's hash is that of the plain bytes.
    SeekableCipher("secret", "items/hat").Apply(bytes);
    EXPECT_EQ(BundleArchive(bytes).Hash(), manifest.HashOf("items/hat"));
    EXPECT_THAT(Files::Read(server / version / "Android/AssetSize"),
                StartsWith(Format("items/hat {0}\n", bytes.size())));
}

TEST_F(BundleTest, PublishingAgainReplacesTheVersionAndRewritesOnlyWhatChanged)
{
    const std::string first = PublishBundles(std::vector{hat, rig, common}, server);
    const auto longAgo = last_write_time(server) - std::chrono::hours(1);
    // An old time on the rig's file marks it: a rewritten file would carry a new time, one carried
    // over keeps this.
    last_write_time(server / first / "Android/rig", longAgo);

    // "items" was a folder in the first version and must become a file in the second.
    hat.name = "items";
    const std::string second = PublishBundles(std::vector{hat, rig, common}, server);
    EXPECT_FALSE(exists(server / first));
    EXPECT_TRUE(is_regular_file(server / second / "Android/items"));
    EXPECT_EQ(last_write_time(server / second / "Android/rig"), longAgo);

    EXPECT_THROW(PublishBundles(std::vector{hat}, server), Error);
    // "rig" and "rig/hat" together would need one path to be both a file and a folder. The set
    // before it lacks the rig that the hat depends on.
    EXPECT_THROW(PublishBundles(std::vector{rig, common, BundleContent{"rig/hat"}}, server), Error);
}

TEST_F(BundleTest, OnlyTheWholeAndRightDownloadIsCachedAndADamagedCopyIsFetchedAgain)
{
    const BundleCache cache;
    const std::string whole = BundleArchive::Pack(hat);
    const Hash128 hash = ArchiveOf(hat).Hash();
    for (const std::string& wrong :
         {whole.substr(0, whole.size() - 1), BundleArchive::Pack(rig), std::string("<html>")})
        EXPECT_THAT(RequestHat(wrong)->ErrorText(), Not(IsEmpty()));
    EXPECT_FALSE(RequestHat(whole, 1)->Archive());
    EXPECT_FALSE(cache.Contains(hat.name, hash));

    EXPECT_TRUE(RequestHat(whole)->Archive());
    // The server now holds nonsense under the same name, so success proves that the archive came
    // from the cache.
    EXPECT_TRUE(RequestHat("the server is not asked")->Archive());

    Files::Write(Files::FolderPath(Files::Folder::Cache) / "bundles/items/hat" / hash.ToString(), "damaged");
    EXPECT_TRUE(RequestHat(whole)->Archive());
    EXPECT_TRUE(cache.Load(hat.name, hash));
}

TEST_F(BundleTest, DroppingOtherVersionsSparesOtherBundles)
{
    const BundleCache cache;
    // Two versions share the name "a", while "a/b" is cached in a folder inside that of "a",
    // beside its versions. Dropping versions must not take that folder along.
    const BundleArchive archives[] = {ArchiveOf({"a", {}, {{"f", "old"}}}), ArchiveOf({"a", {}, {{"f", "new"}}}),
                                      ArchiveOf({"a/b", {}, {}})};
    for (const BundleArchive& archive : archives)
        cache.Store(archive);
    cache.DropOtherVersions("a", archives[1].Hash());

    EXPECT_FALSE(cache.Contains("a", archives[0].Hash()));
    EXPECT_TRUE(cache.Contains("a", archives[1].Hash()));
    EXPECT_TRUE(cache.Contains("a/b", archives[2].Hash()));
}

} // namespace
} // namespace Engine
