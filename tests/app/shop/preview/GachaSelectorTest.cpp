#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/dressup/DressupHom.h"
#include "app/dressup/pomlet/DressupPomlet.h"
#include "app/gacha/ShopFreebieLayer.h"
#include "app/home/PotScene.h"
#include "app/shop/preview/GachaSelector.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/shop/theme/ShopGachaLayer.h"
#include "app/shop/theme/ShopImageViewingLayer.h"
#include "app/shop/theme/ShopItemListLayout.h"
#include "app/shopmodel/GachaModel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"

#include "enum/gacha_enum.pb.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Wings = "1001-1-036-F";

/// The try-on stage of a shop beside the island, as a scene's template sets it up.
constexpr const char* StageXml = R"(<Node>
  <Camera id="potCamera" size="10" position="0 -3 -5" order="5"/>
  <ShopPotItemHolder id="island" sceneCamera="#potCamera"/>
  <ShopHomController id="avatar" potSelectCell="32 30" potSingleCell="30 30" potDoubleCell="30 30, 34 30"
      potTripleCell="30 30, 32 32, 34 30" potQuadrupleCell="30 30, 32 32, 34 30, 36 28"/>
</Node>)";

/// A theme opened from the sandbox's shop with the selector and the three previews of a shop scene.
class GachaSelectorTest : public GameJourney {
protected:
    void SetUp() override
    {
        StartOnTheIsland();
        scene = WaitFor<PotScene>();
        const Ref<ApplicationOperator> application = Scenes::FindAll<ApplicationManager>().front()->Operator();
        stage = LoadTemplate(StageXml)->Instantiate();
        island = stage->Find("island")->Get<ShopPotItemHolder>();
        avatar = stage->Find("avatar")->Get<ShopHomController>();
        avatar->SetHandler(scene->Master());
        island->Setup(scene->Master(), application->Asset(), application->Sound(), {}, 0, nullptr,
                      RambleMiniPomletField::LookupIn(RambleMiniPomletField::LoadTable()));
        pomlet = Make<ShopPomletController>(stage, 1.0f);
        model = Make<GachaModel>(scene->AppHandlers(), false, GachaModel::MaintenanceCheck(scene, [](const auto&) {}));
    }

    void TearDown() override
    {
        if (selector)
            selector->Dispose();
        GameJourney::TearDown();
    }

    ::gacha::ThemeDetailReply Theme(int themeId)
    {
        Await(model->LoadDetailAsync(themeId, false));
        return *model->CurrentDetail();
    }

    void Open(const ::gacha::ThemeDetailReply& theme, bool reload = false)
    {
        selector =
            Make<GachaSelector>(scene->AppHandlers(), false, theme, nullptr, avatar, pomlet, island, nullptr,
                                Scenes::FindAll<ApplicationManager>().front()->Operator()->Sound(), nullptr, nullptr);
        Await(selector->LoadAsync(
            {.scheme = "gacha/",
             .reload = reload,
             .onAction = {this, [this](const std::string& key,
                                       const std::string& value) { actions.push_back(key + "=" + value); }},
             .onReceiveFreebie = {this, [this] { ++freebiesTaken; }}}));
    }

    Ref<PotScene> scene;
    Ref<Node> stage;
    Ref<ShopPotItemHolder> island;
    Ref<ShopHomController> avatar;
    Ref<ShopPomletController> pomlet;
    Ref<GachaModel> model;
    Ref<GachaSelector> selector;
    std::vector<std::string> actions;
    int freebiesTaken = 0;
};

} // namespace

// The meadow has island goods: the whole island shows first, and its first gacha a little later.
TEST_F(GachaSelectorTest, AnIslandThemeSelectsItsGachaOnceTheIslandStandsAndTheBackKeyThenWorks)
{
    Open(Theme(5));
    ASSERT_TRUE(avatar->GetHom());
    EXPECT_TRUE(island->IsEquipped("3001-1-004-P"));
    EXPECT_FALSE(selector->OnBack());
    EXPECT_FALSE(selector->IsFashionMode());

    // The meadow's free gift is offered first; taking it is the scene's.
    WaitForText("ピクニックのおみやげ");
    Tap("receiveButton");
    RunUntil([&] { return freebiesTaken == 1; }, "the gift taken");
    Advance(1.3);
    RunUntil([&] { return selector->IsLoaded(); }, "the deferred selection");
    ASSERT_TRUE(selector->CurrentInfo());
    EXPECT_EQ(selector->CurrentInfo()->gacha_id(), 51);
    EXPECT_TRUE(selector->IsFashionMode());
    EXPECT_EQ(selector->GetShowcaseItems().size(), 12u);

    // Hidden panels come back with the key; shown, the key asks the scene to close the theme.
    selector->OnSelectShow();
    EXPECT_EQ(actions.back(), "gacha/header_show=False");
    EXPECT_FALSE(selector->OnBack());
    EXPECT_EQ(actions.back(), "gacha/header_show=True");
    EXPECT_TRUE(selector->OnBack());
}

TEST_F(GachaSelectorTest, OnlyTheTryModeDressesTheAvatarAndEveryOtherKeyGoesToTheScene)
{
    Open(Theme(5), true);
    EXPECT_TRUE(selector->IsLoaded()); // Opened again: no wait.
    const Ref<ShopGachaLayer> screen = WaitFor<ShopGachaLayer>();
    Tap("receiveButton"); // The gift offered first.
    WaitForGone("ShopFreebieLayer");

    selector->OnSelectDefault(1, Wings);
    Advance(1);
    EXPECT_FALSE(avatar->GetHom()->IsEquip(Wings));

    selector->Action("try", "51");
    RunUntil([&] { return screen->IsTryMode(); }, "the try mode");
    RunUntil([&] { return !actions.empty(); }, "the key handed on");
    EXPECT_EQ(actions, std::vector<std::string>{"gacha/try=51"});
    selector->OnSelectDefault(1, Wings);
    RunUntil([&] { return avatar->GetHom()->IsEquip(Wings); }, "the wings worn");
    EXPECT_TRUE(selector->IsItemEquipped(1, Wings));

    // A banner shows large, the carousel following its pages; closing the theme takes it away too.
    selector->OnSelectImage(1);
    const Weak<ShopImageViewingLayer> viewer = WaitFor<ShopImageViewingLayer>();
    EXPECT_EQ(viewer->CurrentPanelNumber(), 1);
    viewer->GoPrevious();
    viewer->Close(CloseMode::Normal);
    RunUntil([&] { return !viewer; }, "the viewer closed");

    selector->Action("select", "52");
    RunUntil([&] { return selector->CurrentInfo()->gacha_id() == 52; }, "the island gacha");
    EXPECT_FALSE(selector->IsFashionMode());
    // The island keeps its rules, and says so.
    selector->OnSelectDefault(3, "3001-1-003-P");
    WaitForText("装着できるアイテムは2つまでです");
    EXPECT_FALSE(island->IsEquipped("3001-1-003-P"));
    selector->OnSelectDefault(0, "3000-1-001-P");
    WaitForText("ツリーは外せません");
    selector->OnSelectDefault(1, "3001-1-004-P");
    RunUntil([&] { return !island->IsEquipped("3001-1-004-P"); }, "the swing taken off");
    selector->OnSelectDefault(3, "3001-1-003-P");
    RunUntil([&] { return island->IsEquipped("3001-1-003-P"); }, "the planter placed");
    // One try-on at a time: a choice made while one runs is dropped whole.
    Advance(1);
    selector->OnSelectDefault(5, "3001-1-010-P");
    selector->OnSelectDefault(8, "3001-1-030-P");
    RunUntil([&] { return island->IsEquipped("3001-1-010-P"); }, "the rug placed");
    Advance(1);
    EXPECT_FALSE(island->IsEquipped("3001-1-030-P"));
    EXPECT_TRUE(ShowsText("くさのじゅうたん"));
    selector->Action("select", "5x"); // No gacha: nothing changes.
    Step(2);
    EXPECT_EQ(selector->CurrentInfo()->gacha_id(), 52);
    EXPECT_EQ(actions.size(), 1u);
}

// A creature gacha brings the player's main creature onto the stage, where its accessories are tried.
TEST_F(GachaSelectorTest, ACreatureGachaDressesTheMainCreature)
{
    ::gacha::ThemeDetailReply theme = Theme(5);
    auto& accessories = *theme.mutable_detail_info_list(0);
    accessories.set_type(::gacha_enum::POMLET_FASHION);
    accessories.clear_item_list();
    for (const char* id : {"2001-1-001-PF", "2001-1-002-PF"})
        accessories.add_item_list()->add_item_list()->set_item_id(id);
    Open(theme, true);
    Tap("receiveButton");
    WaitForGone("ShopFreebieLayer");
    DressupPomlet* creature = pomlet->GetPomlet();
    ASSERT_TRUE(creature);
    EXPECT_EQ(pomlet->GetPosition(), Vec3(4, -4, 0));

    selector->Action("try", "51");
    RunUntil([&] { return WaitFor<ShopGachaLayer>()->IsTryMode(); }, "the try mode");
    const bool wore = pomlet->IsEquipped("2001-1-002-PF");
    selector->OnSelectDefault(1, "2001-1-002-PF");
    RunUntil([&] { return pomlet->IsEquipped("2001-1-002-PF") != wore; }, "the crown tried");
    EXPECT_EQ(selector->IsItemEquipped(1, "2001-1-002-PF"), !wore);
    selector->OnUndoPomlet();
    RunUntil([&] { return pomlet->IsEquipped("2001-1-002-PF") == wore; }, "the crown undone");
}

// A theme whose first gacha is either half of a pair of creature gachas stands the avatar as a creature gacha does.
TEST_F(GachaSelectorTest, APairOfCreatureGachasOpensAndClosingStopsItsFlows)
{
    ::gacha::ThemeDetailReply theme = Theme(5);
    theme.mutable_detail_info_list(0)->set_type(::gacha_enum::POMLET_FASHION_A);
    theme.mutable_detail_info_list(1)->set_type(::gacha_enum::POMLET_FASHION_B);
    Open(theme);
    ASSERT_TRUE(avatar->GetHom());
    EXPECT_FALSE(pomlet->GetPomlet()); // Neither half brings the creature on.
    const Weak<ShopGachaLayer> screen = WaitFor<ShopGachaLayer>();

    // The theme closes before its first gacha is selected: the selection never comes, and its gift goes with it.
    const Weak<ShopFreebieLayer> gift = WaitFor<ShopFreebieLayer>();
    selector->Clear();
    Advance(1.5);
    EXPECT_FALSE(selector->IsLoaded());
    EXPECT_FALSE(avatar->GetHom());
    RunUntil([&] { return !screen && !gift; }, "the theme screen and the gift gone");
}

// A gacha of a kind that the screen has no list for, such as a mixed one, lists nothing: neither its goods by kind nor
// a count of them.
TEST_F(GachaSelectorTest, AMixedGachaListsNoItems)
{
    ::gacha::ThemeDetailReply theme = Theme(6);
    theme.mutable_detail_info_list(0)->set_type(::gacha_enum::MIX);
    Open(theme);
    RunUntil([&] { return selector->IsLoaded(); }, "the mixed gacha selected");
    EXPECT_EQ(TextOf("ShopGachaLayer/getCount"), "");
    EXPECT_TRUE(WaitFor<ShopGachaLayer>()->GetNode().GetAllInChildren<ShopGachaItemCell>().empty());
}

// Chosen after a gacha with a list, such a gacha leaves none of the other's goods or their count on the screen.
TEST_F(GachaSelectorTest, AMixedGachaChosenAfterAListedOneTakesItsListAway)
{
    ::gacha::ThemeDetailReply theme = Theme(5);
    theme.mutable_detail_info_list(1)->set_type(::gacha_enum::MIX);
    Open(theme, true);
    const Ref<ShopGachaLayer> screen = WaitFor<ShopGachaLayer>();
    Tap("receiveButton"); // The gift offered first.
    WaitForGone("ShopFreebieLayer");
    ASSERT_FALSE(screen->GetNode().GetAllInChildren<ShopGachaItemCell>().empty());
    ASSERT_NE(TextOf("ShopGachaLayer/getCount"), "");

    Await(selector->UpdateSelectGachaAsync(theme.detail_info_list(1).gacha_id()));
    EXPECT_EQ(TextOf("ShopGachaLayer/getCount"), "");
    EXPECT_TRUE(screen->GetNode().GetAllInChildren<ShopGachaItemCell>().empty());
    Screenshot("mixed after listed");
}

} // namespace Verant::Pomlet
