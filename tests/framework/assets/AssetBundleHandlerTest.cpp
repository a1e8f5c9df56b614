/*
 * Runs asset bundle handlers against a server folder on disk and checks what they fetch, cache,
 * refuse and report. A test publishes bundles, loads the version hash and then the manifest, and
 * asks a waiter for an asset or a whole bundle; the handler fetches the bundle with its
 * dependencies and answers through the waiter's stream. A failed load shows twice, as a null in
 * the stream and as a LoadException that the fixture gathers in errors. Answers come on later
 * frames, so Answer runs until one is there. The last two tests use an enciphered set with a
 * handler and cache folder of their own.
 */
#include "framework/assets/AssetBundleHandler.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/assets/bundles/BundleCache.h"
#include "engine/assets/bundles/BundleManifest.h"
#include "engine/assets/bundles/BundlePublisher.h"
#include "engine/core/Files.h"
#include "engine/core/Workers.h"
#include "engine/net/Url.h"
#include "framework/assets/AssetCacheWaiter.h"
#include "framework/net/UrlPath.h"
#include "support/EngineTest.h"

namespace Trellis {
namespace {

using testing::Each;
using testing::ElementsAre;

/// An asset that is its file's text.
struct Note final : Asset {
    std::string text;
};

// The text "torn" stands for a file that cannot be built: the bundle arrives whole, and the
// failure comes from the loader.
Ref<Note> LoadNote(const AssetFile& file)
{
    const auto note = Make<Note>();
    note->text = file.ReadBytes();
    if (note->text == "torn")
        throw Error("the note is torn");
    return note;
}

REGISTER_ASSET_LOADER(Note, ".note", LoadNote);

struct AssetBundleHandlerTest : EngineTest {
    AssetBundleHandlerTest()
    {
        handler->AddWaiter(*notes);
        handler->AddWaiter(*bundles);
        handler->ErrorObservable().Subscribe(this, [this](const LoadException& error) { errors.push_back(error); });
    }

    void Publish(const std::vector<BundleContent>& contents, const PublishOptions& options = {})
    {
        version = PublishBundles(contents, server, options);
    }

    Files::Path Served(std::string_view bundle) const { return server / version / "Android" / bundle; }

    std::vector<ErrorType> ErrorTypes() const
    {
        std::vector<ErrorType> types;
        types.reserve(errors.size());
        for (const LoadException& error : errors)
            types.push_back(error.Error());
        return types;
    }

    bool LoadManifest()
    {
        // The hash comes first because it gives the handler the version, which is part of the
        // address that the manifest is fetched from.
        Await(handler->LoadManifestHashAsync("9.9.9", "manifest_hash"));
        return Await(handler->LoadManifestAsync("Android", "AssetSize", ""));
    }

    /// What the stream yields, or "(none)" for a null, once it has.
    template<typename T>
    std::string Answer(const Observable<Ref<T>>& answer)
    {
        // Empty means that no answer has come yet. A null answer is something else and becomes
        // "(none)", so the wait below ends for a failed load too.
        std::optional<std::string> text;
        answer.Subscribe(this, [&](const Ref<T>& value) {
            if constexpr (std::is_same_v<T, Note>)
                text = value ? value->text : "(none)";
            else
                text = value ? value->Name() : "(none)";
        });
        RunUntil([&] { return text.has_value(); }, "an answer");
        return *text;
    }

    void TearDown() override
    {
        handler->Dispose();
        EngineTest::TearDown();
    }

    // Has to stay above handler, whose initializer reads it: members are initialized in the order
    // of their declaration.
    const Files::Path server = TemporaryFolder() / "server";
    std::string version;
    Ref<AssetBundleHandler> handler =
        Make<AssetBundleHandler>(FileUrl(server.string()), "Android", std::vector<std::string>{"common"});
    // Puts "items/" before the bundle names it is asked for, so "hat" means items/hat, and keeps
    // at most 2 assets when compressed.
    Ref<AssetCacheWaiter<Note>> notes = Make<AssetCacheWaiter<Note>>("items/", 2);
    Ref<AssetWaiter<AssetBundle>> bundles = Make<AssetWaiter<AssetBundle>>();
    std::vector<LoadException> errors;

    // hat needs rig, while neither needs common, which therefore stays uncached until a test asks
    // for it.
    BundleContent hat = {"items/hat", {"rig"}, {{"Hat.note", "a hat"}, {"Brim.note", "a brim"}}};
    BundleContent rig = {"rig", {}, {{"bone.note", "a bone"}}};
    BundleContent common = {"common", {}, {{"paper.note", "paper"}}};
};

TEST_F(AssetBundleHandlerTest, AnAssetArrivesWithItsBundleAndDependenciesAndIsCached)
{
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    EXPECT_EQ(handler->GetNotCachedAllAssetBundles(), (std::vector<std::string>{"items/hat", "rig", "common"}));

    // Asset names match without regard to case, and without the ending: HAT finds Hat.note.
    EXPECT_EQ(Answer(notes->LoadAsync("hat", "HAT")), "a hat");
    EXPECT_THAT(handler->GetNotCachedAllAssetBundles(), ElementsAre("common"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetBundleHandlerTest, AnAssetAskedForWhileItsBundleIsFetchedWholeStillArrives)
{
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    std::string bundleName;
    // Nothing waits for this request, so the next one finds the same bundle still on its way, and
    // both must be answered.
    bundles->LoadAsync("items/hat", "").Subscribe(this, [&](const Ref<AssetBundle>& bundle) {
        bundleName = bundle ? bundle->Name() : "(none)";
    });
    EXPECT_EQ(Answer(notes->LoadAsync("hat", "brim")), "a brim");
    EXPECT_EQ(bundleName, "items/hat");

    // Once it is in memory, the whole bundle is still an answer, not an error.
    EXPECT_EQ(Answer(bundles->LoadAsync("items/hat", "")), "items/hat");
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetBundleHandlerTest, AFailedDependencyAnswersWithNullAndIsTriedTwice)
{
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    // hat itself can still be fetched; what it depends on cannot. The error names rig, the bundle
    // that failed, and is reported once in spite of the retry.
    Files::Remove(Served("rig"));
    AllowError("AssetLoadError");

    EXPECT_EQ(Answer(notes->LoadAsync("hat", "hat")), "(none)");
    EXPECT_TRUE(WasLogged("rig: retry"));
    EXPECT_THAT(ErrorTypes(), ElementsAre(ErrorType::DownloadError));
    EXPECT_EQ(errors[0].AssetBundle(), "rig");
    EXPECT_EQ(handler->GetRequestCount(), std::pair(0, 0));
}

TEST_F(AssetBundleHandlerTest, ADamagedBundleIsAnErrorAndIsNeverKept)
{
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    std::string damaged = Files::Read(Served("items/hat"));
    // One flipped bit in the middle leaves the length as it was, so the damage shows in the
    // contents alone.
    damaged[damaged.size() / 2] ^= 1;
    Files::Write(Served("items/hat"), damaged);
    AllowError("AssetLoadError");

    EXPECT_EQ(Answer(notes->LoadAsync("hat", "hat")), "(none)");
    EXPECT_THAT(ErrorTypes(), ElementsAre(ErrorType::DownloadError));
    EXPECT_FALSE(BundleCache().Contains("items/hat", handler->Manifest()->HashOf("items/hat")));
    // rig came whole and is kept, which leaves the damaged bundle and the one that nobody asked
    // for.
    EXPECT_THAT(handler->GetNotCachedAllAssetBundles(), ElementsAre("items/hat", "common"));
}

TEST_F(AssetBundleHandlerTest, AMissingAssetIsNullOnALaterFrameWithOneError)
{
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    AllowError("AssetLoadError");
    EXPECT_EQ(Answer(notes->LoadAsync("hat", "hat")), "a hat");

    bool answered = false;
    notes->LoadAsync("hat", "scarf").Subscribe(this, [&](const Ref<Note>& note) { answered = !note; });
    // Even with the bundle already in memory, the null does not come from within Subscribe, so a
    // caller can finish its own setup first.
    EXPECT_FALSE(answered);
    RunUntil([&] { return answered; }, "the null");
    ASSERT_THAT(ErrorTypes(), ElementsAre(ErrorType::NotFoundAsset));
    EXPECT_EQ(errors[0].InnerMessage(), "no asset in AssetBundle.");
    EXPECT_EQ(errors[0].HttpStatusCode(), -1);
}

// The player sees only that something is missing; the log says which asset could not be built, and why.
TEST_F(AssetBundleHandlerTest, AnAssetThatCannotBeBuiltIsNullAndItsReasonIsLogged)
{
    // The fixture is made anew for each test, so the extra file stays in this one. It has to go in
    // before Publish writes the bundle.
    hat.files.emplace("Torn.note", "torn");
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    AllowError("AssetLoadError");
    ExpectError("The asset torn of items/hat could not be built: Torn.note: the note is torn");

    EXPECT_EQ(Answer(notes->LoadAsync("hat", "torn")), "(none)");
    // The type is the same as for an asset that is not there; the inner message tells the two
    // apart.
    ASSERT_THAT(ErrorTypes(), ElementsAre(ErrorType::NotFoundAsset));
    EXPECT_EQ(errors[0].InnerMessage(), "Torn.note: the note is torn");
}

TEST_F(AssetBundleHandlerTest, ClearingEndsThePendingRequestsSoTheyCountNoMore)
{
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    bool ended = false;
    notes->LoadAsync("hat", "hat").Listen({this, [](const Ref<Note>&) {}}, {}, {this, [&] { ended = true; }});
    // Two bundles, hat and the rig it needs, and one asset are pending.
    EXPECT_EQ(handler->GetRequestCount(), std::pair(2, 1));

    handler->Clear(false);
    EXPECT_TRUE(ended);
    EXPECT_EQ(handler->GetRequestCount(), std::pair(0, 0));
    // These frames give a download that was under way the time to come in; it must not turn into
    // an error after the clear.
    Step(10);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetBundleHandlerTest, NamesThatWouldLeaveTheServersFolderAreRefused)
{
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    AllowError("AssetLoadError");
    // The file really lies where the first name below leads: items/../../secret, seen from the
    // Android folder, is this one. The null therefore comes from refusing the name, not from a
    // missing file.
    Files::Write(server / version / "secret", "x");

    EXPECT_EQ(Answer(notes->LoadAsync("../../secret", "secret")), "(none)");
    EXPECT_EQ(Answer(bundles->LoadAsync("/etc/passwd", "")), "(none)");
    EXPECT_FALSE(WasLogged("secret: downloading"));
    EXPECT_EQ(JoinPath("a/", "/b"), "a//b");
    EXPECT_FALSE(IsSafeName("a//b"));
}

TEST_F(AssetBundleHandlerTest, TheVersionFallsBackToTheDefaultHashAndAFailureKeepsTheOldOne)
{
    Publish({hat, rig, common});
    // A file named after the version asked for goes before the default one. There is none for
    // 1.0.0, which gets the default.
    Files::Write(server / "manifest" / "9.9.9", version);
    EXPECT_EQ(Await(handler->LoadManifestHashAsync("9.9.9", "manifest_hash")), version);
    EXPECT_TRUE(WasLogged("use 9.9.9 hash."));
    EXPECT_EQ(Await(handler->LoadManifestHashAsync("1.0.0", "manifest_hash")), version);
    EXPECT_TRUE(WasLogged("use default hash."));

    AllowError("AssetLoadError");
    // The hash becomes a part of the server address, so a body that climbs out of the folder,
    // starts at the root or ends in a line break is not taken, and the answer is still the
    // published version.
    for (const std::string body : {"../elsewhere", "/etc", "1_x\n"}) {
        Files::Write(server / "manifest" / "9.9.9", body);
        EXPECT_EQ(Await(handler->LoadManifestHashAsync("9.9.9", "manifest_hash")), version) << body;
    }
    // Now the default is gone as well, and the handler keeps both its version and the address
    // built from it.
    Files::Remove(server / "manifest");
    EXPECT_EQ(Await(handler->LoadManifestHashAsync("9.9.9", "manifest_hash")), version);
    EXPECT_EQ(handler->VersionUrl(), JoinPath(JoinPath(FileUrl(server.string()), version), "Android"));
    EXPECT_THAT(ErrorTypes(), Each(ErrorType::MissingManifest));
    EXPECT_EQ(errors.back().AssetBundle(), "manifest hash");
}

TEST_F(AssetBundleHandlerTest, AtMostThreeAssetsAreLoadedAFrame)
{
    BundleContent many = {"items/many", {}, {}};
    for (int index = 0; index < 8; ++index)
        many.files["n" + std::to_string(index) + ".note"] = std::to_string(index);
    Publish({many});
    ASSERT_TRUE(LoadManifest());
    // With the bundle loaded beforehand, the frames counted below go to assets alone.
    EXPECT_EQ(Answer(bundles->LoadAsync("items/many", "")), "items/many");

    int answered = 0;
    for (int index = 0; index < 8; ++index)
        notes->LoadAsync("many", "n" + std::to_string(index)).Subscribe(this, [&](const Ref<Note>&) { ++answered; });
    std::vector<int> perFrame;
    // Eight assets at three a frame need at least three frames; the limit of ten ends the loop if
    // answers stop coming.
    while (answered < 8 && perFrame.size() < 10) {
        const int before = answered;
        Step();
        perFrame.push_back(answered - before);
    }
    EXPECT_EQ(answered, 8);
    EXPECT_LE(std::ranges::max(perFrame), AssetLoadHandler::OneFrameRequest);
    EXPECT_EQ(handler->GetAllAssetNames("items/many").size(), 8U);
}

TEST_F(AssetBundleHandlerTest, TheCacheKeepsTheNewestAndLoadsADestroyedAssetAgain)
{
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    EXPECT_EQ(Answer(notes->LoadAsync("hat", "hat")), "a hat");
    EXPECT_EQ(Answer(notes->LoadAsync("hat", "brim")), "a brim");

    // The bundles leave memory here, while the notes stay in the waiter's own cache, which holds
    // just as many as Compress keeps.
    handler->Clear(false);
    notes->Compress();
    EXPECT_EQ(notes->CacheCount(), 2U);
    const Ref<Note> brim = notes->FindCached("items/hat/brim");
    ASSERT_TRUE(brim);
    // The test still holds a reference to the note, so the cache has to go by its being destroyed,
    // not by its being unreferenced.
    brim->Destroy();
    Step();
    EXPECT_FALSE(notes->FindCached("items/hat/brim"));
    EXPECT_EQ(Answer(notes->LoadAsync("hat", "brim")), "a brim"); // From the disk cache this time.
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetBundleHandlerTest, CommonBundlesStayAcrossAClearUnlessForcedOut)
{
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    EXPECT_EQ(Answer(bundles->LoadAsync("common", "")), "common");
    EXPECT_EQ(Answer(bundles->LoadAsync("rig", "")), "rig");
    const Ref<Note> paper = Await(Make<AssetWaiter<Note>>()->LoadAsync("common", "paper").FirstAsync());
    EXPECT_FALSE(paper); // A waiter that was never added has no bridge.

    // common was named when the handler was made, so this clear spares it, while rig goes. Forcing
    // it out works on common too.
    handler->Clear(false);
    EXPECT_THAT(handler->GetAllAssetNames("common"), ElementsAre("paper.note"));
    EXPECT_TRUE(handler->GetAllAssetNames("rig").empty());
    handler->ForceUnloadAssetBundle("common");
    EXPECT_TRUE(handler->GetAllAssetNames("common").empty());
}

TEST_F(AssetBundleHandlerTest, SizeManifestLinesAreNameBlankNumber)
{
    // The text has an empty line, a carriage return, a plus sign, words after a number and a
    // repeated name, where the later 11 replaces the 10.
    const AssetBundleSizeManifest sizes = AssetBundleSizeManifest::Parse("a 10\n\nb 20\r\nc +3 extra\na 11\n");
    EXPECT_EQ(sizes.GetSize("a"), 11);
    EXPECT_EQ(sizes.GetSize("b"), 20);
    EXPECT_EQ(sizes.GetSize("c"), 3);
    EXPECT_EQ(sizes.GetSize("d"), 0);
    EXPECT_TRUE(WasLogged("[AssetBundleSizeManifest] not found AssetBundleName => d"));
    // In turn: no number, a second blank where the number should start, a word, and a number too
    // large to hold.
    for (const char* malformed : {"a\n", "a  10\n", "a ten\n", "a 99999999999999999999\n"})
        EXPECT_THROW(AssetBundleSizeManifest::Parse(malformed), Error) << malformed;
    EXPECT_THROW(AssetBundleCrcManifest::Parse("a -1\n"), Error);
    EXPECT_EQ(AssetBundleCrcManifest::Parse("a 4294967295").GetCrc("a"), 4294967295U);
    // The literal is split because the a that follows would otherwise be read as one more hex
    // digit of \xBF.
    EXPECT_EQ(ManifestHelper::DecodeText("\xEF\xBB\xBF"
                                         "a 1"),
              "a 1");
    // The length is given because the text holds zero bytes: 2 for the mark and 2 for each of
    // three characters make 8. The split before the 1 keeps \0 and 1 from being read as one octal
    // escape.
    EXPECT_EQ(ManifestHelper::DecodeText(std::string("\xFF\xFE"
                                                     "a\0 \0"
                                                     "1\0",
                                                     8)),
              "a 1");
    // This mark begins with the same two bytes as the UTF-16 one above, so the longer mark has to
    // be ruled out first. Its 4 bytes and three characters of 4 make 16.
    EXPECT_EQ(ManifestHelper::DecodeText(std::string("\xFF\xFE\0\0"
                                                     "a\0\0\0 \0\0\0"
                                                     "1\0\0\0",
                                                     16)),
              "a 1");
    // Here the high byte comes first, so the last four bytes, 00 00 30 42, are U+3042.
    EXPECT_EQ(ManifestHelper::DecodeText(std::string("\0\0\xFE\xFF"
                                                     "\0\0\0a\0\0\0 \0\0\x30\x42",
                                                     16)),
              "a \u3042");
}

TEST_F(AssetBundleHandlerTest, TheEncipheredSetIsKeptInItsOwnCacheAndReplacesOldVersions)
{
    Publish({hat, rig, common}, {.password = "secret"});
    const Files::Path cache = TemporaryFolder() / "assets";
    const auto secure =
        Make<SecureAssetBundleHandler>(FileUrl(server.string()), "EAndroid", cache, SecureString("secret"));
    secure->AddWaiter(*Make<AssetWaiter<Note>>()); // Another waiter may come first.
    const auto secureNotes = Make<AssetWaiter<Note>>("items/");
    secure->AddWaiter(*secureNotes);
    Files::Write(cache / "items" / "hat.00000000000000000000000000000000", "an old version");
    // This name begins with "hat." as well, so deleting old versions by that beginning alone would
    // take this file too.
    const Files::Path otherBundle = cache / "items" / "hat.band.0123456789abcdef0123456789abcdef";
    Files::Write(otherBundle, "the copy of another bundle, whose name begins like this one's");

    Await(secure->LoadManifestHashAsync("9.9.9", "manifest_hash"));
    ASSERT_TRUE(Await(secure->LoadManifestAsync("Android", "AssetSize", "")));
    EXPECT_GT(secure->GetAssetBundleSize("items/hat"), 0);
    EXPECT_EQ(Answer(secureNotes->LoadAsync("hat", "hat")), "a hat");

    const std::string kept = "hat." + secure->Manifest()->HashOf("items/hat").ToString();
    EXPECT_TRUE(Files::Exists(cache / "items" / kept));
    RunUntil([&] { return !Files::Exists(cache / "items" / "hat.00000000000000000000000000000000"); },
             "the old version deleted");
    // Without this, the next check could pass merely because a deletion was still to come.
    Workers::Stop(); // The deleting is over.
    EXPECT_TRUE(Files::Exists(otherBundle));
    // The copy on disk is byte for byte what the server holds, so it stays enciphered there.
    EXPECT_EQ(Files::Read(cache / "items" / kept), Files::Read(server / version / "EAndroid" / "items/hat"));
    EXPECT_TRUE(secure->CacheClear());
    EXPECT_FALSE(Files::Exists(cache / "items" / kept));
    // TearDown disposes of the fixture's handler, not of this one.
    secure->Dispose();
}

TEST_F(AssetBundleHandlerTest, AHalfWrittenEncipheredCopyIsFetchedAgainAndAFailedFetchLeavesNoFile)
{
    const BundleContent cap = {"items/cap", {}, {{"Cap.note", "a cap"}}};
    Publish({hat, rig, common, cap}, {.password = "secret"});
    const Files::Path cache = TemporaryFolder() / "assets";
    const auto secure =
        Make<SecureAssetBundleHandler>(FileUrl(server.string()), "EAndroid", cache, SecureString("secret"));
    const auto secureNotes = Make<AssetWaiter<Note>>("items/");
    secure->AddWaiter(*secureNotes);
    secure->ErrorObservable().Subscribe(this, [this](const LoadException& error) { errors.push_back(error); });
    Await(secure->LoadManifestHashAsync("9.9.9", "manifest_hash"));
    ASSERT_TRUE(Await(secure->LoadManifestAsync("Android", "AssetSize", "")));

    const Files::Path hatFile = cache / "items" / ("hat." + secure->Manifest()->HashOf("items/hat").ToString());
    const std::string served = Files::Read(server / version / "EAndroid" / "items/hat");
    // The half copy has the right name, so its contents must give it away. A fresh fetch then
    // replaces it, and no error is reported.
    Files::Write(hatFile, served.substr(0, served.size() / 2));
    EXPECT_EQ(Answer(secureNotes->LoadAsync("hat", "hat")), "a hat");
    EXPECT_TRUE(Files::Read(hatFile) == served);
    EXPECT_THAT(errors, testing::IsEmpty());

    // cap has no dependencies, so the failure is that of its own file, and nothing may be left in
    // the cache under the name of a finished copy.
    Files::Remove(server / version / "EAndroid" / "items/cap");
    EXPECT_EQ(Answer(secureNotes->LoadAsync("cap", "cap")), "(none)");
    EXPECT_FALSE(Files::Exists(cache / "items" / ("cap." + secure->Manifest()->HashOf("items/cap").ToString())));
    secure->Dispose();
}

} // namespace
} // namespace Trellis
