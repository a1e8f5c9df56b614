/*
 * Sends one TakePhoto request over the shared network handler and keeps from the answer only
 * whether it failed.
 */
#include "app/photo/PhotoUsingNotify.h"

#include "app/network/INetworkHandler.h"
#include "app/ui/layer/ApplicationService.h"
#include "clientaction/clientaction.client.h"

namespace Verant::Pomlet {

Task<> PhotoUsingNotify::NotifyAsync()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) {
            return ::client_action::ClientActionClient(invoker).TakePhoto(::client_action::TakePhotoRequest());
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    isFailed = static_cast<bool>(result.Error);
}

Task<> PhotoUsingNotify::UsingPhotoNotify(Ref<PhotoUsingNotify> notify)
{
    // The coroutine's own parameter holds the reference, so the notice lives on after a caller
    // that forgets the task.
    co_await notify->NotifyAsync();
}

} // namespace Verant::Pomlet
