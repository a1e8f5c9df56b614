#include "app/boot/ApplicationOperator.h"

#include "account/account.client.h"
#include "app/core/UserPrefs.h"
#include "app/core/scene/SceneHandler.h"
#include "app/core/tracking/UserEventTracker.h"
#include "app/model/ModelOperator.h"
#include "app/model/UserModel.h"
#include "app/network/NetworkHandler.h"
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
    RpcHeaders ordered = headers;
    std::ranges::stable_partition(ordered, [](const auto& entry) { return entry.first == QuestKey; });
    HandleHeaders(std::move(ordered)).Forget();
}

Task<> ApplicationOperator::HandleHeaders(RpcHeaders headers)
{
    for (const auto& [key, value] : headers) {
        if (!IsTrue(value))
            continue;
        if (key == NoticeKey) {
            if (sceneHandler->CurrentScene() == SceneType::Pot)
                co_await userModel->Operator().LoadNoticeAsync();
        } else if (key == QuestKey) {
            // TODO(quests): mark quest progress for a check.
        } else if (key == BeginenrQuestKey) {
            // TODO(quests): mark beginner-quest progress for a check.
            co_await userModel->Operator().LoadNoticeAsync();
        }
    }
}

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
    disposables.Add(
        networkHandler
            ->AsyncUnaryCallObservable(
                [request](CallInvoker& invoker) { return ::account::AccountClient(invoker).RegistPushToken(request); },
                UseConnecting::No, NetworkErrorNotifyRule::OpenTiming)
            .Listen({this, [this, token](const auto&) { localData->SetValue(LocalSaveKey::PushToken, token); }},
                    {this, [](const std::exception_ptr&) {}}));
}

void ApplicationOperator::SetupNotificationOnFocus(bool /*focus*/)
{
    if (!notification)
        return;
    // TODO(notifications): forward the focus change, and schedule the care and sale notices.
}

} // namespace Verant::Pomlet
