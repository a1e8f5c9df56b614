#include "support/game/GameJourney.h"

#include "app/assets/AssetHandler.h"
#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/TemporaryData.h"
#include "app/core/layer/ILayerHandler.h"
#include "engine/scene/Scenes.h"

namespace Verant::Pomlet {

namespace {

/// A scene of the game's kind, outside the scene table.
class ProbeScene final : public AbstractScene {
public:
    void Receive(IApplicationProvider& provider) { SetParameter(provider); }
    using AbstractScene::ItemAssetsDownloadRequest;
    using AbstractScene::SchemeParameter;
    using AbstractScene::SetSchemeParameter;
};

class AbstractSceneTest : public GameJourney {
protected:
    Ref<ProbeScene> SignedInScene()
    {
        StartOnTheIsland();
        provider = Scenes::FindAll<ApplicationManager>().front()->Operator();
        RunUntil([this] { return provider->Asset().IsValid() && !provider->LayerHandler().AlreadyLoading(); },
                 "the server's manifest");
        return NewScene();
    }

    Ref<ProbeScene> NewScene()
    {
        const auto scene = Node::Create("Probe")->Add<ProbeScene>();
        scene->Receive(*provider);
        return scene;
    }

    Ref<ApplicationOperator> provider;
};

} // namespace

TEST_F(AbstractSceneTest, ASchemeParameterReachesOnlyTheNextScene)
{
    const auto scene = SignedInScene();
    scene->SetSchemeParameter("storage");
    EXPECT_EQ(NewScene()->SchemeParameter(), "storage");
    EXPECT_EQ(NewScene()->SchemeParameter(), "");
}

TEST_F(AbstractSceneTest, MissingItemBundlesDownloadBehindTheProgressScreenAndSayYesWhenAllWentWell)
{
    const auto scene = SignedInScene();
    // The beach chair is not on the island the player has just seen, so it has not been downloaded yet.
    const Task<bool> download = scene->ItemAssetsDownloadRequest({"3002-1-001-P"});
    WaitFor("ProgressLayer");
    EXPECT_TRUE(Await(download));
    WaitForGone("ProgressLayer");
    const auto calls = sandbox.Calls();
    EXPECT_TRUE(std::ranges::any_of(
        calls, [](const auto& call) { return call.path.find("pot/items/3002-1") != std::string::npos; }));

    // What is cached needs no screen at all.
    const Task<bool> again = scene->ItemAssetsDownloadRequest({"3002-1-001-P"});
    EXPECT_TRUE(again.IsDone());
    EXPECT_TRUE(again.GetResult());
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// The connecting mark steps aside for the progress screen and keeps its count meanwhile: a call that holds it and
// gets its answer during the download lets it go for good, and one still under way has it back afterwards.
TEST_F(AbstractSceneTest, TheConnectingMarkKeepsItsHoldersThroughADownload)
{
    const auto scene = SignedInScene();
    ILayerHandler& layers = provider->LayerHandler();
    Hold answered = Await(layers.HoldLoading());
    const Task<bool> download = scene->ItemAssetsDownloadRequest({"3002-1-001-P"});
    WaitFor("ProgressLayer");
    answered.Release();
    Await(download);
    WaitForGone("ProgressLayer");
    Advance(0.5);
    EXPECT_FALSE(layers.AlreadyLoading());
    EXPECT_FALSE(IsShown("Connecting"));

    const Hold underWay = Await(layers.HoldLoading());
    const Task<bool> another = scene->ItemAssetsDownloadRequest({"3002-1-002-P", "3001-1-001-P"});
    Await(another);
    Advance(0.5);
    EXPECT_TRUE(IsShown("Connecting"));
}

} // namespace Verant::Pomlet
