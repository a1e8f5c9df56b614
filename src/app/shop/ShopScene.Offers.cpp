/*
 * Holds the shop's side offers: the New Year card, the theme's freebie, the chat, wishes, the way
 * to the recipe scene and the overlays of the gacha tutorial. Most of them add a layer, wait for
 * it and then fill it in. The tutorial methods work on layers held weakly in members, because the
 * news, the balloon and the footer open and close independently of one another.
 */
#include "app/shop/ShopScene.h"
#include "app/gacha/GachaAgainLayer.h"
#include "app/tutorial/TutorialDefine.h"
#include "app/tutorial/overlays/TutorialArrow.h"
#include "app/tutorial/overlays/TutorialToast.h"

#include "app/chatbot/ChatBotLayer.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/gacha/ShopFreebieLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/shop/IShopSelector.h"
#include "app/shop/top/ShopNewsLayer.h"
#include "app/shopmodel/ShopModel.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/async/Wait.h"

#include "enum/giftcampaign_enum.pb.h"
#include "gacha/gacha.pb.h"
#include "giftcampaign/giftcampaign.client.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

// Wait in seconds between the first check for the card and the second.
constexpr double NewYearCardDelaySeconds = 0.25;
/// The tutorial's last arrow stands this far above the close button it points at.
constexpr Vec2 TutorialCloseArrowOffset{0, 48};

} // namespace

// The checks short-circuit, so newYearDefine is tested before it is used. A missing save entry
// reads as false, meaning the card has not been shown.
bool ShopScene::MayShowNewYearCard() const
{
    return !UserModel().Account().RunawayMyPomletInfo() && !model->IsTutorial() && newYearDefine &&
           newYearDefine->IsNewYear() && !LocalData().GetValue<bool>(LocalSaveKey::NewYear2024CardPopup, false);
}

void ShopScene::OpenCheckNewYearCardPopup()
{
    if (!MayShowNewYearCard())
        return;
    OpenNewYearCardPopupSoon().Forget();
}

Task<> ShopScene::OpenNewYearCardPopupSoon()
{
    // Bound to the scene: a shop left within the wait shows no card.
    co_await Delay(NewYearCardDelaySeconds, Lifetime());
    co_await OpenNewYearCardPopup();
}

Task<> ShopScene::OpenNewYearCardPopup()
{
    // Asked again because the conditions may have changed during the delay, for instance when
    // another call has shown the card in the meantime.
    if (!MayShowNewYearCard())
        co_return;
    const auto card =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::NewYearWebViewPopup);
    co_await card->Setup(ExternalUrlPage::NewYearCardPopup, false, {}, {});
    // Saved only once Setup has completed: if opening the card throws, the flag stays unset and
    // the card can be offered again.
    LocalData().SetValue(LocalSaveKey::NewYear2024CardPopup, true);
}

// Claims the visit reward for the theme now open. The theme id travels as decimal text, so theme
// 120 is sent as "120".
Task<> ShopScene::OnReceiveFreebie()
{
    ::giftcampaign::ReceiveDeedRewardRequest request;
    request.set_deed_type(::giftcampaign_enum::GACHA_THEME_VISIT);
    request.set_condition1(std::to_string(model->Gacha().CurrentThemeId()));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) {
            return ::giftcampaign::GiftCampaignClient(invoker).ReceiveDeedReward(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // On an error no popup opens and the model's update minute is left as it is.
    if (result.Error)
        co_return;
    const auto popup = co_await LayerHandler().AddLayerAsync<ShopFreebieResultLayer>(
        LayerType::Front, SubLayerType::ShopFreebieResultLayer);
    // The detail may be null here; the message is then built with an empty name instead of
    // failing.
    const Ref<const ::gacha::ThemeDetailReply>& detail = model->Gacha().CurrentDetail();
    co_await popup->Setup(
        Localize("サンプル品をプレゼントボックスへ\n贈りました。\nどうぞ「{0}」\nをお楽しみください。",
                 detail ? detail->name() : std::string()),
        ShopFreebieLayoutData(*result.Result, Master().Item()));
    model->ResetLastUpdateMinute();
}

void ShopScene::OpenChatBot()
{
    OpenChatBotAsync().Forget();
}

Task<> ShopScene::OpenChatBotAsync()
{
    // Held weakly so that this task does not keep a closed chat alive across the two loads; the
    // lock below then tells whether it is still there.
    const Weak<ChatBotLayer> chat =
        co_await LayerHandler().AddLayerAsync<ChatBotLayer>(LayerType::Middle, SubLayerType::ChatBotLayer);
    // A list that could not be read counts as empty; the chat goes on without it.
    const auto themes = co_await model->Gacha().LoadThemeInfoList();
    const auto counts = co_await model->Gacha().LoadTenjouCountInfo();
    // The player may have closed the chat meanwhile.
    if (const Ref<ChatBotLayer> open = chat.Lock())
        open->Setup(UserModel().Account().HomName().Value(), &SoundHandler(),
                    counts.value_or(std::vector<::gacha::TenjouCountInfo>{}),
                    themes.value_or(std::vector<::gacha::ThemeInfo>{}));
}

Task<> ShopScene::StartGachaTutorial()
{
    if (!model->IsTutorial())
        co_return;
    const Ref<Tutorial::TutorialToast> toast =
        co_await LayerHandler().AddLayerAsync<Tutorial::TutorialToast>(LayerType::Front, SubLayerType::TutorialToast);
    toast->Setup({}, {Tutorial::Define::Translated(Tutorial::TutorialMessageType::Gacha1)},
                 Tutorial::TutorialToast::Texts::Translated);
    // Stored before the placing call below, which reads the balloon from this member and would
    // otherwise find none.
    newsBalloon = toast;
    StandTutorialBalloonBelowNews();
}

// Needs both the balloon and the news, and returns without effect while either is missing. That
// lets the two be opened in either order, with each side calling this when it is ready.
void ShopScene::StandTutorialBalloonBelowNews()
{
    // Below the news, the balloon leaves the shop's title, the news's heading and the banner that the arrow points
    // into in sight.
    const Ref<Tutorial::TutorialToast> toast = newsBalloon.Lock();
    const Ref<ShopNewsLayer> news = shopNewsLayer.Lock();
    if (toast && news)
        toast->StandBelow(news->ContentsTopBottomFromTop());
}

Task<> ShopScene::EndGachaTutorial()
{
    // The footer is looked up when the callback runs, not when it is made, so a footer closed by
    // then simply gets no arrow.
    const Callback<> pointAtClose{
        this, [this] {
            if (const Ref<GachaAgainLayer> footer = gachaAgainLayer.Lock())
                PointTutorialArrow(Vec2(footer->CloseButtonPosition()), TutorialCloseArrowOffset).Forget();
        }};
    // The receipt dims behind the lesson's last words.
    Tutorial::OpenTutorialMessage(LayerHandler(), pointAtClose,
                                  {Tutorial::Define::Translated(Tutorial::TutorialMessageType::Gacha3)},
                                  Tutorial::Backdrop::Dimmed);
    // Nothing is awaited here; this statement is what makes the function a coroutine, so it
    // returns a finished task while the message stays open.
    co_return;
}

Task<> ShopScene::OnToggleItemWish(std::string itemId, bool wished)
{
    bool failed = false;
    // The failure callback writes to a local in this task's frame, which lives on while the call
    // is awaited. If it fires, neither toast is shown.
    co_await UserModel().Operator().CheckWishListAsync(itemId, wished, {this, [&failed](auto&&...) { failed = true; }});
    if (!failed)
        LayerHandler().AddExclusiveToast(ToastType::None,
                                         wished ? Localize("ウィッシュリストに追加されました")
                                                : Localize("ウィッシュリストから削除しました"),
                                         ToastTag::WishList);
}

void ShopScene::OpenItemDetail(const std::string& itemId)
{
    Service().ItemDetail().Open(itemId, true, ItemLockStatus::Hide);
}

// Uses the catalog id last stored by OnSelectCatalog and sets the scheme before the load, in the
// same order as OnScheme.
void ShopScene::OpenRecipe()
{
    SetSchemeParameter(ShopLinks::RecipeScheme(bourseId));
    SceneHandler().LoadScene(SceneType::Pot);
}

// The old arrow's removal is awaited before the new one is added, so that one call does not leave
// two arrows on the layer. With TutorialCloseArrowOffset the arrow is set up 48 units off the
// given position.
Task<> ShopScene::PointTutorialArrow(Vec2 position, Vec2 offset)
{
    // The tutorial's one arrow moves to its next spot.
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::TutorialArrow});
    const auto arrow =
        co_await LayerHandler().AddLayerAsync<Tutorial::TutorialArrow>(LayerType::Middle, SubLayerType::TutorialArrow);
    arrow->SetupRectTransformPosition(position, offset);
}

} // namespace Verant::Pomlet
