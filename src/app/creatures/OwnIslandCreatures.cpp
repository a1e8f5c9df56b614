/*
 * Translates account data into the creation parameters of the player's creatures and avatar, and
 * connects a controller's picture hooks to the game's services. The two builders read the models
 * and return plain values, while the hooks keep a reference to the provider and call it later,
 * each time a picture is uploaded or a cached one dropped.
 */
#include "app/creatures/OwnIslandCreatures.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/core/IApplicationProvider.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/upload/AwsFileUploader.h"

#include "common/common_pomlet.pb.h"
#include "fashion/fashion.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::OwnIslandCreatures {

IslandPomlet::CreateParameter Pomlet(const PomletProperty& property, const ::master::ClientPomletMaster& master)
{
    IslandPomlet::CreateParameter param;
    param.pomletUid = property.PomletUid();
    param.pomletId = property.PomletId();
    param.name = property.Name();
    // Three colours are needed: with two, the parameter keeps its default colours, and with four
    // the last is ignored.
    if (const std::vector<Color>& colors = property.Colors(); colors.size() >= 3)
        param.colors = BodyColors{colors[0], colors[1], colors[2]};
    param.self = true;
    param.satiation = property.FeedInfo().satiation();
    // A plain cast, so the numbers of `PomletSize` must match those of the master's size; a change
    // to either side has to be made in both.
    param.pomletSize = static_cast<PomletSize>(master.size());
    param.pomletSizeInfo = property.SizeInfo().size();
    param.level = property.ExpInfo().level();
    param.pomletCategory = master.category();
    return param;
}

IslandHom::CreateParameter Diz(const IUserModel& user, glm::ivec2 cell, AvatarDef::Direction direction)
{
    IslandHom::CreateParameter param;
    param.name = user.Account().HomName().Value();
    // The outfit is copied, so the parameter stays as it was when the account's list changes
    // later. An empty list or a null first entry leaves `coordinate` unset.
    if (const auto coordinates = user.Fashions().Coordinates(); !coordinates.empty() && coordinates.front())
        param.coordinate = std::make_shared<const ::fashion::Coordinate>(*coordinates.front());
    param.position = cell;
    param.direction = direction;
    // Without a main creature the colours keep their default.
    if (const auto main = user.Account().GetMainPomletProperty())
        param.pomletColors = main->Colors();
    param.self = true;
    return param;
}

void UploadThroughTheGame(IslandCreatureController::Hooks& hooks, Owner owner, const IApplicationProvider& provider)
{
    // The provider is captured by reference, so it must live as long as these hooks can be called.
    // Its uploader is looked up at each call, not when the hooks are set.
    hooks.thumbnailUploadAsync = {owner, [&provider](std::string png, ThumbnailCreator::UploadKind kind) {
                                      return provider.AwsUploader().UploadPngAsync(std::move(png), kind);
                                  }};
    hooks.pomletThumbnailUploadAsync = {owner, [&provider](std::string png, std::string uid) {
                                            return provider.AwsUploader().UploadPomletThumbnail(std::move(png),
                                                                                                std::move(uid));
                                        }};
    hooks.removeThumbnailCacheFunc = {
        owner, [&provider](const std::string& key) { provider.Asset().RawImage().RemoveCache(key); }};
}

} // namespace Verant::Pomlet::OwnIslandCreatures
