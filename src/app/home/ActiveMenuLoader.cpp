/*
 * Fetches the active menu entries over the network and keeps the last list for its readers;
 * `LoadAsync`, `SetMenuList` and `Clear` all write the one optional list that `IsDirty` judges.
 */
#include "app/home/ActiveMenuLoader.h"

#include "activemenu/activemenu.client.h"
#include "app/core/Version.h"
#include "app/network/INetworkHandler.h"

namespace Verant::Pomlet {

ActiveMenuLoader::ActiveMenuLoader(INetworkHandler& network) : network(Weak<INetworkHandler>(&network)) {}

ActiveMenuLoader::~ActiveMenuLoader() = default;

bool ActiveMenuLoader::IsDirty() const
{
    // A load that succeeds with no entries still reads as dirty.
    return !menuList || menuList->empty();
}

Task<> ActiveMenuLoader::LoadAsync()
{
    // The strong reference is held across the await, so the handler cannot go away in mid-call;
    // when it is already gone, the held list stays.
    const Ref<INetworkHandler> caller = network.Lock();
    if (!caller)
        co_return;
    ::activemenu::ClientVersionRequest request;
    request.set_client_version(Version::Text);
    const auto result = co_await caller->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::activemenu::ActiveMenuClient(invoker).List(request); });
    if (result.Error)
        co_return;
    menuList.emplace(result.Result->active_menu_list().begin(), result.Result->active_menu_list().end());
}

void ActiveMenuLoader::SetMenuList(std::vector<::activemenu::ActiveMenuList> list)
{
    menuList = std::move(list);
}

void ActiveMenuLoader::Clear()
{
    // A loader that never loaded holds nothing to empty.
    if (menuList)
        menuList->clear();
}

} // namespace Verant::Pomlet
