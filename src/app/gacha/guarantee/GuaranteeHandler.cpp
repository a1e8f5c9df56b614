/*
 * Carries a guaranteed-item pick from the character's call to its end, for a gacha or a lucky bag,
 * and makes the server requests on the way. Opening a flow lowers the volume, stores its ids and
 * puts up the call; the end of the opening chat brings up the item picker, whose confirmation
 * sends the pick. An accepted pick returns to the call for its closing chat, and the hang-up leads
 * to a last screen that opens the present box or finishes. The flows share most steps, and
 * shopType chooses the request where they differ, so it must be set before the call opens. Screens
 * are held through references that are locked at each use, so a step whose screen has gone skips
 * it.
 */
#include "app/gacha/guarantee/GuaranteeHandler.h"

#include "app/core/TemporaryData.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/gacha/guarantee/GuaranteeConfirmLayer.h"
#include "app/gacha/guarantee/GuaranteeGachaLayer.h"
#include "app/gacha/guarantee/GuaranteeSelectLayer.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/shopmodel/ShopModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/street/ParkStreetInfo.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/ScopeGuard.h"
#include "gacha/gacha.client.h"
#include "gacha/luckybag.client.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

/// The loudest that the music and the surroundings play while the character talks.
constexpr float CallVolumeCeiling = 0.3f;

} // namespace

GuaranteeHandler::GuaranteeHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, Ref<ShopModel> model)
    : AbstractHandler(appHandlers), soundHandler(&soundHandler), model(std::move(model))
{}

GuaranteeHandler::~GuaranteeHandler()
{
    // A scene gives the levels back in `Unload`; one that goes without it goes with the game, whose sound may be gone.
    if (dip)
        dip->Release();
}

// Makes one group per reward, in the order of the detail's item list. A null detail gives no
// groups, which lets the caller pass on a failed lookup unchecked.
DisplayParamList GuaranteeHandler::GachaCandidates(const ::gacha::DetailInfo* detail, const ItemMasterRepository& items,
                                                   const IUserModel& user)
{
    DisplayParamList groups;
    if (!detail)
        return groups;
    for (const auto& reward : detail->item_list())
        groups.push_back(DisplayItems::FromReward(items, user, reward, 0).items);
    return groups;
}

// Reads only the first of the ratio lists and lays its rows out by rarity, rarest first, whatever
// order the list has. With NORMAL rows a and b listed before SUPER_RARE row c, the groups come out
// as c, a, b. Rows of a rarity outside the three named are left out.
DisplayParamList GuaranteeHandler::LuckyBagCandidates(const Ratio& ratio, const ItemMasterRepository& items,
                                                      const IUserModel& user)
{
    DisplayParamList groups;
    if (ratio.RatioLists.empty())
        return groups;
    const auto& lists = ratio.RatioLists.front().ParamList;
    for (const auto rarity : {::item_enum::SUPER_RARE, ::item_enum::RARE, ::item_enum::NORMAL})
        for (const auto& [listRarity, rows] : lists) {
            if (listRarity != rarity)
                continue;
            for (const RatioParam& row : rows) {
                // Only a row's first master counts. A row with no master, or a null one, still
                // makes a group, with an empty item id, so groups and rows of these rarities stay
                // one to one.
                const std::string itemId = row.Master.empty() || !row.Master.front() ? "" : row.Master.front()->id();
                groups.push_back({DisplayParam::FromItem(items, user, itemId, 0)});
            }
        }
    return groups;
}

void GuaranteeHandler::Dip()
{
    // A flow opened over another keeps the levels from before the first.
    if (!dip)
        dip = std::make_unique<VolumeDip>(soundHandler->GetVolume(), CallVolumeCeiling);
}

// Destroying the dip is what gives the levels back, so calling this again without a new Dip does
// nothing. Several exits rely on that: one may restore the volume before loading a scene, and
// Unload then calls it once more.
void GuaranteeHandler::RestoreVolume()
{
    dip.reset();
}

void GuaranteeHandler::OpenGuaranteeGachaLayer(int id, std::string gachaName, ::gacha_enum::GachaType gachaType,
                                               std::string homName, int eventUsedCount, std::string lastItemName,
                                               Callback<void(int)> finish)
{
    Dip();
    // OpenCall and the later requests read these from the members, so they are stored before the
    // call is opened.
    gachaId = id;
    onFinish = std::move(finish);
    shopType = GuaranteeDefine::GachaType::Gacha;
    OpenCall(std::move(gachaName), std::move(homName), gachaType, eventUsedCount, std::move(lastItemName), {}).Forget();
}

void GuaranteeHandler::OpenGuaranteeGachaLayer(std::string themeName, std::string id, std::string homName,
                                               Callback<void(int)> finish, Ratio ratio)
{
    Dip();
    onFinish = std::move(finish);
    // The lucky bag is known to its requests by this string id, where the gacha uses its number.
    shopId = std::move(id);
    shopType = GuaranteeDefine::GachaType::LuckyBag;
    OpenCall(std::move(themeName), std::move(homName), {}, 0, "", std::move(ratio)).Forget();
}

// The arguments are taken by value because the coroutine is not awaited by its callers and still
// needs them after the layer has loaded.
Task<> GuaranteeHandler::OpenCall(std::string name, std::string homName, ::gacha_enum::GachaType gachaType,
                                  int eventUsedCount, std::string lastItemName, Ratio ratio)
{
    // A pick left from an earlier flow would otherwise pass the empty check in
    // OpenGuaranteeConfirmLayer and could be confirmed before the player has chosen anything.
    selectedItemId.clear();
    sending = false;
    const auto call = co_await LayerHandler().AddLayerAsync<GuaranteeGachaLayer>(LayerType::Middle,
                                                                                 SubLayerType::GuaranteeGachaLayer);
    guaranteeGachaLayer = call;
    const Callback<> hangup{this, [this] { OnHangup().Forget(); }};
    const Callback<> keyboard{this, [this] { OpenGuaranteedCommentLayer().Forget(); }};
    if (shopType == GuaranteeDefine::GachaType::Gacha) {
        call->Setup(gachaId, name, gachaType, homName, eventUsedCount, lastItemName, hangup,
                    {this, [this](int id) { OpenGuaranteedSelectLayer(id).Forget(); }}, keyboard, soundHandler);
        co_return;
    }
    call->SetupForLuckyBag(name, homName, hangup, keyboard, soundHandler,
                           {this, [this](const Ratio& odds) { OpenGuaranteedSelectLayer(odds).Forget(); }},
                           std::move(ratio));
}

// The volume comes back before the wait, so the levels do not depend on how long the layers take
// to go.
Task<> GuaranteeHandler::Unload()
{
    RestoreVolume();
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Middle, {SubLayerType::GuaranteeGachaLayer, SubLayerType::GuaranteeSelectLayer,
                            SubLayerType::GuaranteeCommentLayer, SubLayerType::GuaranteeCompleteLayer});
}

// Finds the detail by gacha id in the theme the shop model currently shows. If there is no model,
// theme or match, the picker still opens, with a default detail and no items.
Task<> GuaranteeHandler::OpenGuaranteedSelectLayer(int id)
{
    const ::gacha::DetailInfo* detail = nullptr;
    if (const auto& theme = model ? model->Gacha().CurrentDetail() : nullptr)
        for (const auto& info : theme->detail_info_list())
            if (info.gacha_id() == id) {
                detail = &info;
                break;
            }
    // The detail points into data that the shop model holds. Copying it and building the groups
    // before the co_await means nothing reads that pointer after the wait, when the model may have
    // moved on.
    const ::gacha::DetailInfo shown = detail ? *detail : ::gacha::DetailInfo();
    const DisplayParamList groups = GachaCandidates(detail, Master().Item(), UserModel());
    const auto picker = co_await LayerHandler().AddLayerAsync<GuaranteeSelectLayer>(LayerType::Middle,
                                                                                    SubLayerType::GuaranteeSelectLayer);
    guaranteeSelectLayer = picker;
    picker->Setup(shown, {this, [this](int, const std::string& itemId) { OnSelectGuaranteedItem(itemId); }},
                  {this, [this] { OpenGuaranteeConfirmLayer().Forget(); }});
    picker->SetupItems(groups);
}

// The ratio already holds what the lucky bag's picker needs, so there is no lookup in the shop
// model and no detail to hand over.
Task<> GuaranteeHandler::OpenGuaranteedSelectLayer(Ratio ratio)
{
    const DisplayParamList groups = LuckyBagCandidates(ratio, Master().Item(), UserModel());
    const auto picker = co_await LayerHandler().AddLayerAsync<GuaranteeSelectLayer>(LayerType::Middle,
                                                                                    SubLayerType::GuaranteeSelectLayer);
    guaranteeSelectLayer = picker;
    picker->Setup({this, [this](int, const std::string& itemId) { OnSelectGuaranteedItem(itemId); }},
                  {this, [this] { OpenGuaranteeConfirmLayer().Forget(); }});
    picker->SetupItems(groups);
}

// Each tap replaces the pick, so the last item tapped is the one confirmed and sent. The id is
// stored here because the requests read it from this handler, not from the picker.
void GuaranteeHandler::OnSelectGuaranteedItem(const std::string& itemId)
{
    selectedItemId = itemId;
    if (const Ref<GuaranteeSelectLayer> picker = guaranteeSelectLayer.Lock()) {
        picker->UpdateSelect(itemId);
        picker->PlaySelectChat();
    }
}

Task<> GuaranteeHandler::OpenGuaranteeConfirmLayer()
{
    if (selectedItemId.empty())
        co_return;
    // The confirmation screen is the same for both flows; only the request behind its OK differs.
    Callback<> onOk = shopType == GuaranteeDefine::GachaType::Gacha
                          ? Callback<>{this, [this] { OnSelectFinish().Forget(); }}
                          : Callback<>{this, [this] { OnSelectFinishLuckyBag().Forget(); }};
    const auto confirm = co_await Service().ItemDetail().OpenForGuarantee(
        selectedItemId, std::move(onOk), {this, [this] { ReturnSelectGuaranteedItem(); }});
    // The item's detail could not be had: the picker, which has no other way out, takes taps again.
    if (!confirm)
        ReturnSelectGuaranteedItem();
}

// Serves both a cancelled confirmation and one that could not open. In either case the picker must
// take taps again, and the pick made so far is kept.
void GuaranteeHandler::ReturnSelectGuaranteedItem()
{
    if (const Ref<GuaranteeSelectLayer> picker = guaranteeSelectLayer.Lock()) {
        picker->BlockTap(false);
        picker->PlayReturnChat();
    }
}

Task<> GuaranteeHandler::OnSelectFinish()
{
    // A second OK while the request is under way ends here, so one pick is not sent twice at once.
    // The check has to come before the Hold: a Hold made first would lower the flag on this early
    // return while the first request was still running.
    if (sending)
        co_return;
    Hold busy({this, [this] { sending = false; }});
    sending = true;
    ::gacha::PickItemStampGachaRequest request;
    request.set_item_id(selectedItemId);
    request.set_gacha_id(gachaId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).PickItemStampGacha(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    // Lowered as soon as the answer is in, before it is handled, so that a refused pick can be
    // sent again.
    busy.Release();
    if (!result.Error) {
        OnPicked();
        co_return;
    }
    // The pick is not there to make (it was made in another window, or the draws fall short): the error says how many
    // are left, and the call ends, since the picker has no other way out.
    if (result.Error->StatusMessage() == "StampGachaNotAvailable") {
        // The picker and the item's detail close first, then OnFinish closes the call beneath them
        // and tells the opener. For other errors this method closes nothing and selectedItemId is
        // kept.
        if (const Ref<GuaranteeSelectLayer> picker = guaranteeSelectLayer.Lock())
            picker->Close();
        Service().ItemDetail().Close();
        OnFinish();
    }
}

// Follows OnSelectFinish, with the same guard against a double send, but names the shop by shopId.
// The network's own error notice is turned off here, and a closed shop is reported through the
// popup below.
Task<> GuaranteeHandler::OnSelectFinishLuckyBag()
{
    if (sending)
        co_return;
    Hold busy({this, [this] { sending = false; }});
    sending = true;
    ::luckybag::SelectTenjouItemRequest request;
    request.set_item_id(selectedItemId);
    request.set_shop_id(shopId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::luckybag::LuckyBagClient(invoker).SelectTenjouItem(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    busy.Release();
    if (!result.Error) {
        OnPicked();
        co_return;
    }
    if (result.Error->StatusMessage() == "LuckyBagShopClosed")
        co_await OpenExpiredLuckyBagPopup(result.Error->Message());
}

// Common end of both requests once the server has accepted the pick. The call has stayed open
// under the picker, so closing the screens above it uncovers it for the closing chat.
void GuaranteeHandler::OnPicked()
{
    if (const Ref<GuaranteeSelectLayer> picker = guaranteeSelectLayer.Lock())
        picker->Close();
    Service().ItemDetail().Close();
    if (const Ref<GuaranteeGachaLayer> call = guaranteeGachaLayer.Lock())
        call->StartClosingChat();
}

Task<> GuaranteeHandler::OpenExpiredLuckyBagPopup(std::string message)
{
    // Looked up before the popup opens and captured by value, so the way back is settled even if
    // the temporary data changes while the player reads. A record needs both ids: a gate with an
    // empty area counts as no record and leads home.
    auto record = TemporaryData().Find<Park::LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo);
    if (record && (record->gateId.empty() || record->areaId.empty()))
        record.reset();
    const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(message,
                           {this,
                            [this, record] {
                                RestoreVolume();
                                // Without the street the shop stood in, the player goes home.
                                if (!record) {
                                    SceneHandler().LoadScene(SceneType::Pot);
                                    return;
                                }
                                SceneHandler().LoadScene(
                                    SceneType::Park, {{"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct},
                                                      {"NextGateId", record->gateId},
                                                      {"NextAreaId", record->areaId}});
                            }},
                           false);
}

Task<> GuaranteeHandler::OpenGuaranteedCommentLayer()
{
    const auto comment = co_await LayerHandler().AddLayerAsync<GuaranteeCommentLayer>(
        LayerType::Middle, SubLayerType::GuaranteeCommentLayer);
    comment->Setup({this, [this](const std::string& text) { OnGuaranteeReactionComment(text).Forget(); }});
}

// Posts the typed comment for the current flow, and lets the call go on only once the server has
// taken it.
Task<> GuaranteeHandler::OnGuaranteeReactionComment(std::string comment)
{
    // The two replies are of different types and live only inside their branches. Copying the
    // error out lets one retry path serve both.
    std::optional<GrpcClientException> error;
    if (shopType == GuaranteeDefine::GachaType::Gacha) {
        ::gacha::PutStampGachaMessageRequest request;
        request.set_gacha_id(gachaId);
        request.set_message(comment);
        const auto result = co_await Network().AsyncUnaryCallTask(
            [request](CallInvoker& invoker) { return ::gacha::GachaClient(invoker).PutStampGachaMessage(request); },
            UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
        if (result.Error)
            error = *result.Error;
    } else {
        ::luckybag::PutTenjouMessageRequest request;
        request.set_shop_id(shopId);
        request.set_message(comment);
        const auto result = co_await Network().AsyncUnaryCallTask(
            [request](CallInvoker& invoker) { return ::luckybag::LuckyBagClient(invoker).PutTenjouMessage(request); },
            UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
        if (result.Error)
            error = *result.Error;
    }
    // The comment screen closed as it posted: a refused comment is written again.
    if (error) {
        // The reopened screen leads back to this method, so the player can go round as often as
        // the comment is refused. The call stays at its closing question meanwhile.
        co_await OpenGuaranteedCommentLayer();
        co_return;
    }
    // The index goes with the ready-made answers; for a typed comment the text is what counts, and
    // -1 points at none of them.
    if (const Ref<GuaranteeGachaLayer> call = guaranteeGachaLayer.Lock())
        call->OnClosingReaction(-1, comment);
}

// The last screen has two ways out: the present box, which leaves for another scene, or OnFinish,
// which closes the call and returns control to the opener.
Task<> GuaranteeHandler::OnHangup()
{
    const auto complete = co_await LayerHandler().AddLayerAsync<GuaranteeCompleteLayer>(
        LayerType::Middle, SubLayerType::GuaranteeCompleteLayer);
    complete->Setup({this, [this] { OpenPresentBox(); }}, {this, [this] { OnFinish(); }});
}

// Leaves by loading a scene, so onFinish is not called on this path. The parameter is made a
// std::string explicitly, so that it is not stored as a character pointer.
void GuaranteeHandler::OpenPresentBox()
{
    RestoreVolume();
    SceneHandler().LoadScene(SceneType::Pot, {{"scheme_parameter", std::string("giftbox")}});
}

// Reached from the last screen and from a pick that is no longer available. The opener is told
// last, when the volume is back and the call has been asked to close, so it may start something
// new at once.
void GuaranteeHandler::OnFinish()
{
    RestoreVolume();
    if (const Ref<GuaranteeGachaLayer> call = guaranteeGachaLayer.Lock())
        call->Close();
    if (onFinish)
        onFinish(gachaId);
}

} // namespace Verant::Pomlet
