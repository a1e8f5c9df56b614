#include "support/game/ParkGameJourney.h"
#include "support/game/TryOnList.h"

#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/DeroverShopIslandController.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/derovershop/DeroverShopScene.h"
#include "app/derovershop/DeroverShopThanksCardLayer.h"
#include "app/derovershop/DeroverShopTryLayer.h"
#include "app/dressup/DressupHom.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/player.pb.h"
#include "streetstore/streetstore.pb.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkScene;

constexpr const char* PondStand = "3003-1-011-P";
constexpr const char* Sandcastle = "3002-1-003-P";
constexpr const char* Bench = "3001-1-001-P";
constexpr const char* Dress = "1001-1-020-F";
constexpr const char* Cardigan = "1001-1-021-F";
constexpr const char* Crown = "2001-1-002-PF";

/// The stand by the pond in the park's street, in the evening, where the goods are tried on before they are bought.
class StreetShopTryOnJourney : public ParkGameJourney {
protected:
    /// Seven in the evening in Japan, while the stand sells.
    void SetEvening() { SetDate(DateTime(2026, 5, 1, 0, 0, 0).AddHours(19 - 9)); }

    Ref<DeroverShopScene> WaitForTheStand()
    {
        WaitFor<DeroverShopLayer>();
        const Ref<DeroverShopScene> scene = WaitFor<DeroverShopScene>();
        RunUntil([&] { return !scene->GetLayerHandler().ExistsCurtain(); }, "the way in to end");
        return scene;
    }

    Ref<DeroverShopScene> OpenTheStand()
    {
        SetEvening();
        StartOnTheIsland();
        Advance(1);
        WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_03");
        const Ref<ParkScene> park = WaitForRoom("the pair by the pond");
        Advance(1);
        TapObject(*park->Handler(), PondStand);
        return WaitForTheStand();
    }

    /// The good's cell in the try-on list, once its row is in view.
    Ref<Node> GoodCell(const std::string& itemId) { return TryOnCell(*this, itemId); }
};

} // namespace

TEST_F(StreetShopTryOnJourney, GoodsAreTriedOnTheAvatarTheCreatureAndTheIslandUndoneAndLeftBehind)
{
    const Ref<DeroverShopScene> scene = OpenTheStand();
    const DeroverShopIslandController& stage = scene->GetIslandController();
    // The player's own figures and island stand behind the shop.
    ASSERT_TRUE(stage.HomController()->GetHom());
    ASSERT_TRUE(stage.PomletController()->GetPomlet());
    EXPECT_TRUE(stage.IsIslandActive());
    const Color islandSky = stage.Camera()->BackgroundColor();

    // The stand sells island items: try-on mode opens on the island's tab, with both figures in front of it.
    Tap("DeroverShopLayer/tryButton");
    WaitForGone("DeroverShopLayer/goodsScroll");
    WaitFor("DeroverShopTryLayer/islandButtons");
    EXPECT_FALSE(IsShown("DeroverShopTryLayer/homButtons"));
    EXPECT_FALSE(IsShown("DeroverShopTryLayer/bgColor"));
    // The new player holds all but the cardigan already.
    WaitForText("DeroverShopTryLayer/getCount", "GET 5種類/全6種類");
    WaitForText("DeroverShopTryLayer/itemName", "アイテムをえらんでね");
    EXPECT_FALSE(Find<Q7Button>("DeroverShopTryLayer/islandUndo")->IsInteractable());
    Screenshot("island");

    // The sandcastle takes the place of the first of the island's four ornaments, and undo brings the bench back.
    ASSERT_TRUE(stage.PotItemHolder()->IsEquipped(Bench));
    Tap(*GoodCell(Sandcastle));
    RunUntil([&] { return stage.PotItemHolder()->IsEquipped(Sandcastle); }, "the sandcastle on the island");
    EXPECT_FALSE(stage.PotItemHolder()->IsEquipped(Bench));
    WaitForText("DeroverShopTryLayer/itemName", "すなのおしろ");
    WaitFor("DeroverShopTryLayer/cellWorn");
    Advance(1);
    Screenshot("island-tried");
    Tap("DeroverShopTryLayer/islandUndo");
    RunUntil([&] { return stage.PotItemHolder()->IsEquipped(Bench); }, "the bench back");
    EXPECT_FALSE(stage.PotItemHolder()->IsEquipped(Sandcastle));
    // Nothing is left to undo.
    RunUntil([&] { return !Find<Q7Button>("DeroverShopTryLayer/islandUndo")->IsInteractable(); }, "undo spent");

    // The island's switches hide a figure and dim its icon.
    Tap("DeroverShopTryLayer/homVisibleToggle");
    RunUntil([&] { return Find<Q7Image>("DeroverShopTryLayer/homVisibleIcon")->Alpha() < 1; }, "the icon dimmed");
    EXPECT_FLOAT_EQ(Find<Q7Image>("DeroverShopTryLayer/homVisibleIcon")->Alpha(), 0.7f);
    Tap("DeroverShopTryLayer/homVisibleToggle");
    RunUntil([&] { return Find<Q7Image>("DeroverShopTryLayer/homVisibleIcon")->Alpha() == 1; }, "the icon lit");

    // The avatar's tab: the camera looks at the avatar alone, and the clothes go on one after the other.
    Tap("DeroverShopTryLayer/homToggle");
    WaitFor("DeroverShopTryLayer/homButtons");
    EXPECT_FALSE(IsShown("DeroverShopTryLayer/islandButtons"));
    RunUntil([&] { return stage.Camera()->Size() == DeroverShopIslandController::HomFocusSize; }, "the avatar close");
    Tap(*GoodCell(Dress));
    RunUntil([&] { return stage.HomController()->GetHom()->IsEquip(Dress); }, "the dress worn");
    Tap(*GoodCell(Cardigan));
    RunUntil([&] { return stage.HomController()->GetHom()->IsEquip(Cardigan); }, "the cardigan worn");
    Advance(1);
    Screenshot("avatar");
    Tap("DeroverShopTryLayer/homUndo");
    RunUntil([&] { return !stage.HomController()->GetHom()->IsEquip(Cardigan); }, "the cardigan taken off");
    EXPECT_TRUE(stage.HomController()->GetHom()->IsEquip(Dress));
    // The colours behind the avatar hide the island, which comes back at the end of the cycle.
    Tap("DeroverShopTryLayer/bgColor/button");
    RunUntil([&] { return stage.Camera()->BackgroundColor() != islandSky; }, "another colour behind the avatar");
    Screenshot("colour");
    Tap("DeroverShopTryLayer/homReset");
    RunUntil([&] { return !stage.HomController()->GetHom()->IsEquip(Dress); }, "the dress taken off");

    // A creature's accessory chosen on the avatar's tab switches to the creature's tab.
    Tap(*GoodCell(Crown));
    WaitFor("DeroverShopTryLayer/pomletButtons");
    EXPECT_TRUE(Find<PomletToggle>("DeroverShopTryLayer/pomletToggle")->IsOn());
    RunUntil([&] { return stage.Camera()->Size() == DeroverShopIslandController::PomletFocusSize; },
             "the creature close");
    RunUntil([&] { return stage.PomletController()->IsEquipped(Crown); }, "the crown worn");
    Advance(1);
    Screenshot("creature");
    Tap("DeroverShopTryLayer/pomletUndo");
    RunUntil([&] { return !stage.PomletController()->IsEquipped(Crown); }, "the crown taken off");
    RunUntil([&] { return !Find<Q7Button>("DeroverShopTryLayer/pomletUndo")->IsInteractable(); }, "undo spent");

    // The controls slide away to show the stage whole; the back key brings them back, then the goods.
    Tap("DeroverShopTryLayer/hideButton");
    WaitForGone("DeroverShopTryLayer/listButton");
    Advance(1);
    Screenshot("stage-whole");
    PressBack();
    WaitFor("DeroverShopTryLayer/listButton");
    EXPECT_FALSE(IsShown("DeroverShopLayer/goodsScroll"));
    PressBack();
    WaitFor("DeroverShopLayer/goodsScroll");

    // Again, and back by the screen's own button; then out of the shop to the pond.
    Tap("DeroverShopLayer/tryButton");
    WaitForGone("DeroverShopLayer/goodsScroll");
    Tap("DeroverShopTryLayer/closeButton");
    WaitFor("DeroverShopLayer/goodsScroll");
    Tap("DeroverShopLayer/closeButton");
    const Ref<ParkScene> back = WaitForRoom("the pair back by the pond");
}

// Without a creature on the island its tab and row stay away, and the stage answers touches: a tap turns the avatar
// about, and a pinch stops at the camera's limits, a third of the island's whole view in and the whole view out. A good
// bought meanwhile counts as owned in the list once try-on mode opens again.
TEST_F(StreetShopTryOnJourney, WithoutACreatureTheAvatarAndTheIslandAreTriedAndTheStageAnswersTouches)
{
    SetEvening();
    StartOnTheIsland();
    sandbox.EditPlayer([](Sandbox::Player player) {
        for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
            pomlet.set_member_status(::pomlet_enum::IN_STORAGE);
        player.State<stored::Wallet>().set_free_gp(1000);
    });
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    // As a link opens the stand: by the store that it keeps, with no term.
    const Ref<PotMainOperationScene> home = WaitFor<PotMainOperationScene>();
    home->TemporaryData().Add(TemporaryKey::DeroverShopTappedShopId, std::string("pond-stand"));
    home->SceneHandler().LoadScene(SceneType::DeroverShopScene);
    const Ref<DeroverShopScene> scene = WaitForTheStand();
    const DeroverShopIslandController& stage = scene->GetIslandController();
    ASSERT_TRUE(stage.HomController()->GetHom());
    EXPECT_FALSE(stage.PomletController()->GetPomlet());

    Tap("DeroverShopLayer/tryButton");
    WaitFor("DeroverShopTryLayer/islandButtons");
    EXPECT_TRUE(IsShown("DeroverShopTryLayer/homToggle"));
    EXPECT_FALSE(IsShown("DeroverShopTryLayer/pomletToggle"));
    EXPECT_FALSE(IsShown("DeroverShopTryLayer/pomletVisibleToggle"));
    Advance(1);
    Screenshot("no-creature");

    // The island's whole view is 24.36 units high at most, narrower screens seeing less.
    const float wholeView = std::min(24.36f * Screen::Height / Screen::Width / 2.1653333f, 24.36f);
    const Vec2 middle{Screen::Width / 2.0f, Screen::Height * 0.6f};
    Pinch(middle, 8);
    RunUntil([&] { return std::abs(stage.Camera()->Size() - wholeView / 3) < 0.01f; }, "the closest view");
    Pinch(middle, 0.1f);
    RunUntil([&] { return std::abs(stage.Camera()->Size() - wholeView) < 0.01f; }, "the whole view");

    // On the avatar's tab a tap on the avatar turns it the other way, and another turns it back.
    Tap("DeroverShopTryLayer/homToggle");
    RunUntil([&] { return stage.Camera()->Size() == DeroverShopIslandController::HomFocusSize; }, "the avatar close");
    DressupHom& hom = *stage.HomController()->GetHom();
    const AvatarDef::Direction facing = hom.GetDirection();
    const Vec2 body = OnScreen(hom.RootObject()->WorldPosition() + Vec3(0, 2, 0));
    TapAt(body);
    RunUntil([&] { return hom.GetDirection() != facing; }, "the avatar turned");
    Advance(1);
    TapAt(body);
    RunUntil([&] { return hom.GetDirection() == facing; }, "the avatar turned back");

    // A purchase counts in the try-on list the next time it shows.
    WaitForText("DeroverShopTryLayer/getCount", "GET 5種類/全6種類");
    Tap("DeroverShopTryLayer/closeButton");
    Tap("pond-cardigan/purchaseButton");
    WaitFor<DeroverShopItemDetailLayer>();
    Tap("DeroverShopItemDetailLayer/addButton");
    TapText("いますぐ買う");
    Tap("confirmButton");
    const Ref<DeroverShopThanksCardLayer> card = WaitFor<DeroverShopThanksCardLayer>();
    RunUntil([&] { return !card || card->IsEndAnimation(); }, "the thanks card to play in");
    Tap("DeroverShopPlayThanksCardLayer/closeButton");
    WaitForGone("DeroverShopPlayThanksCardLayer");
    Tap("DeroverShopLayer/tryButton");
    WaitForText("DeroverShopTryLayer/getCount", "GET 6種類/全6種類");

    // The link kept no term, so the stand was asked for its open one; and the park lists no spot for this opening,
    // so the way out leads home.
    const auto details = sandbox.Calls("/GetDetail");
    ASSERT_FALSE(details.empty());
    ::streetstore::GetDetailRequest asked;
    ASSERT_TRUE(asked.ParseFromString(details.back().request));
    EXPECT_EQ(asked.store_id(), "pond-stand");
    EXPECT_EQ(asked.term_id(), "");
    Tap("DeroverShopTryLayer/closeButton");
    Tap("DeroverShopLayer/closeButton");
    WaitFor<PotMainOperationScene>();
}

} // namespace Verant::Pomlet
