/*
 * Asks the server for the hashtags of a shared card and keeps its answer in the loader.
 */
#include "app/qr/saveshare/QRShareTagLoader.h"

#include "app/network/INetworkHandler.h"
#include "app/qr/IGetQRHandlers.h"
#include "myprofilecard/myprofilecard.client.h"

namespace Verant::Pomlet {

QRShareTagLoader::QRShareTagLoader(Ref<IGetQRHandlers> qrHandlers) : handlers(std::move(qrHandlers)) {}

Task<> QRShareTagLoader::LoadAsync()
{
    const auto result = co_await handlers->GetNetworkHandler().AsyncUnaryCallTask([](CallInvoker& invoker) {
        return ::myprofilecard::MyProfileCardClient(invoker).GetHashtag(::common::Empty());
    });
    // A failed call leaves what an earlier load stored; a successful one replaces the whole list.
    if (result.Error)
        co_return;
    hashTags.emplace(result.Result->hashtags().begin(), result.Result->hashtags().end());
}

} // namespace Verant::Pomlet
