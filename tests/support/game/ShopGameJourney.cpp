/*
 * Walks the gacha shop by tapping nodes by path, mostly waiting for a node of the next screen
 * before going on. Both ways in give back the `ShopScene` they waited for. `OpenMeadow` ends with
 * the lottery button in view, which is where `DrawOnceForGp` starts.
 */
#include "support/game/ShopGameJourney.h"

#include "app/home/PotMainOperationScene.h"
#include "app/shop/ShopScene.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/gacha.pb.h"

#include <string>

namespace Verant::Pomlet {

Ref<ShopScene> ShopGameJourney::EnterShop()
{
    Tap("shopToggle");
    Tap("itemShopButton");
    const Ref<ShopScene> shop = WaitFor<ShopScene>();
    WaitFor("ShopNewsLayer/newsCarousel");
    Advance(1);
    return shop;
}

Ref<ShopScene> ShopGameJourney::EnterShopByRevivalTicket()
{
    // The key goes into the player's record before the link is followed, and must stay the same
    // text as the link's `gift_key`.
    sandbox.EditPlayer(
        [](Sandbox::Player player) { player.State<stored::GachaRecord>().add_revival_gift_keys("gift-7"); });
    WaitFor<PotMainOperationScene>()->OnScheme("jump/Shop/gift_key=gift-7,item_id=9001-1-001");
    return WaitFor<ShopScene>();
}

void ShopGameJourney::OpenMeadow()
{
    TapText("はらっぱでピクニック！ふんわりコーデとおにわのかざり。");
    Tap("ShopFreebieLayer/receiveButton");
    WaitForText("サンプル品をプレゼントボックスへ");
    Tap("ShopFreebieResultLayer/okButton");
    // The draw button is looked for only once the sample's result has gone.
    WaitForGone("ShopFreebieResultLayer");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);
}

void ShopGameJourney::DrawOnceForGp()
{
    Tap("lotteryButton");
    WaitFor("ShopConfirmLayer/buttonArea");
    Tap("ShopConfirmLayer/confirmButton[1]");
    WaitFor("GachaAnimLayer/skipButton");
    Tap("skipButton");
    WaitFor("GachaAgainLayer/closeButton");
    Advance(1);
}

// With the name "pick" the pictures are, in order, pick-ringing, pick-chat, pick-picker,
// pick-confirm, pick-closing and pick-complete; the first four come from
// `ChooseTheGuaranteedPick`.
void ShopGameJourney::TakeTheGuaranteedPick(int cell, const std::string& comment, std::string_view name)
{
    const std::string prefix(name);
    // Returns with the confirmation's OK button already waited for, so the next tap needs no wait
    // of its own.
    ChooseTheGuaranteedPick(cell, name);
    Tap("GuaranteeConfirmLayer/okButton");
    WaitForGone("GuaranteeSelectLayer");
    WaitFor("GuaranteeGachaLayer/endReplyButton");
    Tap("GuaranteeGachaLayer/endReplyButton");
    WaitFor("GuaranteeGachaLayer/keybordButton");
    Tap("GuaranteeGachaLayer/keybordButton");
    Type("GuaranteeCommentLayer/inputDescription", comment);
    Tap("GuaranteeCommentLayer/postButton");
    WaitForText(comment);
    Screenshot(prefix + "-closing");
    WaitFor("GuaranteeGachaLayer/hangupButton");
    Tap("GuaranteeGachaLayer/hangupButton");
    WaitFor("GuaranteeCompleteLayer/closeButton");
    Screenshot(prefix + "-complete");
}

void ShopGameJourney::ChooseTheGuaranteedPick(int cell, std::string_view name)
{
    // A `string_view` cannot be joined to a literal with `+`, hence the copy.
    const std::string prefix(name);
    WaitFor("GuaranteeGachaLayer/answerButton");
    Screenshot(prefix + "-ringing");
    Tap("GuaranteeGachaLayer/answerButton");
    WaitFor("GuaranteeGachaLayer/reactionParent/reactionButton/button");
    Tap("GuaranteeGachaLayer/reactionParent/reactionButton/button");
    WaitFor("GuaranteeGachaLayer/toSelectItemButton");
    Screenshot(prefix + "-chat");
    Tap("GuaranteeGachaLayer/toSelectItemButton");
    WaitFor("GuaranteeSelectLayer/selectButton");
    Advance(1);
    // The index goes into the path as it is: 2 taps `cell[2]`.
    Tap("GuaranteeSelectLayer/layout/cell[" + std::to_string(cell) + "]/cellButton");
    Advance(3);
    Screenshot(prefix + "-picker");
    Tap("GuaranteeSelectLayer/selectButton");
    WaitFor("GuaranteeConfirmLayer/okButton");
    Screenshot(prefix + "-confirm");
}

} // namespace Verant::Pomlet
