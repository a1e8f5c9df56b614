/*
 * Checks how the player of the shop's draw animations swaps scenes, cameras and music, also when a
 * step fails. A fake scene handler does its work before returning, so the state can be read right
 * after Play, RePlay or Stop without running frames. Play turns both shop cameras off and the
 * gacha music on; Stop brings the shop back, as does a Play that fails.
 */
#include "app/shop/ShopAnimPlayer.h"
#include "app/core/scene/ISceneHandler.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Verant::Pomlet;

namespace {

/// Adds and removes scenes at once, and fails an add when asked.
class InstantScenes final : public Object, public ISceneHandler {
public:
    SceneType CurrentScene() const override { return SceneType::Shop; }
    SceneType BeforeScene() const override { return SceneType::Pot; }
    SceneType NextScene() const override { return SceneType::Unknown; }
    bool IsLoading() const override { return false; }
    bool ExistAdditiveScene(SceneType type) const override { return std::ranges::find(added, type) != added.end(); }
    int RequestCount() const override { return 0; }
    void LoadScene(SceneType, const SceneLoadParam&, SceneArguments) override {}
    void ForceLoadScene(SceneType, SceneArguments) override {}
    Task<> AddSceneAsync(SceneType type, SceneArguments args) override
    {
        // Thrown inside a coroutine, this comes out of the task's result, not out of the call.
        if (failAdd)
            throw std::runtime_error("no such scene");
        // The player hands its scene a single argument, under the key param.
        EXPECT_EQ(args.All().size(), 1u);
        EXPECT_TRUE(args.Contains("param"));
        added.push_back(type);
        co_return;
    }
    Task<> UnloadSceneAsync(SceneType type) override
    {
        std::erase(added, type);
        co_return;
    }

    bool failAdd = false;
    std::vector<SceneType> added;
};

Task<> FailingStep()
{
    throw std::runtime_error("the theme could not open");
    // Never reached, yet it makes this function a coroutine, so the error travels in the task.
    co_return;
}

Task<> NoStep()
{
    co_return;
}

class ShopAnimPlayerTest : public testing::Test {
protected:
    ShopAnimPlayer::PlayParam Param(Shop::AnimType type)
    {
        return {.type = type, .playShopBgm = {scenes, [] { music = "shop"; }}, .playGachaBgm = {scenes, [] {
                                                                                                    music = "gacha";
                                                                                                }}};
    }

    void SetUp() override { music.clear(); }
    void TearDown() override
    {
        // The camera nodes are detached, so the test destroys them itself.
        main->GetNode().DestroyImmediately();
        sub->GetNode().DestroyImmediately();
    }

    Ref<InstantScenes> scenes = Make<InstantScenes>();
    Ref<Camera> main = Node::CreateDetached("main")->Add<Camera>();
    Ref<Camera> sub = Node::CreateDetached("sub")->Add<Camera>();
    // Takes the scenes by reference, so they are declared before it and go after it.
    Ref<ShopAnimPlayer> player = Make<ShopAnimPlayer>(main, sub, *scenes);
    // Static so that the callbacks in Param need no capture; SetUp clears it, as it outlives a
    // test.
    static inline std::string music;
};

} // namespace

TEST_F(ShopAnimPlayerTest, AReplayOverTheReceiptSwapsTheSceneAndKeepsTheShopShut)
{
    // A type without a scene of its own gives Unknown.
    EXPECT_EQ(ShopAnimPlayer::AnimTypeToScene(static_cast<Shop::AnimType>(7)), SceneType::Unknown);
    player->Play(Param(Shop::AnimType::Duro)).Forget();
    EXPECT_TRUE(player->Disposable());
    EXPECT_FALSE(main->IsEnabled());
    EXPECT_FALSE(sub->IsEnabled());
    EXPECT_EQ(music, "gacha");
    player->RePlay(Param(Shop::AnimType::Vozovo)).Forget();
    // The first animation's scene is gone: the replay leaves just its own.
    EXPECT_EQ(scenes->added, std::vector{SceneType::LootboxVozovoAnim});
    EXPECT_TRUE(player->Disposable());
    player->Stop(NoStep).Forget();
    EXPECT_TRUE(scenes->added.empty());
    EXPECT_TRUE(main->IsEnabled() && sub->IsEnabled());
    EXPECT_EQ(music, "shop");
    EXPECT_FALSE(player->Disposable());
}

TEST_F(ShopAnimPlayerTest, TheShopMayCloseOnceTheSceneIsGoneWhateverTheStepDoes)
{
    player->Play(Param(Shop::AnimType::Duro)).Forget();
    // The step fails and Stop passes the error on, but the shop is released all the same.
    const Task<> stop = player->Stop(FailingStep);
    EXPECT_THROW(stop.GetResult(), std::runtime_error);
    EXPECT_FALSE(player->Disposable());
}

TEST_F(ShopAnimPlayerTest, AnAnimationThatCannotBeAddedGivesTheShopBack)
{
    scenes->failAdd = true;
    const Task<> play = player->Play(Param(Shop::AnimType::Duro));
    EXPECT_THROW(play.GetResult(), std::runtime_error);
    EXPECT_FALSE(player->Disposable());
    EXPECT_TRUE(main->IsEnabled());
    EXPECT_EQ(music, "shop");
}
