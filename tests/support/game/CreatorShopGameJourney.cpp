/*
 * Drives the game from the island into the shop and back to the square, waiting at each step until
 * the screen is ready. EnterTheAtelier comes first, SkipTheTalk is for visits on which the talk
 * opens, and LeaveForTheSquare closes the shop and checks that the player's avatar is really
 * drawn. WithAThousandGp has the form of the way in's prepare step.
 */
#include "support/game/CreatorShopGameJourney.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopLayer.h"
#include "app/creatorshop/CreatorShopScene.h"
#include "app/field/Cell.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/rigs/avatar/Diz.h"
#include "engine/core/Strings.h"
#include "engine/render/ArtRenderer.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

Ref<CreatorShopScene> CreatorShopGameJourney::EnterTheAtelier(const std::function<void(Sandbox::Player)>& prepare)
{
    StartOnTheIsland();
    // The edit comes before the walk to the park, so the shop opens on the state that it sets.
    if (prepare)
        sandbox.EditPlayer(prepare);
    Advance(1);
    WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_01");
    const Ref<Park::ParkScene> park = WaitForRoom("the pair in the square");
    Advance(1);
    Screenshot("atelier");
    TapObject(*park->Handler(), Atelier);
    // The main screen is added once the scene stands, before its talk opens.
    WaitFor<CreatorShopLayer>();
    const Ref<CreatorShopScene> scene = WaitFor<CreatorShopScene>();
    // The scene can be found while the curtain still exists, so finding it is not enough to go on.
    RunUntil([&] { return !scene->GetLayerHandler().ExistsCurtain(); }, "the way in to end");
    return scene;
}

void CreatorShopGameJourney::WithAThousandGp(Sandbox::Player player)
{
    // The wallet is held by reference and both balances are set, so the total is 1,000 whatever it
    // was before.
    auto& wallet = player.State<stored::Wallet>();
    wallet.set_paid_gp(0);
    wallet.set_free_gp(1000);
}

void CreatorShopGameJourney::SkipTheTalk()
{
    Tap("skipButton");
    WaitForText("ショップ内の商品を見ますか");
    Tap("yesButton");
    // The talk counts as over once its skip button is gone, not when the question is answered.
    WaitForGone("skipButton");
}

Ref<Park::ParkScene> CreatorShopGameJourney::LeaveForTheSquare()
{
    Tap("CreatorShopLayer/closeButton");
    const Ref<Park::ParkScene> back = WaitForRoom("the pair back in the square");
    const Ref<Park::ParkPlayer> self = back->Handler()->Players().Self();
    RunUntil([&] { return self->IsAppeared(); }, "the own pair shown");
    Advance(3);
    const Ref<Park::ParkHom> avatar = self->Diz();
    EXPECT_TRUE(avatar && avatar->Entity()) << "the own avatar has no figure";
    // A failed EXPECT does not end the function, so this return keeps the checks below from a null
    // avatar or figure.
    if (!avatar || !avatar->Entity())
        return back;
    EXPECT_TRUE(avatar->GetNode().IsActiveInHierarchy()) << "the own avatar is put away";
    const auto parts = avatar->GetNode().GetAllInChildren<ArtRenderer>();
    EXPECT_FALSE(parts.empty()) << "the own avatar has no parts";
    for (const Ref<ArtRenderer>& part : parts) {
        EXPECT_TRUE(part->IsEnabled()) << part->GetNode().Name();
        // An enabled part with an alpha of 0 would still be invisible.
        EXPECT_GT(part->GetColor().a, 0.f) << part->GetNode().Name();
    }
    // And the room shows it: over a good part of its figure no object of the square is drawn in front of it, as over
    // its legs behind a table.
    const AvatarCover cover = CoverOf(*back->Handler(), *avatar);
    // No hits means that there was nothing to judge, a different failure from a figure that is
    // covered.
    EXPECT_GT(cover.hits, 0) << "the own avatar stands nowhere on the screen";
    EXPECT_TRUE(cover.Shows()) << "the own avatar stands behind the square's objects, at "
                               << Cell(avatar->GetNode().WorldPosition()).ToString() << ", behind "
                               << Join(cover.covers, ", ");
    Screenshot("back-in-the-square");
    return back;
}

} // namespace Verant::Pomlet
