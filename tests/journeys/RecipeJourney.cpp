/*
 * Plays the recipe book through the game's screens against a sandbox server: making a potion,
 * giving it to a creature, following a fruit's hints and exchanging GP for dd. A test usually
 * signs in, prepares server state, opens the book, taps its way through the layers, then compares
 * what the screen and the client's model show with what the server holds. Server edits that the
 * client must know from sign-in come before a start or a restart. The fixture's helpers hold the
 * shared steps, and the tests lean on one starting player, whose single potion and two creatures
 * explain many of the expected numbers.
 */
#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletColors.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/recipe/RecipeHandler.h"
#include "app/ui/system/ConnectingLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scenes.h"
#include "enum/pomlet_enum.pb.h"
#include "enum/quest_enum.pb.h"
#include "master/quest_master.pb.h"
#include "pomlet/pomlet.client.h"
#include "quest/quest.client.h"
#include "recipe/recipe.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/recipe.pb.h"
#include "sandbox/state/upload.pb.h"
#include "upload/imageupload/imageupload.client.h"
#include "wishlist/wishlist.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// The starting player already holds one of these. Making one therefore leaves 2 in stock and using
// one leaves 0, without any test setting that stock.
constexpr const char* Potion = "7000-1-001-MD";
constexpr const char* PomFruit = "6000-1-001-FR";
/// The book lists the newest recipe first: the potion, the oldest, is the fourth card.
constexpr const char* PotionCard = "cellTemplate[3]";

// Gathers the steps that several journeys share. The helpers that read state ask the sandbox's
// server, not the client, so a test can hold one against the other.
class RecipeJourney : public GameJourney {
protected:
    /// The player holds that many of an item on the server, and the game starts again to see it.
    void HoldAndSignIn(const std::string& itemId, int stock)
    {
        // The order matters: the stock is written first, and the restart and sign-in then let the
        // client load it. Callers have already been on the island once before they come here.
        SetServerStock(itemId, stock);
        RestartGame();
        StartOnTheIsland(Arrival::SignIn);
    }

    void OpenBook()
    {
        // The book is ready once its layout stands and the count reads 4. A change to the number
        // of recipes in the sandbox's book stops every test that opens it this way, and also moves
        // the card indexes that the tests use.
        Tap("recipeToggle");
        Tap("recipeButton");
        WaitFor("RecipeListLayer/layout");
        WaitForText("totalCount", "4");
        Advance(1);
    }

    // Adds the free and the paid part, since a price may be taken from either. The sum is what the
    // client's TotalVerera is compared with.
    std::int64_t ServerDd()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_dd() + wallet.paid_dd();
    }

    /// Two more creatures wait in the cages, the second of a shade species that no medicine works on.
    void CageTwoMore()
    {
        sandbox.EditPlayer([](Sandbox::Player player) {
            // Needs a player with at least two creatures, because the second one serves as the
            // model for both new ones. It is copied by value, so the original keeps its uid, name
            // and status.
            auto& creatures = *player.State<stored::Creatures>().mutable_pomlets();
            ::pomlet::PomletInfo caged = creatures[1];
            caged.set_pomlet_uid("caged-fluffy");
            caged.set_name("ふわわ");
            caged.set_member_status(::pomlet_enum::IN_STORAGE);
            ::pomlet::PomletInfo shade = caged;
            // Made from the caged copy, so it is in storage too, and only its uid, species and
            // name differ. It is added before the other one, which places the shade at
            // cellTemplate[2] and the fluffy one at cellTemplate[3] in the list of targets.
            shade.set_pomlet_uid("caged-shade");
            shade.set_pomlet_id("006-y-000");
            shade.set_name("かげ");
            *creatures.Add() = shade;
            *creatures.Add() = caged;
        });
    }

    ::pomlet::PomletInfo ServerPomlet(const std::string& uid)
    {
        // Reads the state afresh at each call and returns a copy, so a result taken before a
        // change does not follow it. An unknown uid gives an empty message, whose blank pomlet_id
        // then fails the caller's comparison with a real id.
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.pomlet_uid() == uid)
                return pomlet;
        return {};
    }
};

} // namespace

// Follows one making from end to end. Three fruits and 100 dd go in: the fruit stock falls from 3
// to 0, the dd by 100, and the potions rise from 1 to 2, first on the server and at the end in the
// client's model.
TEST_F(RecipeJourney, MakingAPotionFromFruitsAndDdGivesItWithTheGiftsOfTheFirstTime)
{
    StartOnTheIsland();
    HoldAndSignIn(PomFruit, 3);
    OpenBook();
    const auto list = sandbox.Requests(::recipe::Recipe::GetRecipeData).back();
    EXPECT_EQ(list.list_param().offset(), 0);
    EXPECT_EQ(list.list_param().limit(), 60);
    EXPECT_EQ(list.sort_type(), ::recipe_enum::NEWEST);
    EXPECT_EQ(list.order(), ::recipe_enum::DESCENDING);
    EXPECT_EQ(TextOf("sortName"), "ラベルNo.");
    Screenshot("book");

    // The card: the creature in front, the recipe behind, and the fruit's tree in the hints.
    Tap(std::string(PotionCard) + "/detailButton");
    WaitFor("RecipeDetailLayer/frontRoot");
    // Opening the card is what marks the recipe as seen, before anything has been made.
    EXPECT_EQ(sandbox.CallCount(::recipe::Recipe::SetChecked), 1);
    Advance(1);
    Screenshot("card front");
    Tap("toBackButton");
    WaitForText("recipeName", "ラディディヴィヴ");
    WaitForText("RecipeDetailLayer/recipeMaterialCells[0]/countText", "3/3");
    // The medicine's picture stands at its own size, whatever room the card gives it.
    const auto card = Find<Q7Image>("RecipeDetailLayer/cardImage");
    // The picture arrives some time after the card does, and until then there is no sprite whose
    // size could be read. One more step follows before the two sizes are compared.
    RunUntil([&] { return static_cast<bool>(card->GetSprite()); }, "the medicine's picture");
    Step(1);
    EXPECT_EQ(card->Rectangle().Size(), card->GetSprite()->Size());
    Screenshot("card back");
    Tap("RecipeDetailLayer/recipeMaterialCells[0]");
    WaitForText("treeName", "ポムのき");
    WaitFor("friendView");
    Advance(1);
    Screenshot("hints");
    Tap("RecipeHintLayer/closeButton");
    WaitForGone("RecipeHintLayer");

    // Read just before the making, so that the difference of 100 is the price alone and nothing
    // that sign-in or the earlier screens may have changed.
    const std::int64_t dd = ServerDd();
    Tap("RecipeDetailLayer/makeButton");
    WaitForText("今すぐラディディヴィヴを生成しますか？");
    EXPECT_TRUE(ShowsText("生成で使用した木の実等は消費します"));
    Screenshot("confirm");
    Tap("PomletConfirmLayer/okButton");
    WaitForText("ラディディヴィヴの生成に\n成功しました");
    EXPECT_EQ(ServerDd(), dd - 100);
    EXPECT_EQ(ServerStock(PomFruit), 0);
    EXPECT_EQ(ServerStock(Potion), 2);
    Screenshot("made");
    Tap("RecipeResultLayer/okButton");

    // The first time: the card is revealed, then each gift is handed over.
    WaitFor("RecipeResultAnimLayer/recipeOnImage");
    Advance(2);
    Screenshot("reveal");
    Tap("RecipeResultAnimLayer/closeButton");
    // One popup a gift, each after the last has closed.
    WaitForText("受け取りました");
    Tap("ItemPopupLayer/closeButton");
    // Both gifts show the same words. Without this pause the next wait could be met by the first
    // popup while it is still closing, and the second gift would go unchecked.
    Advance(1);
    WaitForText("受け取りました");
    Tap("ItemPopupLayer/closeButton");
    WaitForGone("ItemPopupLayer");

    // The server's numbers were checked above. These ask the same of the client's own model, which
    // has to be right without another sign-in.
    const auto scene = WaitFor<PotMainOperationScene>();
    EXPECT_EQ(scene->UserModel().Wallet().TotalVerera().Value(), dd - 100);
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Potion), 2);
    EXPECT_EQ(scene->UserModel().Own().HavingCount(PomFruit), 0);
}

TEST_F(RecipeJourney, TheBookOpensOnceTheAvatarsPictureHasGoneUp)
{
    // An avatar without a picture, as a player's who skipped the tutorial's: the footer's choice makes one first and
    // opens the book after it.
    StartOnTheIsland();
    // The address is cleared on the server and the game restarted, so that the client signs in as
    // a player who has no picture.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Thumbnails>().clear_avatar_url(); });
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    // Proves that signing in did not fill the address by itself. Otherwise the last check would
    // pass even if the book's button had made no picture.
    ASSERT_TRUE(sandbox.State<stored::Thumbnails>().avatar_url().empty());
    Tap("recipeToggle");
    Tap("recipeButton");
    WaitFor("RecipeListLayer");
    EXPECT_FALSE(sandbox.State<stored::Thumbnails>().avatar_url().empty());
}

TEST_F(RecipeJourney, DdThatTheFirstMakingGivesIsCountedOnce)
{
    // Adds 50 dd to the gifts of the potion's first making, and does so before the game starts.
    // The other recipes' gifts stay as they are.
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& reward : *context.EditWorld<stored::RecipeRewards>("recipes").mutable_first_rewards()) {
            if (reward.recipe_id() != Potion)
                continue;
            auto& dd = *reward.add_items();
            dd.set_item_id("9100-0-002-CU");
            dd.set_qty(50);
        }
    });
    StartOnTheIsland();
    HoldAndSignIn(PomFruit, 3);
    OpenBook();
    Tap(std::string(PotionCard) + "/detailButton");
    WaitFor("RecipeDetailLayer/frontRoot");
    Tap("toBackButton");
    WaitForText("recipeName", "ラディディヴィヴ");
    Tap("RecipeDetailLayer/makeButton");
    Tap("PomletConfirmLayer/okButton");
    WaitForText("ラディディヴィヴの生成に\n成功しました");
    // With a wallet of D, the price and the gift leave D - 100 + 50 = D - 50. A client that took
    // the server's new wallet and then added the gift again would show D, which is 50 too many.
    EXPECT_EQ(WaitFor<PotMainOperationScene>()->UserModel().Wallet().TotalVerera().Value(), ServerDd());
}

TEST_F(RecipeJourney, AMissingMaterialIsToldAndNothingIsMade)
{
    // No fruit stock is set here, unlike in the tests that make a potion, and that is what leaves
    // the recipe short of material.
    StartOnTheIsland();
    OpenBook();
    const std::int64_t dd = ServerDd();
    Tap(std::string(PotionCard) + "/makeButton");
    WaitForText("生成に必要な材料が足りません...");
    // The client refuses by itself: no Compound request goes out, so the server has nothing to
    // undo and the dd stays the same.
    EXPECT_EQ(sandbox.CallCount(::recipe::Recipe::Compound), 0);
    EXPECT_EQ(ServerDd(), dd);
    Tap("PomletConfirmLayer/closeButton");
    WaitForGone("PomletConfirmLayer");

    // The book's help is a page of its own.
    Tap("RecipeListLayer/helpButton");
    RunUntil([&] { return Find<WebViewPopup>("WebViewPopup")->LoadFinish(); }, "the help page");
    Screenshot("help");
    PressBack();
    WaitForGone("WebViewPopup");

    // Closing the book takes its dd header and ticker with it.
    Tap("RecipeListLayer/closeButton");
    WaitForGone("RecipeListLayer");
    const auto scene = WaitFor<PotMainOperationScene>();
    // The header may outlast the list layer by a few frames, so it is waited for. The ticker is
    // checked straight afterwards and has to be gone by the time the header is.
    RunUntil([&] { return !scene->LayerHandler().HasContentsHeader(); }, "the book's header gone");
    EXPECT_FALSE(scene->LayerHandler().HasContentsTelopBar());
}

// The main creature sits in the first cell of the target list. The uid taken at the start is
// compared with both the preview's and the medicine's request, so a choice of the wrong creature
// shows at once.
TEST_F(RecipeJourney, TheMainCreatureTakesTheMedicineAndBecomesWhatThePreviewShowed)
{
    StartOnTheIsland();
    const std::string uid = MainPomletUid();
    OpenBook();
    Tap(std::string(PotionCard) + "/useRadidivivButton");
    WaitFor("RecipeTransformationTargetSelectLayer/listLayout");
    WaitFor("RecipeTransformationTargetSelectLayer/cellTemplate[0]/cellName");
    Advance(1);
    Screenshot("choose");
    Tap("RecipeTransformationTargetSelectLayer/cellTemplate[0]/cellButton");
    Tap("transformationRadidivivButton");
    WaitForText("ラディディヴィヴを使って\nポムレットを変身させます\nよろしいですか？");
    const auto previews = sandbox.Requests(::pomlet::Pomlet::GetPomletColorAfterUsingMedicine);
    // Stops the test if the count is wrong, since the next line reads the first entry. One request
    // also means that the preview was not asked for twice.
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].pomlet_uid(), uid);
    Advance(1);
    Screenshot("confirm");
    Tap("RecipeTransformationConfirmLayer/okButton");

    WaitFor("RecipeUseAnimLayer/petImage");
    Advance(2);
    Screenshot("before");
    // The medicine is already used on the server while the animation still plays, so the potion is
    // gone and the species changed before the player sees it.
    const auto uses = sandbox.Requests(::pomlet::Pomlet::UseMedicine);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].pomlet_uid(), uid);
    EXPECT_EQ(ServerStock(Potion), 0);
    const ::pomlet::PomletInfo changed = ServerPomlet(uid);
    EXPECT_EQ(changed.pomlet_id(), "002-m-000");

    // After the flash and the leaving, the island comes back with the creature jumping in.
    WaitForGone("RecipeUseAnimLayer");
    WaitForHome();
    const auto scene = WaitFor<PotMainOperationScene>();
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Potion), 0);
    // The client's copy of the creature must match the server's in species and colours. The
    // reference is checked first because the lines after it read through it.
    const Ref<PomletProperty> shown = scene->UserModel().Account().GetPomletProperty(uid);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->PomletId(), "002-m-000");
    EXPECT_EQ(shown->Colors(), ToColorArray(changed.color())) << "the colours that the preview was drawn in";
    Advance(2);
    Screenshot("home");
}

// The lab work that a transformation moves is asked after once the new creature has come out of the flash, while the
// change still plays: not over the creature as it was.
TEST_F(RecipeJourney, TheLabWorkThatATransformationMovesIsToldOnceTheNewCreatureShows)
{
    // Written before the game starts, so that the client signs in with the level and the new
    // mission in place. A task count of 1 lets a single transformation fulfil it.
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(3);
        ::master::QuestMasterItem& row = *context.EditWorld<::master::QuestMstReply>("masters/quests").add_items();
        row.set_id("mission-transform");
        row.set_category(::quest_enum::MISSION);
        row.set_task(::quest_enum::TRANSFORM);
        row.set_task_count(1);
        row.set_order(99);
        row.set_level(1);
        // The title carries one text for each language between the bars. The test later waits for
        // the first of them, へんしんさせよう.
        row.set_title("{{へんしんさせよう|Transform a pomlet|讓波姆變身}}");
    });
    StartOnTheIsland();
    OpenBook();
    Tap(std::string(PotionCard) + "/useRadidivivButton");
    WaitFor("RecipeTransformationTargetSelectLayer/cellTemplate[0]/cellName");
    Advance(1);
    Tap("RecipeTransformationTargetSelectLayer/cellTemplate[0]/cellButton");
    Tap("transformationRadidivivButton");
    WaitFor("RecipeTransformationConfirmLayer/okButton");
    Advance(1);
    // Progress may have been asked for earlier, at sign-in for instance, so the test remembers the
    // count and looks for a rise instead of a fixed number.
    const std::size_t asked = sandbox.Requests(::quest::Quest::Progress).size();
    Tap("RecipeTransformationConfirmLayer/okButton");

    WaitFor("RecipeUseAnimLayer/petImage");
    Advance(2);
    ASSERT_EQ(sandbox.Requests(::pomlet::Pomlet::UseMedicine).size(), 1u);
    // Two checks frame the moment. The medicine's request is out but the count has not moved, and
    // once it does move the animation's picture must still be on screen, so asking too early fails
    // here and asking after the layer has closed fails below.
    EXPECT_EQ(sandbox.Requests(::quest::Quest::Progress).size(), asked) << "asked over the creature as it was";
    RunUntil([&] { return sandbox.Requests(::quest::Quest::Progress).size() > asked; }, "the lab work asked after");
    EXPECT_TRUE(IsShown("RecipeUseAnimLayer/petImage")) << "asked once the change had played";
    WaitForText("へんしんさせよう");
    Advance(1);
    Screenshot("told");
}

TEST_F(RecipeJourney, ACagedCreatureChangesInItsCageAndAShadeOneIsRefused)
{
    StartOnTheIsland();
    CageTwoMore();
    OpenBook();
    Tap(std::string(PotionCard) + "/useRadidivivButton");
    constexpr std::string_view Shade = "RecipeTransformationTargetSelectLayer/cellTemplate[2]";
    constexpr std::string_view Caged = "RecipeTransformationTargetSelectLayer/cellTemplate[3]";
    // Waits for the last cell to carry its name, after which the shade's cell before it is read
    // without a wait of its own.
    WaitForText(std::string(Caged) + "/cellName", "ふわわ");
    EXPECT_EQ(TextOf(std::string(Shade) + "/cellName"), "かげ");

    Tap(std::string(Shade) + "/cellButton");
    Tap("transformationRadidivivButton");
    WaitForText("変身薬が使用できません");
    // The refusal comes before any preview is asked for, so the shade costs no request and no
    // potion. The single potion is still there for the second choice.
    EXPECT_EQ(sandbox.CallCount(::pomlet::Pomlet::GetPomletColorAfterUsingMedicine), 0);
    Screenshot("refused");
    TapText("OK");

    // Opening the book has already loaded it, so the reload is recognised by a count above this
    // one.
    const int reloads = sandbox.CallCount(::recipe::Recipe::GetRecipeData);
    Tap(std::string(Caged) + "/cellButton");
    Tap("transformationRadidivivButton");
    WaitFor("RecipeTransformationConfirmLayer/okButton");
    Advance(1);
    Tap("RecipeTransformationConfirmLayer/okButton");
    WaitForText("変身が完了しました\nふわポムは\n保管ケージに送られました");
    Advance(1);
    Screenshot("result");
    EXPECT_EQ(ServerPomlet("caged-fluffy").pomlet_id(), "002-m-000");
    EXPECT_EQ(ServerPomlet("caged-shade").pomlet_id(), "006-y-000");
    EXPECT_EQ(ServerStock(Potion), 0);
    // The book is loaded again behind the result, with the medicine used up.
    RunUntil([&] { return sandbox.CallCount(::recipe::Recipe::GetRecipeData) > reloads; }, "the book reloaded");
    Tap("RecipeTransformationResultLayer/okButton");
    WaitForGone("RecipeTransformationResultLayer");
    // The book stays open after a caged creature's change, whereas the main creature's change
    // leads back to the island.
    EXPECT_TRUE(IsShown("RecipeListLayer"));
}

// Here a potion is made from another recipe's card. The slot's balloon asks for the potion's
// recipe, its button leads to the usual confirmation, and both the balloon and the card behind it
// close after the making.
TEST_F(RecipeJourney, ThePotionThatARecipeNeedsIsMadeFromItsBalloon)
{
    StartOnTheIsland();
    HoldAndSignIn(PomFruit, 3);
    OpenBook();
    // The drop tonic needs a potion and a coconut; the potion's slot offers to make one first.
    Tap("cellTemplate[1]/detailButton");
    Tap("toBackButton");
    WaitForText("RecipeDetailLayer/recipeMaterialCells[0]/countText", "1/1");
    Tap("RecipeDetailLayer/recipeMaterialCells[0]");
    WaitForText("いろかえのくすりを\n作成する");
    // The latest request must name the potion, not the tonic whose card is open.
    EXPECT_EQ(sandbox.Requests(::recipe::Recipe::GetRecipeInfo).back().recipe_id(), Potion);
    Advance(1);
    Screenshot("balloon");
    Tap("RecipeBalloonLayer/makeButton");
    WaitForText("今すぐラディディヴィヴを生成しますか？");
    Tap("PomletConfirmLayer/okButton");
    WaitForText("ラディディヴィヴの生成に\n成功しました");
    EXPECT_EQ(sandbox.Requests(::recipe::Recipe::Compound).back().recipe_id(), Potion);
    EXPECT_EQ(ServerStock(Potion), 2);
    WaitForGone("RecipeBalloonLayer");
    WaitForGone("RecipeDetailLayer");
}

TEST_F(RecipeJourney, AFruitsHintsTellWhereItsTreeWasSoldAskForItAgainOnceADayAndWishForIt)
{
    StartOnTheIsland();
    OpenBook();
    Tap(std::string(PotionCard) + "/detailButton");
    Tap("toBackButton");
    Tap("RecipeDetailLayer/recipeMaterialCells[0]");
    WaitForText("treeName", "ポムのき");
    WaitFor("bunnerContents/bannerButton");
    EXPECT_EQ(sandbox.Requests(::recipe::Recipe::GetMaterialDetailData).back().item_id(), PomFruit);
    // The button can be there before its picture has loaded, so the texture is waited for
    // separately.
    RunUntil([&] { return static_cast<bool>(Find<Q7RawImage>("bunnerContents/bannerImage")->GetTexture()); },
             "the banner");

    // The lucky bag that sold the pom tree has ended: its banner tells when it ran, and no scene is loaded.
    Tap("bunnerContents/bannerButton");
    WaitForText("rerozarで期間限定販売");
    EXPECT_TRUE(ShowsText("2025.01.01(wed)"));
    Advance(1);
    Screenshot("ended sale");
    EXPECT_EQ(WaitFor<PotMainOperationScene>()->SceneHandler().CurrentScene(), SceneType::Pot);

    Tap("bunnerContents/resaleButton");
    WaitForText("再販依頼しました");
    // The first tap reaches the server and the second is answered on the client, so the count
    // stays at 1 while the message changes.
    EXPECT_EQ(sandbox.CallCount(::wishlist::WishList::RequestResale), 1);
    Tap("bunnerContents/resaleButton");
    WaitForText("再販依頼ができるのは1日1回までです");
    EXPECT_EQ(sandbox.CallCount(::wishlist::WishList::RequestResale), 1) << "the second tap asks nothing";

    Tap("treeView/wishlistButton");
    WaitForText("ウィッシュリストに追加されました");
    const auto lists = sandbox.State<stored::Lists>();
    // Guards the read of the first entry. The id wished for is the tree's, not that of the fruit
    // whose hints are open.
    ASSERT_EQ(lists.wishes_size(), 1);
    EXPECT_EQ(lists.wishes(0).item_id(), "3000-1-001-P");
    WaitFor("treeView/wishlistOnIcon");

    // The hints are told on the device: the card no longer points at the fruit.
    EXPECT_TRUE(WaitFor<PotMainOperationScene>()->LocalData().GetBool(LocalSaveKey::ShowedFruitHint, false));
}

// The medicine has worked on the server: a picture that cannot go up is drawn again another time, and the result is
// shown all the same.
TEST_F(RecipeJourney, AFailedPictureUploadStillEndsTheTransformationWithItsResult)
{
    StartOnTheIsland();
    CageTwoMore();
    OpenBook();
    // Set after the book has opened, so that no earlier upload meets the refusal. What it hits is
    // the request for an upload address that comes with the transformation.
    sandbox.Inject(::imageupload::ImageUpload::GetPomletPresignedURL,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap(std::string(PotionCard) + "/useRadidivivButton");
    constexpr std::string_view Caged = "RecipeTransformationTargetSelectLayer/cellTemplate[3]";
    WaitForText(std::string(Caged) + "/cellName", "ふわわ");
    Tap(std::string(Caged) + "/cellButton");
    Tap("transformationRadidivivButton");
    WaitFor("RecipeTransformationConfirmLayer/okButton");
    Advance(1);
    Tap("RecipeTransformationConfirmLayer/okButton");
    WaitForText("ただいま混み合っています");
    // The error has to be dismissed before the result appears. After that, both the server and the
    // client's model must hold the new species.
    TapText("OK");
    WaitForText("変身が完了しました\nふわポムは\n保管ケージに送られました");
    EXPECT_EQ(ServerPomlet("caged-fluffy").pomlet_id(), "002-m-000");
    const auto scene = WaitFor<PotMainOperationScene>();
    EXPECT_EQ(scene->UserModel().Account().GetPomletProperty("caged-fluffy")->PomletId(), "002-m-000");
}

// The server has spent the fruits and the dd: a mark that fails afterwards stops nothing that follows.
TEST_F(RecipeJourney, AMakingWhoseSeenMarkFailsStillShowsTheMedicineAndTheNewWallet)
{
    StartOnTheIsland();
    HoldAndSignIn(PomFruit, 3);
    OpenBook();
    const std::int64_t dd = ServerDd();
    sandbox.Inject(::recipe::Recipe::SetChecked, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    // Made from the list, not from the open card: opening the card sends SetChecked as well, and
    // the refusal would then strike before the making instead of after it.
    Tap(std::string(PotionCard) + "/makeButton");
    WaitForText("今すぐラディディヴィヴを生成しますか？");
    Tap("PomletConfirmLayer/okButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitForText("ラディディヴィヴの生成に\n成功しました");
    const auto scene = WaitFor<PotMainOperationScene>();
    EXPECT_EQ(scene->UserModel().Wallet().TotalVerera().Value(), dd - 100);
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Potion), 2);
    EXPECT_EQ(ServerStock(Potion), 2);
}

// GP changed into dd from the book's own header makes a recipe that the dd kept from being made one that can be made,
// as soon as the exchange closes.
TEST_F(RecipeJourney, DdExchangedFromTheBookLetsARecipeBeMade)
{
    StartOnTheIsland();
    // 50 dd is half of the potion's price of 100. With three fruits in hand, dd is the one thing
    // short. The wallet is set before HoldAndSignIn, whose restart brings it to the client.
    sandbox.EditPlayer([](Sandbox::Player player) {
        player.State<stored::Wallet>().set_free_dd(50);
        player.State<stored::Wallet>().set_paid_dd(0);
    });
    HoldAndSignIn(PomFruit, 3);
    OpenBook();
    const std::string card(PotionCard);
    EXPECT_TRUE(IsShown(card + "/makeDisableImage"));

    Tap("vereraTab/button");
    WaitFor("VereraConvertLayer/itemPrefab[0]");
    Tap("VereraConvertLayer/itemPrefab[0]/convertButton");
    Tap("PopupLayer/yesButton");
    // The exchange adds 100 to the 50, and 150 covers the price. The server's sum is awaited
    // before the layer is closed, so closing cannot overtake the exchange.
    RunUntil([&] { return ServerDd() == 150; }, "the exchange");
    Tap("VereraConvertLayer/closeButton");
    WaitForGone("VereraConvertLayer");
    WaitForGone(card + "/makeDisableImage");
    Screenshot("can make");
}

// The book's unloading takes its screens with it, and a connecting indicator that one of its calls left standing.
TEST_F(RecipeJourney, UnloadingTheBookRemovesItsScreensAndItsConnectingIndicator)
{
    StartOnTheIsland();
    const auto scene = WaitFor<PotMainOperationScene>();
    // The test builds its own handler instead of tapping the footer, so that it can call Unload
    // directly. The operator is declared before the handler that refers to it and so outlives it.
    const Ref<ApplicationOperator> application = Scenes::FindAll<ApplicationManager>().front()->Operator();
    const auto book = Make<RecipeHandler>(*application, Callback<void(const std::string&)>{});
    book->Open({});
    WaitFor("RecipeListLayer/layout");
    ILayerHandler& layers = scene->LayerHandler();
    // Stands in for a call that left its indicator up. The check that follows makes sure it is
    // really there, or its absence after the unloading would prove nothing.
    Await(layers.AddLayerAsync<ConnectingLayer>(LayerType::Middle, SubLayerType::Connecting));
    ASSERT_TRUE(layers.Exists(LayerType::Middle, SubLayerType::Connecting));

    // Awaited to the end, because the layers are looked up immediately afterwards with no further
    // waiting.
    Await(book->Unload());
    EXPECT_FALSE(layers.Exists(LayerType::Middle, SubLayerType::RecipeListLayer));
    EXPECT_FALSE(layers.Exists(LayerType::Middle, SubLayerType::Connecting));
}

} // namespace Verant::Pomlet
