/*
 * Creature uploads first pass through PreparePomlet, which builds or reuses the creature, and then
 * through the base upload method, whose virtual call for the picture comes back to the override
 * here. Avatar pictures build the avatar on first use and recolour it each time. After a picture
 * the character is hidden but stays in the base class's member, where Dispose still finds it.
 */
#include "app/rigs/view/ThumbnailCreatorForMassField.h"

#include "app/model/account/PomletProperty.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "app/rigs/view/RigRawRenderer.h"
#include "engine/async/Wait.h"

#include "common/common_pomlet.pb.h"
#include "fashion/fashion.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr int MassFieldFramesBeforePicture = 2;

/// Hides a character kept for the next picture: shown far away, it would still be bent into its pose and weighed for
/// every camera each frame. Its clips play on while it is hidden, and the next picture shows it again.
template<typename Rig>
void RestUntilNextPicture(const Ref<Rig>& rig)
{
    if (rig)
        rig->GetNode().SetActive(false);
}

std::vector<std::string> WornIds(const PomletProperty& property)
{
    std::vector<std::string> ids;
    for (const auto& item : property.WearingItems())
        ids.push_back(item.id());
    return ids;
}

} // namespace

ThumbnailCreatorForMassField::ThumbnailCreatorForMassField(AvatarUpload avatarUpload, PomletUpload pomletUpload,
                                                           RemoveCache removeCache)
    : ThumbnailCreator(std::move(avatarUpload), std::move(pomletUpload), std::move(removeCache))
{}

Task<std::string> ThumbnailCreatorForMassField::CreateAndUploadPomletThumbnail(Ref<PomletProperty> property)
{
    // Has to come before the upload, because the texture override ignores the id and items it is
    // given and photographs whatever is in the member.
    if (!co_await PreparePomlet(property))
        co_return "";
    co_return co_await ThumbnailCreator::CreateAndUploadPomletThumbnail(
        property->PomletUid(), property->PomletId(), property->Colors(), WornIds(*property),
        {property, [property] { property->NotifyThumbnailUpdate(); }});
}

Task<bool> ThumbnailCreatorForMassField::PreparePomlet(Ref<PomletProperty> property)
{
    return PreparePomlet(property->PomletId(), property->Colors(), WornIds(*property));
}

// The colours are left unnamed because they are applied when the picture is taken, not when the
// creature is built.
Task<bool> ThumbnailCreatorForMassField::PreparePomlet(std::string pomletId, std::vector<Color>,
                                                       std::vector<std::string> itemIds)
{
    // Asking for "a", "a" and then "b" builds twice. On reuse the items are not applied. A
    // creation that brought nothing leaves the member null, so the next call tries again even for
    // the same id.
    if (!pomlet || pomletCurrentId != pomletId) {
        DestroyPomletObject();
        pomlet = co_await PomletCreator::CreateAsync(pomletId, std::move(itemIds), nullptr);
        pomletCurrentId = pomletId;
    }
    // Catches a Dispose during the creation above: the creature was stored after Dispose had run,
    // so it is destroyed here.
    if (IsDisposed() || !pomlet) {
        DestroyPomletObject();
        co_return false;
    }
    pomlet->SetPosition(OffScreenPlace());
    co_await PosePomletForPicture(pomlet);
    co_return true;
}

Task<std::optional<Bitmap>>
ThumbnailCreatorForMassField::CreatePomletTextureAsync(std::string, std::vector<Color> colors, std::vector<std::string>)
{
    std::optional<Bitmap> picture =
        co_await ThumbnailCreator::CreatePomletTextureAsync(std::move(colors), FitMode::ThumbnailRectHolder, true);
    // After a Dispose during the picture the member is null, which the helper tolerates.
    RestUntilNextPicture(pomlet);
    co_return picture;
}

Task<std::optional<Bitmap>> ThumbnailCreatorForMassField::CreateHomTextureAsync(fashion::Coordinate coordinate,
                                                                                std::vector<Color> pomletColors,
                                                                                bool torso, float targetHeight,
                                                                                float homScale)
{
    // The arguments are passed without being moved from, since the recolouring below needs them
    // again.
    if (!hom)
        hom = co_await ZizIviriza::CreateSelfAsync(coordinate, pomletColors, nullptr);
    if (IsDisposed()) {
        if (hom)
            hom->GetNode().Destroy();
        hom = nullptr;
        co_return std::nullopt;
    }
    if (!hom)
        co_return std::nullopt;
    SetUpHomShot(*hom, torso, targetHeight, homScale);
    // Done for each picture, because a reused avatar still wears the colours of the one before; it
    // comes before the camera is switched on so that the frames drawn show the new ones.
    SetHomColor(coordinate, pomletColors);
    const auto shooting = CameraOn();
    co_await DelayFrames(MassFieldFramesBeforePicture);
    if (IsDisposed())
        co_return std::nullopt;
    Bitmap picture = ReadPicture();
    // Only after the read, since hiding the avatar earlier would leave it out of the frames being
    // drawn.
    RestUntilNextPicture(hom);
    co_return picture;
}

void ThumbnailCreatorForMassField::SetHomColor(const fashion::Coordinate& coordinate,
                                               const std::vector<Color>& pomletColors)
{
    if (hom)
        ZizIviriza::SetOutfitColors(*hom, coordinate, pomletColors);
}

} // namespace Verant::Pomlet
