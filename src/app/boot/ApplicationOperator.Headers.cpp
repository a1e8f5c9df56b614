/*
 * Acts on signals from outside the scenes: headers on server replies, push tokens and messages,
 * and the window gaining or losing focus. Reply headers mark quest notices as stale and may reload
 * notices in the background. Tokens are registered with the server and remembered in the local
 * preferences, while messages go to the board and trade handlers. Focus changes schedule or
 * withdraw the local notifications.
 */
#include "app/boot/ApplicationOperator.h"

#include "account/account.client.h"
#include "app/board/BbsHandler.h"
#include "app/core/IQuestNoticeService.h"
#include "app/core/UserPrefs.h"
#include "app/core/notifications/NotificationHandler.h"
#include "app/core/scene/SceneHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/ModelOperator.h"
#include "app/model/UserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/notices/IUserNotificationSettingModel.h"
#include "app/network/NetworkHandler.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/layer/LayerHandler.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// "true" in any case, with white space around it.
bool IsTrue(std::string_view value)
{
    return ToLower(Trim(value)) == "true";
}

} // namespace

void ApplicationOperator::RecvGrpcHeader(const RpcHeaders& headers)
{
    if (headers.empty())
        return;
    // The quest entries move to the front and the others keep their order, so notice, quest,
    // beginner quest becomes quest, notice, beginner quest. A failed notice reload ends the
    // reading, and by then the quest marks have been set.
    RpcHeaders ordered = headers;
    std::ranges::stable_partition(ordered, [](const auto& entry) { return entry.first == QuestKey; });
    HandleHeaders(std::move(ordered)).Forget();
}

// The reloads that a reply's headers ask for raise no connecting indicator: the reply's own flow goes on meanwhile, and
// a toast of its own asked for under the indicator would be dropped. A reload that fails ends the reading of that
// reply's headers; its error has been shown.
Task<> ApplicationOperator::HandleHeaders(RpcHeaders headers)
{
    // The headers are taken by value because the coroutine suspends inside this loop, after
    // RecvGrpcHeader has returned.
    for (const auto& [key, value] : headers) {
        if (!IsTrue(value))
            continue;
        // Outside the Pot scene the first condition is false, so nothing is loaded and the reading
        // goes on. In it, a failed load ends the coroutine.
        if (key == NoticeKey) {
            if (sceneHandler->CurrentScene() == SceneType::Pot &&
                !co_await userModel->Operator().LoadNoticeAsync(UseConnecting::No))
                co_return;
        } else if (key == QuestKey) {
            service->QuestNotice().SetDirty();
            service->QuestNotice().FollowReply();
        } else if (key == BeginenrQuestKey) {
            // Marked before the await, so the mark stands even if the notice load fails. Unlike
            // the notice header, this one loads in whichever scene is current.
            service->QuestNotice().SetBeginnerQuestDirty();
            service->QuestNotice().FollowReply();
            if (!co_await userModel->Operator().LoadNoticeAsync(UseConnecting::No))
                co_return;
        }
    }
}

// Reached with the token the handler already holds and with each one it reports later, so the same
// token may come repeatedly. The tracker is told each time; the server only when the token differs
// from the saved one.
void ApplicationOperator::UpdatePushToken(const std::string& token)
{
    if (token.empty())
        return;
    UserEventTracker::SetPushToken(token);
    const auto stored = localData->GetValue<std::string>(LocalSaveKey::PushToken);
    if (!stored.empty() && stored == token)
        return;

    ::account::PushTokenRequest request;
    request.set_push_token(token);
    // The token is saved only when the reply has come. After a failure, which is kept quiet here,
    // the saved value still differs and the next call registers again.
    disposables.Add(
        networkHandler
            ->AsyncUnaryCallObservable(
                [request](CallInvoker& invoker) { return ::account::AccountClient(invoker).RegistPushToken(request); },
                UseConnecting::No, NetworkErrorNotifyRule::OpenTiming)
            .Listen({this, [this, token](const auto&) { localData->SetValue(LocalSaveKey::PushToken, token); }},
                    {this, [](const std::exception_ptr&) {}}));
}

void ApplicationOperator::RecvPushMessage(const PushMessage& message)
{
    if (message.body.empty() || message.data.empty())
        return;
    if (message.data.contains("bbs_mentioned")) {
        BbsHandler::AddPush(message.body);
        // Shown at once over the replies that it may be about.
        if (layerHandler && layerHandler->Exists(LayerType::Middle, SubLayerType::BbsChildLayer))
            BbsHandler::CreatePush(*layerHandler);
    }
    // Not an else: a message that carries both keys is given to both handlers.
    if (message.data.contains("trade")) {
        TradeHandler::AddPush(message.body);
        // Shown at once over the trades that it may be about.
        if (layerHandler && layerHandler->Exists(LayerType::Middle, SubLayerType::GiftboxList))
            TradeHandler::CreatePush(*layerHandler);
    }
}

void ApplicationOperator::SetupNotificationOnFocus(bool focus)
{
    if (!notification)
        return;
    // Without authorization the handler is still told of the change, but nothing is scheduled or
    // withdrawn.
    if (!notification->Authorized()) {
        notification->ApplicationFocus(focus);
        return;
    }
    if (focus) {
        notification->ApplicationFocus(true);
        notification->CancelCare();
        notification->CancelGPSale();
        return;
    }

    // Withdrawn before a new one may be sent, so leaving again does not pile up notices and an
    // outdated recovery time is not kept.
    notification->CancelCare();
    const Ref<const HpInfoData> hp = userModel->Account().HpInfo().Value();
    // Needs the setting on, the power data loaded and the power below its maximum: 30 of 50
    // schedules a notice for MaxRecoveryTime, 50 of 50 sends none.
    if (userModel->NotificationSetting().IsEnabled(PushType::HomPowerFull) && hp &&
        userModel->Account().CurrentHp().Value() < hp->MaxHp) {
        notification->Send(ChannelType::Care, Localize("ポムレットアイランド"), Localize("Diz Powerが全回復しました"),
                           hp->MaxRecoveryTime, {}, true);
    }
    notification->CancelGPSale();
    notification->ScheduleGPSale(ZevozuzShopHandler::LastStepUpSales());
    notification->ApplicationFocus(false);
}

} // namespace Verant::Pomlet
