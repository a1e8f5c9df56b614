/*
 * Opens the account transfer and player code screens. OpenAccount asks the server for the login id
 * and picks the register screen when there is none, or the update screen when there is. The update
 * screen leads back to registration with its id filled in, and a successful link closes the input
 * and opens the update screen with the new id.
 */
#include "app/settings/SettingHandler.h"

#include "account/account.client.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/network/NetworkSession.h"
#include "app/settings/AccountRegisterLayer.h"
#include "app/settings/MyCodeLayer.h"

namespace Verant::Pomlet {

Task<> SettingHandler::OpenAccount()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::account::AccountClient(invoker).GetAccount({}); });
    // On failure the player sees the notice and no screen opens.
    if (result.Error) {
        co_await ShowErrorNotice();
        co_return;
    }
    const std::string loginId = result.Result->login_id();
    if (loginId.empty())
        co_await OpenAccountRegister("");
    else
        co_await OpenAccountUpdate(loginId);
}

Task<> SettingHandler::OpenAccountUpdate(std::string loginId)
{
    const auto screen =
        co_await LayerHandler().AddLayerAsync<AccountUpdateLayer>(LayerType::Front, SubLayerType::AccountUpdate);
    // The callback cannot await, so the next screen is started as a detached task.
    screen->Setup(loginId, {this, [this](std::string shown) { OpenAccountRegister(std::move(shown)).Forget(); }});
}

Task<> SettingHandler::OpenAccountRegister(std::string loginId)
{
    const auto screen =
        co_await LayerHandler().AddLayerAsync<AccountRegisterLayer>(LayerType::Front, SubLayerType::AccountRegister);
    // The link reply can arrive after the input screen has gone. A weak reference lets
    // OnAccountLinked test for that, and the pending request does not keep the screen alive.
    const Weak<AccountRegisterLayer> input = screen;
    screen->Setup(loginId, {this, [this, input](const std::string& id, const std::string& password) {
                                // The password goes into the request only: it is never kept on the device.
                                Network().Session()->LinkAsync(
                                    id, password, {this, [this, input, id] { OnAccountLinked(input, id).Forget(); }},
                                    // The network handler has told the player; the screen keeps what was typed.
                                    {this, [](const std::exception_ptr&) {}});
                            }});
}

Task<> SettingHandler::OnAccountLinked(Weak<AccountRegisterLayer> input, std::string loginId)
{
    // The input is fully closed before the update screen opens, so the two do not overlap. If it
    // has already gone, the flow simply continues.
    if (input)
        co_await input->CloseWait();
    co_await OpenAccountUpdate(loginId);
    LayerHandler().AddToast(ToastType::Check, Localize("引き継ぎ情報を更新しました"));
}

Task<> SettingHandler::OpenMyCode()
{
    const auto screen = co_await LayerHandler().AddLayerAsync<MyCodeLayer>(LayerType::Front, SubLayerType::MyCodeLayer);
    // The code comes from local storage; the screen sends its toasts through this handler.
    screen->Setup(LocalData().GetValue<std::string>(LocalSaveKey::MyCode, ""),
                  {this, [this](ToastType type, std::string message, WithHeader header) {
                       LayerHandler().AddToast(type, std::move(message), header);
                   }});
}

} // namespace Verant::Pomlet
