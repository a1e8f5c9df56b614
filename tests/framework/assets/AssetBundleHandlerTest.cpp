#include "framework/assets/AssetBundleHandler.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/assets/bundles/BundleCache.h"
#include "engine/assets/bundles/BundleManifest.h"
#include "engine/assets/bundles/BundlePublisher.h"
#include "engine/core/Files.h"
#include "engine/net/Url.h"
#include "framework/assets/AssetCacheWaiter.h"
#include "support/EngineTest.h"

namespace Trellis {
namespace {

using testing::ElementsAre;

/// An asset that is its file's text.
struct Note final : Asset {
    std::string text;
};

Ref<Note> LoadNote(const AssetFile& file)
{
    const auto note = Make<Note>();
    note->text = file.ReadBytes();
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

    void Publish(const std::vector<BundleContent>& contents) { version = PublishBundles(contents, server); }

    bool LoadManifest()
    {
        Await(handler->LoadManifestHashAsync("9.9.9", "manifest_hash"));
        return Await(handler->LoadManifestAsync("Android", "AssetSize", ""));
    }

    /// What the stream yields, or "(none)" for a null, once it has.
    template<typename T>
    std::string Answer(const Observable<Ref<T>>& answer)
    {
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

    const Files::Path server = TemporaryFolder() / "server";
    std::string version;
    Ref<AssetBundleHandler> handler =
        Make<AssetBundleHandler>(FileUrl(server.string()), "Android", std::vector<std::string>{"common"});
    Ref<AssetCacheWaiter<Note>> notes = Make<AssetCacheWaiter<Note>>("items/", 2);
    Ref<AssetWaiter<AssetBundle>> bundles = Make<AssetWaiter<AssetBundle>>();
    std::vector<LoadException> errors;

    BundleContent hat = {"items/hat", {"rig"}, {{"Hat.note", "a hat"}, {"Brim.note", "a brim"}}};
    BundleContent rig = {"rig", {}, {{"bone.note", "a bone"}}};
    BundleContent common = {"common", {}, {{"paper.note", "paper"}}};
};

TEST_F(AssetBundleHandlerTest, AnAssetArrivesWithItsBundleAndDependenciesAndIsCached)
{
    Publish({hat, rig, common});
    ASSERT_TRUE(LoadManifest());
    EXPECT_EQ(handler->GetNotCachedAllAssetBundles(), (std::vector<std::string>{"items/hat", "rig", "common"}));

    EXPECT_EQ(Answer(notes->LoadAsync("hat", "HAT")), "a hat");
    EXPECT_THAT(handler->GetNotCachedAllAssetBundles(), ElementsAre("common"));
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace Trellis
