/*
 * Builds the storage handler, the special storage handler and the GP shop handler for one scene
 * and wires them to app services through callbacks. Uploads of PNG data go to the AWS uploader,
 * cache removals go to the raw image loader, and the storage handler's shop link leads back
 * through the hub to the shop handler. After that the hub only passes calls on: it opens storage
 * on demand and unloads the handlers one after another.
 */
#include "app/storage/StorageHub.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/IApplicationProvider.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/storage/StorageHandler.h"
#include "app/storage/special/SpecialStorageHandler.h"
#include "island/visitor.pb.h"

namespace Verant::Pomlet {

StorageHub::StorageHub(IApplicationProvider& provider, Callback<void(const std::string&)> onScheme,
                       Ref<const ::island::VisitorHomeReply> visitParam)
{
    const Weak<IApplicationProvider> app = &provider;
    const ThumbnailCreator::AvatarUpload avatarUpload{
        this, [app](std::string png, ThumbnailCreator::UploadKind kind) -> Task<std::optional<std::string>> {
            return app->AwsUploader().UploadPngAsync(std::move(png), kind);
        }};
    const ThumbnailCreator::PomletUpload pomletUpload{
        this, [app](std::string png, std::string uid) -> Task<std::optional<std::string>> {
            return app->AwsUploader().UploadPomletThumbnail(std::move(png), std::move(uid));
        }};
    const ThumbnailCreator::RemoveCache removeCache{
        this, [app](const std::string& key) { app->Asset().RawImage().RemoveCache(key); }};
    // `onScheme` is copied here because the special storage below needs it too and takes it by
    // move.
    gpShop = Make<ZevozuzShopHandler>(provider, provider.Sound(), onScheme);
    storage = Make<StorageHandler>(provider, provider.Sound(),
                                   StorageHandler::Links{.uploadHomThumbnail = avatarUpload,
                                                         .uploadPomletThumbnail = pomletUpload,
                                                         .removeThumbnailCache = removeCache,
                                                         .openGpShop = {this, [this] { gpShop->OpenShopFront(); }},
                                                         .visitParam = std::move(visitParam)});
    specialStorage =
        Make<SpecialStorageHandler>(provider, provider.Sound(), std::move(onScheme), pomletUpload, removeCache);
}

bool StorageHub::OpenIfNeeded()
{
    if (!storage->GetOpenStorageNeeded())
        return false;
    storage->Open();
    return true;
}

Task<> StorageHub::Unload()
{
    // Each handler is awaited before the next starts to unload; the shop goes last because the
    // storage's link calls into it.
    co_await storage->Unload();
    co_await specialStorage->Unload();
    co_await gpShop->Unload();
}

} // namespace Verant::Pomlet
