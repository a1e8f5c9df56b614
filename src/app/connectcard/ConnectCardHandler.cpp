/*
 * Drives the use of a connect card as a chain of coroutines, in which each step opens a layer and
 * hands it callbacks that start the next step. The path runs from the call layer to the theme
 * picker, the item picker, the confirmation and the server request; a refusal or a wish to
 * reselect leads back to freshly loaded themes. The steps share the gift key, theme id, gacha id
 * and item id, which are filled along the way and sent together at the end. Layers are held weakly
 * and locked at each use, because they may close while a request is under way.
 */
#include "app/connectcard/ConnectCardHandler.h"

#include "app/connectcard/ConnectCardSelectCategoryLayer.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/gacha/guarantee/GuaranteeConfirmLayer.h"
#include "app/gacha/guarantee/GuaranteeGachaLayer.h"
#include "app/gacha/guarantee/GuaranteeSelectLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/shopmodel/ShopModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "connectcard/connectcard.client.h"
#include "engine/async/Wait.h"
#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

namespace {

/// How far the music and the surroundings fall while zezジャ is on the line.
constexpr float CallVolumeCeiling = 0.3f;
/// How long the theme picker stands before zezジャ speaks, and how long a refusal stays up.
constexpr int ChatDelayMilliseconds = 500;
constexpr int RefusalMilliseconds = 3000;

} // namespace

// Only the gacha part of the shop model is used here: it loads a theme's detail and keeps it for
// the item picker.
ConnectCardHandler::ConnectCardHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler)
    : AbstractHandler(appHandlers),
      soundHandler(soundHandler),
      model(Make<ShopModel>(appHandlers, Shop::MainCategory::DuroGacha,
                            Callback<>{this, [this] { SceneHandler().LoadScene(SceneType::Pot); }}))
{}

void ConnectCardHandler::OpenConnectCardLayer(std::string key, std::string homName, Callback<> reload)
{
    // One call runs at a time: a second request is dropped while the first is open, and so is a
    // card without a key.
    if (isOpen || key.empty())
        return;
    isOpen = true;
    // A call that an earlier one cut off starts afresh.
    unLoaded = false;
    // OnFinish and Unload both end the dip by resetting this pointer. Resetting an empty pointer
    // does nothing, so the two may run one after the other.
    volumeDip = std::make_unique<VolumeDip>(soundHandler, CallVolumeCeiling);
    giftKey = std::move(key);
    reloadGiftbox = std::move(reload);
    OpenConnectCardLayerAsync(std::move(homName)).Forget();
}

// The name is taken by value because the caller does not wait: a reference would dangle after the
// first suspension.
Task<> ConnectCardHandler::OpenConnectCardLayerAsync(std::string homName)
{
    const auto call = co_await LayerHandler().AddLayerAsync<GuaranteeGachaLayer>(LayerType::Middle,
                                                                                 SubLayerType::GuaranteeGachaLayer);
    guaranteeGachaLayer = call;
    // The call layer decides when each of these steps starts. They run detached, so nothing here
    // waits for their end.
    call->Setup(homName, {this, [this] { OnHangup().Forget(); }},
                {this, [this](ChatStatus status) { OpenSelectThemeLayer(status).Forget(); }},
                {this, [this] { OpenCommentLayer().Forget(); }}, &soundHandler);
}

// Replaces the list only after a good reply; on failure the previous themes stay in it. False
// covers both an error and an unload, which the caller tells apart by unLoaded.
Task<bool> ConnectCardHandler::LoadCandidateThemes()
{
    ::connectcard::GetCandidateGachaThemeListRequest request;
    request.set_gift_key(giftKey);
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::connectcard::ConnectCardClient(invoker).GetCandidateGachaThemeList(request);
    });
    if (result.Error || unLoaded)
        co_return false;
    connectCardThemeList.clear();
    for (const ::connectcard::GachaThemeSummary& summary : result.Result->candidate_theme_list())
        connectCardThemeList.emplace_back(summary);
    co_return true;
}

Task<> ConnectCardHandler::OpenSelectThemeLayer(ChatStatus status)
{
    // Without themes there is nothing to choose, so the whole call ends. The gift box is reloaded
    // only after a failed request, not when an unload stopped the step.
    if (!co_await LoadCandidateThemes()) {
        const bool wasUnloaded = unLoaded;
        OnFinish();
        if (!wasUnloaded && reloadGiftbox)
            reloadGiftbox();
        co_return;
    }
    const auto picker = co_await LayerHandler().AddLayerAsync<ConnectCardSelectThemeLayer>(
        LayerType::Middle, SubLayerType::ConnectCardSelectThemeLayer);
    connectCardSelectThemeLayer = picker;
    // The picker hands back the status it was set up with, so the item step knows whether the
    // player came here to choose again.
    picker->Setup(status, connectCardThemeList, {this, [this](int id) { OnSelectThemeItem(id); }},
                  {this, [this](ChatStatus next) { OpenItemSelectLayer(next).Forget(); }});
    // This delay is tied to the picker, while the one in ShowRefusal is tied to the handler.
    co_await DelayMilliseconds(ChatDelayMilliseconds, picker->Lifetime());
    picker->PlayChat(status);
}

void ConnectCardHandler::OnSelectThemeItem(int id)
{
    // The id is kept even when the picker has gone, as both the detail request and the final
    // request read it from here.
    themeId = id;
    if (const Ref<ConnectCardSelectThemeLayer> picker = connectCardSelectThemeLayer.Lock())
        picker->UpdateSelect(id);
}

// Lines of the later steps also appear in the theme picker's balloon, so that layer has to stay
// open beneath the item picker. Without it the line is dropped.
void ConnectCardHandler::PlayChat(ChatStatus status)
{
    if (const Ref<ConnectCardSelectThemeLayer> picker = connectCardSelectThemeLayer.Lock())
        picker->PlayChat(status);
}

// Loads the detail of the chosen theme before opening the picker, so that the tabs and their
// rewards are there when it is set up.
Task<> ConnectCardHandler::OpenItemSelectLayer(ChatStatus status)
{
    co_await model->Gacha().LoadDetailAsync(themeId, false);
    if (unLoaded) {
        OnFinish();
        co_return;
    }
    const Ref<const ::gacha::ThemeDetailReply> detail = model->Gacha().CurrentDetail();
    if (!detail) {
        // The theme's items could not be read: the player stays with the themes, told to choose again.
        PlayChat(ChatStatus::Error);
        co_return;
    }
    const auto picker = co_await LayerHandler().AddLayerAsync<ConnectCardSelectCategoryLayer>(
        LayerType::Middle, SubLayerType::ConnectCardSelectCategoryLayer);
    connectCardSelectCategoryLayer = picker;
    // The picker copies its tabs from this detail but fetches rewards through GetDisplayItems,
    // which reads the model's current detail again. Both must concern the same theme while the
    // picker is open.
    picker->Setup(*detail, {this, [this](GuaranteeSelectItemListLayout& list) { UpdateTab(list); }},
                  {this, [this](int index, const std::string& itemId) { OnSelectItem(index, itemId); }},
                  {this, [this] { OpenConfirmSelectedItemLayer().Forget(); }},
                  {this, [this] { ReOpenTheme().Forget(); }}, {this, [this](int id) { return GetDisplayItems(id); }});
    // Reselect is carried over, and every other status becomes Select. After a refusal, for
    // instance, the themes open with Error, and choosing one plays the Select line here.
    PlayChat(status == ChatStatus::Reselect ? ChatStatus::Reselect : ChatStatus::Select);
}

void ConnectCardHandler::UpdateTab(GuaranteeSelectItemListLayout& list)
{
    // A newly filled list knows nothing of the earlier choice, so the chosen item is marked again
    // after each change of tab.
    list.UpdateSelect(selectedItemId);
}

void ConnectCardHandler::OnSelectItem(int, const std::string& itemId)
{
    const Ref<ConnectCardSelectCategoryLayer> picker = connectCardSelectCategoryLayer.Lock();
    if (!picker)
        return;
    // The gacha is noted at the tap, not at the confirmation. If an item is tapped under gacha 11
    // and the player then looks at the tab of gacha 12, the request still names 11, which the item
    // belongs to.
    gachaId = picker->CurrentGachaId();
    selectedItemId = itemId;
    picker->UpdateSelect(itemId);
    PlayChat(ChatStatus::Confirm);
}

// Keeps the rewards apart and numbers the items within each from 0. A gacha with rewards of three
// and one items gives two lists, with places 0, 1, 2 and 0. An unknown id or a missing detail
// gives an empty result.
DisplayParamList ConnectCardHandler::GetDisplayItems(int id) const
{
    DisplayParamList items;
    const Ref<const ::gacha::ThemeDetailReply> detail = model->Gacha().CurrentDetail();
    if (!detail)
        return items;
    for (const ::gacha::DetailInfo& gacha : detail->detail_info_list()) {
        if (gacha.gacha_id() != id)
            continue;
        for (const ::gacha::GachaReward& reward : gacha.item_list()) {
            std::vector<DisplayParam>& rewardItems = items.emplace_back();
            for (int place = 0; place < reward.item_list_size(); ++place)
                rewardItems.push_back(
                    DisplayParam::FromItem(Master().Item(), UserModel(), reward.item_list(place).item_id(), place));
        }
        break;
    }
    return items;
}

Task<> ConnectCardHandler::OpenConfirmSelectedItemLayer()
{
    if (selectedItemId.empty())
        co_return;
    // Accepting sends the request; the other callback only plays the Reselect line and leaves the
    // pickers and the choice as they are.
    const Ref<GuaranteeConfirmLayer> popup =
        co_await Service().ItemDetail().OpenForConnectCard(selectedItemId, {this, [this] { OnDecideItem().Forget(); }},
                                                           {this, [this] { PlayChat(ChatStatus::Reselect); }});
    connectCardConfirmLayer = popup;
    if (popup)
        PlayChat(ChatStatus::FinalConfirm);
}

// Closes the chosen layers without waiting for them: nothing is awaited inside. The confirmation
// is closed through the service that opened it, the pickers through their weak references.
Task<> ConnectCardHandler::CloseLayers(bool themePicker, bool itemPicker, bool confirmation)
{
    if (themePicker)
        if (const Ref<ConnectCardSelectThemeLayer> picker = connectCardSelectThemeLayer.Lock())
            picker->Close();
    if (itemPicker)
        if (const Ref<ConnectCardSelectCategoryLayer> picker = connectCardSelectCategoryLayer.Lock())
            picker->Close();
    if (confirmation)
        Service().ItemDetail().Close();
    co_return;
}

// The old theme picker is closed first, because OpenSelectThemeLayer adds a new one and points the
// weak reference at it.
Task<> ConnectCardHandler::ReOpenTheme()
{
    co_await CloseLayers(true, true, true);
    co_await OpenSelectThemeLayer(ChatStatus::Reselect);
}

// Sends the choice and sorts the reply four ways: a failed request ends the call, a reply without
// a header means success, a header with a message is a refusal, and a header without one changes
// nothing.
Task<> ConnectCardHandler::OnDecideItem()
{
    ::connectcard::UseConnectCardRequest request;
    request.set_gift_key(giftKey);
    request.set_gacha_theme_id(themeId);
    request.set_gacha_mst_id(gachaId);
    request.set_item_id(selectedItemId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::connectcard::ConnectCardClient(invoker).UseConnectCard(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    if (result.Error || !result.Result) {
        // The call is cut off: whatever became of the card, the box shows it.
        if (reloadGiftbox)
            reloadGiftbox();
        // Unload also sets unLoaded, which stops steps still waiting at their next check. The next
        // OpenConnectCardLayer clears it.
        co_await Unload();
        co_return;
    }
    if (unLoaded)
        co_return;
    // On success only the pickers and the confirmation go. The call layer stays for its closing
    // chat, from which a comment or the hang-up can follow.
    if (!result.Result->has_response_header()) {
        co_await CloseLayers(true, true, true);
        if (const Ref<GuaranteeGachaLayer> call = guaranteeGachaLayer.Lock())
            call->StartClosingChat();
        co_return;
    }
    // A header without words neither gives nor refuses: the confirmation stays, and its OK asks again.
    if (result.Result->response_header().err_msg().empty())
        co_return;
    co_await ShowRefusal(result.Result->response_header().err_msg());
}

Task<> ConnectCardHandler::ShowRefusal(std::string message)
{
    // The buttons are switched off first, so that the refused choice is not sent again while the
    // popup closes.
    if (const Ref<GuaranteeConfirmLayer> popup = connectCardConfirmLayer.Lock())
        popup->SetButtons(false);
    // The confirmation goes with the item picker, so that zezジャ's answer is seen.
    co_await CloseLayers(false, true, true);
    // The server's words are its own, shown as they came.
    if (const Ref<ConnectCardSelectThemeLayer> picker = connectCardSelectThemeLayer.Lock())
        picker->PlayChat(message);
    co_await DelayMilliseconds(RefusalMilliseconds, Lifetime());
    if (unLoaded)
        co_return;
    // The theme picker carries the balloon with the refusal, so it is closed only after the pause.
    co_await CloseLayers(true, false, false);
    co_await OpenSelectThemeLayer(ChatStatus::Error);
}

Task<> ConnectCardHandler::OpenCommentLayer()
{
    const auto input = co_await LayerHandler().AddLayerAsync<GuaranteeCommentLayer>(
        LayerType::Middle, SubLayerType::GuaranteeCommentLayer);
    connectCardCommentLayer = input;
    input->Setup({this, [this](const std::string& comment) { OnReactionComment(comment).Forget(); }});
}

// Sends the player's words under the same gift key. If that fails, a new input layer opens and the
// player can try again; on success the call layer reacts to the comment.
Task<> ConnectCardHandler::OnReactionComment(std::string comment)
{
    ::connectcard::AppendAdditionalResponseRequest request;
    request.set_gift_key(giftKey);
    request.set_user_response_text(comment);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) {
            return ::connectcard::ConnectCardClient(invoker).AppendAdditionalResponse(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    if (unLoaded)
        co_return;
    if (result.Error) {
        co_await OpenCommentLayer();
        co_return;
    }
    if (const Ref<GuaranteeGachaLayer> call = guaranteeGachaLayer.Lock())
        call->OnClosingReaction(-1, comment);
}

// The box is reloaded at once, but the call counts as open, with the music lowered, until the
// notice calls back into OnFinish.
Task<> ConnectCardHandler::OnHangup()
{
    if (reloadGiftbox)
        reloadGiftbox();
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupNotifyOnly(Localize("zezジャからのプレゼントは\nプレゼントボックスでご確認頂けます"),
                           {this, [this] { OnFinish(); }}, true);
}

// Ends the call from inside. It closes only the call layer and leaves unLoaded alone, unlike
// Unload, which removes all five layers.
void ConnectCardHandler::OnFinish()
{
    isOpen = false;
    volumeDip.reset();
    if (const Ref<GuaranteeGachaLayer> call = guaranteeGachaLayer.Lock())
        call->Close();
}

Task<> ConnectCardHandler::Unload()
{
    // The flags are set before the wait, so a step that resumes during the removal already sees
    // them.
    unLoaded = true;
    isOpen = false;
    volumeDip.reset();
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Middle, {SubLayerType::GuaranteeGachaLayer, SubLayerType::ConnectCardSelectThemeLayer,
                            SubLayerType::ConnectCardSelectCategoryLayer, SubLayerType::GuaranteeConfirmLayer,
                            SubLayerType::GuaranteeCommentLayer});
}

} // namespace Verant::Pomlet
