/*
 * Builds the park's virtual avatars and creatures from the data in their described fields, and
 * answers a click with their card. CreateAsync makes the figure under the component's node, ties
 * its touch area to the surrounding pot object if there is one, and ends by drawing its picture.
 * CreateNameplateAsync must come after it, since it does nothing without a figure, and ShowName
 * needs the plate. Both kinds share the name timer and one picture renderer, which is made on
 * demand and released when any of them is destroyed.
 */
#include "app/park/virtual/ParkVirtualCharacter.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/ICellMap.h"
#include "app/field/PotObject.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/park/ParkInterfaces.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/virtual/ParkSceneDecorations.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "common/common_pomlet.pb.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "fashion/fashion.pb.h"

namespace Verant::Pomlet::Park {
namespace {

/// Target height and scale of a Diz's whole-body picture.
constexpr float HomThumbnailTargetY = 5;
constexpr Vec2Int ThumbnailSize{256, 256};
/// As a player's avatar's plate: as large as a creature's, under the feet.
constexpr float AvatarPlateEnlargement = 2.4f;
// In world units; CreateNameplate divides it by the plate's scale to get a local offset.
constexpr float AvatarPlateDepth = 0.7f;
/// The world size of every name plate of the park, whatever the figure's.
constexpr float NamePlateWorldScale = 0.01f;

/// The one renderer of the virtual characters' pictures, until it is released.
struct SharedCreator {
    Ref<ThumbnailCreator> creator;
};

Ref<Texture> ToTexture(std::optional<Bitmap> picture)
{
    // A missing bitmap and an empty one both become null, so later code has a single case for no
    // picture.
    return picture && !picture->IsEmpty() ? Make<Texture>(std::move(*picture)) : nullptr;
}

} // namespace

REGISTER_COMPONENT(ParkVirtualHom);
REGISTER_COMPONENT(ParkVirtualPomlet);

ParkVirtualHomTextInfo ParkVirtualHomTexts::Translated() const
{
    // Filled by position, so the order must follow the members of ParkVirtualHomTextInfo. Two
    // texts swapped here would still compile and show in each other's place.
    return {ParkObjectTextLocalizer::Get(homName), ParkObjectTextLocalizer::Get(pomletName),
            ParkObjectTextLocalizer::Get(description), ParkObjectTextLocalizer::Get(islandName),
            ParkObjectTextLocalizer::Get(treeName)};
}

void ParkVirtualHomTexts::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(homName, pomletName, description, islandName, treeName);
}

ParkVirtualPomletTextInfo ParkVirtualPomletTexts::Translated() const
{
    // Filled by position as well, with the birthday, the type and the date after the description.
    return {ParkObjectTextLocalizer::Get(homName),     ParkObjectTextLocalizer::Get(pomletName),
            ParkObjectTextLocalizer::Get(description), ParkObjectTextLocalizer::Get(birthday),
            ParkObjectTextLocalizer::Get(pomletType),  ParkObjectTextLocalizer::Get(bleedingStartDate)};
}

void ParkVirtualPomletTexts::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(homName, pomletName, description, birthday, pomletType, bleedingStartDate);
}

ThumbnailCreator& ParkVirtualCharacter::SharedThumbnailCreator()
{
    // Made on first use and again after a Dispose, which is why callers ask for it each time
    // instead of keeping the reference.
    Ref<ThumbnailCreator>& creator = Global<SharedCreator>().creator;
    if (!creator)
        creator = Make<ThumbnailCreator>(ThumbnailSize);
    return *creator;
}

void ParkVirtualCharacter::Dispose()
{
    // Looks for the holder without creating one, so a release with nothing to release ends here. A
    // second call finds the creator null and ends here too.
    SharedCreator* shared = FindGlobal<SharedCreator>();
    if (!shared || !shared->creator)
        return;
    shared->creator->Dispose();
    shared->creator = nullptr;
}

void ParkVirtualCharacter::OnDestroy()
{
    // The renderer is shared, so this releases it for the other figures as well; the next picture
    // asked for makes a new one.
    Dispose();
    if (nameplateHideDelay)
        nameplateHideDelay->Cancel();
    // The texture belongs to this figure and is destroyed explicitly rather than left to its last
    // reference.
    if (thumbnailImage)
        thumbnailImage->Destroy();
    thumbnailImage = nullptr;
}

Task<> ParkVirtualCharacter::CreateNameplate(std::string name, Ref<Node> parent)
{
    const Ref<VizirivOverhead> plateTemplate = co_await IslandCreatureController::LoadOverheadTemplateAsync();
    // The figure may have been destroyed while the template loaded, so this is checked after the
    // wait and before anything is hung on the parent.
    if (!plateTemplate || !parent || IsDestroyed())
        co_return;
    // The plate takes on its parent's scale, which is divided out below: under a parent of world
    // scale 0.5 it gets a local 0.02 and so a world scale of 0.01.
    nameplate = Instantiate(plateTemplate, parent);
    nameplate->Initialize(name, 0, 1, false, false, 1);
    // The plate reads as large as a player's and stands under the feet, clear of what is over the head.
    if (const float parentScale = parent->WorldScale().x; parentScale > 0)
        nameplate->GetNode().SetLocalScale(Vec3(NamePlateWorldScale / parentScale));
    // Read after the scaling above, as it turns world units into the plate's own. At a world scale
    // of 0.01, the depth of 0.7 becomes a local y of -70.
    const float unit = nameplate->GetNode().WorldScale().y;
    for (const Ref<Node>& point : nameplate->GetNode().Children()) {
        // The children are enlarged and not the plate itself, so the unit just read still holds
        // for their positions.
        point->SetLocalScale(point->LocalScale() * AvatarPlateEnlargement);
        if (unit > 0)
            point->SetLocalPosition({point->LocalPosition().x, -AvatarPlateDepth / unit, point->LocalPosition().z});
    }
    nameplate->SetSortOrder();
    // Stays hidden until ShowName.
    nameplate->GetNode().SetActive(false);
}

void ParkVirtualCharacter::ShowName()
{
    // A click while the name is up drops the pending hide, so the full delay starts over.
    if (nameplateHideDelay)
        nameplateHideDelay->Cancel();
    if (!nameplate)
        return;
    nameplate->GetNode().SetActive(true);
    // A cancelled source cannot be used again, so each showing gets a new one, bound to the
    // component's lifetime.
    nameplateHideDelay.emplace(Lifetime());
    HideNameLater(nameplateHideDelay->Token()).Forget();
}

Task<> ParkVirtualCharacter::HideNameLater(CancellationToken token)
{
    // Real time: a slowed or stopped game clock does not keep the plate up.
    co_await DelayRealTime(NameHideDelayTime, token);
    // The wait also ends when it is cancelled. Without this check the timer of an earlier click
    // would fade out a plate that a later click has just shown.
    if (token.IsCancelled() || !nameplate)
        co_return;
    nameplate->FadeOutName();
}

// The Diz

void ParkVirtualHom::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(textInfo, baseColorInfo, expandColorInfo, faceAdjustInfo, pomletColors, items, direction,
                    pomletObjectId);
}

::fashion::Coordinate ParkVirtualHom::CreateCoordinate() const
{
    ::fashion::Coordinate coordinate;
    *coordinate.mutable_color() = baseColorInfo.ToColorInfo();
    *coordinate.mutable_expandcolor() = expandColorInfo.ToColorInfo();
    *coordinate.mutable_face_adjust() = faceAdjustInfo.ToFaceAdjustInfo();
    *coordinate.mutable_wearing() = items.ToWearing();
    return coordinate;
}

std::vector<std::string> ParkVirtualHom::GetResources() const
{
    return items.ResourceIds();
}

Task<> ParkVirtualHom::CreateAsync()
{
    const ::fashion::Coordinate coordinate = CreateCoordinate();
    hom = co_await ZizIviriza::CreateAsync(coordinate, pomletColors, Ref<Node>(&GetNode()));
    if (!hom)
        co_return;
    hom->GetNode().SetLocalPosition(Vec3(0));
    // The rig is drawn at the size of the dress-up screens; among the park's creatures it stands as the players' do.
    const float fitted = scale * IslandHom::RigFitScale;
    // The figure is flat, so x and y are scaled and z stays 1.
    hom->GetNode().SetLocalScale({fitted, fitted, 1});
    hom->SetDirection(direction);
    if (hom->Animation())
        hom->Animation()->Play(Verant::Pomlet::Diz::AnimationTypeExtend::Idle1, 0, true);
    // A figure may stand outside any pot object; it then gets neither a touch area nor a draw
    // order from one.
    potObject = GetNode().GetInParents<PotObject>();
    if (potObject) {
        if (const Ref<RectHolder> touch = hom->GetNode().GetInChildren<RectHolder>(Search::IncludeInactive))
            potObject->AddRectHolder(touch);
        // The figure draws in its object's place among the room's.
        potObject->SetOrder(potObject->SortOrder(), true);
    }
    // Awaited last, so the figure already stands in the scene while its picture is drawn, and
    // CreateAsync ends once that has been tried.
    co_await CreateThumbnailAsync();
}

Task<> ParkVirtualHom::CreateThumbnailAsync()
{
    // Drawn from the same coordinate and colours as the figure, so the picture matches it. A
    // failed drawing leaves the image null.
    thumbnailImage = ToTexture(co_await SharedThumbnailCreator().CreateHomTextureAsync(CreateCoordinate(), pomletColors,
                                                                                       false, HomThumbnailTargetY, 1));
}

Task<> ParkVirtualHom::CreateNameplateAsync()
{
    // Hung on the figure's node and not on the component's, so the plate follows the figure;
    // CreateNameplate divides out the fitted scale.
    if (hom)
        co_await CreateNameplate(TextInfo().HomName, Ref<Node>(&hom->GetNode()));
}

void ParkVirtualHom::OnClick()
{
    OpenProfile().Forget();
}

Task<> ParkVirtualHom::OpenProfile()
{
    // Without the room's handlers there is no layer to open the card on, so a click does nothing.
    if (!roomHandlers)
        co_return;
    // A Diz without a creature of its own shows its card without that picture.
    co_await ParkVirtualMiniProfileLayer::Open(Ref<ILayerHandler>(&roomHandlers->GetLayerHandler()),
                                               Ref<const MasterHandler>(&roomHandlers->GetMasterHandler()),
                                               textInfo.AsWritten(), thumbnailImage,
                                               pomlet ? pomlet->Thumbnail() : nullptr);
}

// The creature

void ParkVirtualPomlet::Describe(Fields& fields)
{
    // The creature's id is the one field that must be given; the others keep their defaults when
    // left out.
    FIELDS(pomletId);
    OPTIONAL_FIELDS(textInfo, colors, items, direction, isMove);
}

void ParkVirtualPomlet::Init(float value, ICellMap& map, ISoundHandler* sounds)
{
    // Must run before CreateAsync, which reads all three. The map is kept as a plain pointer, so
    // it has to outlive the creature's creation.
    scale = value;
    cellMap = &map;
    soundHandler = sounds;
}

std::vector<std::string> ParkVirtualPomlet::GetResources() const
{
    // Lists the accessories alone, while the figure and its picture are dressed from
    // ToWearingItems.
    std::vector<std::string> ids;
    ids.reserve(items.accessories.size());
    for (const SerializableWearingItem& accessory : items.accessories)
        ids.push_back(accessory.id);
    return ids;
}

Task<> ParkVirtualPomlet::CreateAsync()
{
    IslandPomlet::CreateParameter parameter;
    parameter.pomletId = pomletId;
    // Body colours are taken as a set of three. With fewer, the parameter keeps its default; a
    // fourth and later ones are not used here.
    if (colors.size() >= 3)
        parameter.colors = BodyColors{colors[0], colors[1], colors[2]};
    for (const auto& item : items.ToWearingItems())
        parameter.wearingItems.push_back(item.id());
    parameter.direction = direction;
    parameter.self = false;
    parameter.satiation = VirtualPomletSatiation;
    pomlet = co_await ParkPomlet::CreateAsync(parameter, scale, Ref<Node>(&GetNode()));
    if (!pomlet)
        co_return;
    pomlet->SetSoundHandler(soundHandler);
    pomlet->isNpc = true;
    pomlet->isMovableNpc = isMove;
    // The creature gets a cell but takes no part in the callbacks: the first answers false to
    // every name and the second does nothing.
    pomlet->SetupCell(std::string(LayerName), 0, {0, 0}, [](const std::string&) { return false; },
                      {this, [](const Ref<ICellObject>&) {}});
    pomlet->GetNode().SetLocalPosition(Vec3(0));
    // Without a map from Init the creature still appears, but no agent is set up to drive it.
    if (cellMap) {
        pomlet->SetupAgent(*cellMap, nullptr, nullptr, ParkDefines::ScreenType::Normal);
        if (pomlet->Agent()) {
            // Given before the start, so the agent begins with the same satiation the creature was
            // created with.
            pomlet->Agent()->UpdateSatiation(VirtualPomletSatiation);
            pomlet->Agent()->Start();
        }
    }
    // Activated once its cell and agent are in place, so it does not show half set up.
    pomlet->SetActive(true);
    potObject = GetNode().GetInParents<PotObject>();
    if (potObject)
        if (const Ref<RectHolder> touch = pomlet->GetNode().GetInChildren<RectHolder>(Search::IncludeInactive))
            potObject->AddRectHolder(touch);
    co_await CreateThumbnailAsync();
}

Task<> ParkVirtualPomlet::CreateThumbnailAsync()
{
    // The same items as in CreateAsync, so the picture wears what the figure wears.
    std::vector<std::string> itemIds;
    for (const auto& item : items.ToWearingItems())
        itemIds.push_back(item.id());
    thumbnailImage = ToTexture(co_await SharedThumbnailCreator().CreatePomletTextureAsync(pomletId, colors, itemIds));
}

Task<> ParkVirtualPomlet::CreateNameplateAsync()
{
    if (!pomlet)
        co_return;
    // The plate of a creature, as every creature of the park has it.
    IslandPomlet::CreateParameter plate;
    plate.pomletId = pomletId;
    plate.name = TextInfo().PomletName;
    // Made by the creature controller instead of CreateNameplate, but kept in the same member and
    // hidden in the same way, so ShowName and its timer serve both kinds of figure.
    nameplate = co_await IslandCreatureController::HangNamePlate(pomlet, plate);
    if (nameplate)
        nameplate->GetNode().SetActive(false);
}

void ParkVirtualPomlet::OnClick()
{
    OpenRecord().Forget();
}

Task<> ParkVirtualPomlet::OpenRecord()
{
    if (!roomHandlers)
        co_return;
    // The record gets the texts as written, not the translated copy, and the creature's own
    // picture, which may be null if none could be drawn.
    co_await ParkVirtualBioRecordLayer::Open(Ref<ILayerHandler>(&roomHandlers->GetLayerHandler()),
                                             Ref<const MasterHandler>(&roomHandlers->GetMasterHandler()),
                                             textInfo.AsWritten(), thumbnailImage);
}

} // namespace Verant::Pomlet::Park
