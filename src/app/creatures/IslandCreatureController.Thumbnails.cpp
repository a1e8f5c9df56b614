#include "app/creatures/IslandCreatureController.h"

#include "app/model/account/PomletProperty.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/Pomlet.h"

#include "enum/image_upload_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

void IslandCreatureController::UpdatePomletColor(IslandPomlet& pomlet, const Ref<PomletProperty>& property)
{
    if (!property)
        return;
    const std::vector<Color>& colors = property->Colors();
    if (pomlet.Entity() && colors.size() >= 3)
        pomlet.Entity()->SetColor(BodyColors{colors[0], colors[1], colors[2]});
    if (!pomlet.Self())
        return;
    // The first recording stands: it is the live property, which later changes update in place.
    if (!updatedPomletProperties.Contains(property->PomletUid()))
        updatedPomletProperties.Set(property->PomletUid(), property);
    if (property->MemberStatus() == ::pomlet_enum::MAIN_POMLET)
        UpdateHomColor(colors);
}

void IslandCreatureController::UpdateHomColor(const std::vector<Color>& colors)
{
    if (hom && hom->Entity() && hom->Entity()->IsAbsorbMainPomletColor())
        hom->Entity()->SetColor(AvatarDef::ColorType::MAINPOMLET, colors);
}

Task<> IslandCreatureController::UploadThumbnailIfNeeded(Ref<const ::fashion::Coordinate> homCoordinate)
{
    if (updatedPomletProperties.empty())
        co_return;
    const auto creator = Make<ThumbnailCreator>(hooks.thumbnailUploadAsync, hooks.pomletThumbnailUploadAsync,
                                                hooks.removeThumbnailCacheFunc);
    // The renderer goes with the upload, however it ends.
    const auto disposer = creator->DisposeOnExit();
    // Walks a copy: a creature recolored while the pictures upload is recorded for the next time.
    struct Sent {
        std::string uid;
        Ref<PomletProperty> property;
        std::vector<Color> colors;
    };
    std::vector<Sent> sent;
    Ref<PomletProperty> main;
    for (const auto& [uid, property] : OrderedMap(updatedPomletProperties)) {
        std::vector<Color> colors = property->Colors();
        // A picture that did not reach the server stays recorded, to be tried again.
        if (!(co_await creator->CreateAndUploadPomletThumbnail(property)).empty())
            sent.push_back({uid, property, std::move(colors)});
        if (property->MemberStatus() == ::pomlet_enum::MAIN_POMLET)
            main = property;
    }
    bool avatarFailed = false;
    if (main && homCoordinate && hom && hom->Entity() && hom->Entity()->IsAbsorbMainPomletColor())
        avatarFailed = (co_await creator->CreateAndUploadHomThumbnail(*homCoordinate, main->Colors(),
                                                                      ::image_upload_enum::PROFILE_HOM, false))
                           .empty();
    for (const Sent& done : sent) {
        // The main creature stays recorded while the avatar's picture, which wears its colours, is still old.
        if (avatarFailed && done.property == main)
            continue;
        // The same live record, unchanged since its picture was made: that picture is the one the server has.
        const Ref<PomletProperty>* held = updatedPomletProperties.Find(done.uid);
        if (held && *held == done.property && done.property->Colors() == done.colors)
            updatedPomletProperties.Remove(done.uid);
    }
}

Task<std::string> IslandCreatureController::UploadPomletThumbnail(Ref<PomletProperty> property)
{
    const auto creator = Make<ThumbnailCreator>(hooks.thumbnailUploadAsync, hooks.pomletThumbnailUploadAsync,
                                                hooks.removeThumbnailCacheFunc);
    const auto disposer = creator->DisposeOnExit();
    co_return co_await creator->CreateAndUploadPomletThumbnail(property);
}

Task<std::string> IslandCreatureController::UploadHomThumbnail(Ref<const ::fashion::Coordinate> homCoordinate,
                                                               std::vector<Color> mainPomletColors)
{
    if (!homCoordinate)
        co_return std::string();
    const auto creator = Make<ThumbnailCreator>(hooks.thumbnailUploadAsync, hooks.pomletThumbnailUploadAsync,
                                                hooks.removeThumbnailCacheFunc);
    const auto disposer = creator->DisposeOnExit();
    co_return co_await creator->CreateAndUploadHomThumbnail(*homCoordinate, std::move(mainPomletColors),
                                                            ::image_upload_enum::PROFILE_HOM, false);
}

} // namespace Verant::Pomlet
