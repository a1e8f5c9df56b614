/*
 * Opens and fills the two small cards about a virtual character: one for the avatar, one for its
 * creature. A static Open adds the layer through the layer handler, waits for it, and then hands
 * the pictures, the texts and the master data to Init. The shared base wires the close button when
 * the layer opens and supplies the picture and seasonal steps that both Init methods use. The
 * widget references named in the field descriptions are used without a null check, so they must be
 * set before the layer opens and is filled.
 */
#include "app/park/virtual/ParkVirtualProfileLayers.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet::Park {

// Only the two final classes are registered; the base serves them through inheritance and has no
// registration of its own.
REGISTER_COMPONENT(ParkVirtualMiniProfileLayer);
REGISTER_COMPONENT(ParkVirtualBioRecordLayer);

// The base

void ParkVirtualProfileLayerBase::Describe(Fields& fields)
{
    // The subclasses call this method before listing their own widgets. One that left the call out
    // would lose the close button, background and seasonal manager from its description.
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, background, seasonalManager);
}

// The background and the button are prepared before the base's opening is awaited, so the button
// already has its handler during whatever that step waits for.
Task<> ParkVirtualProfileLayerBase::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

// Looks up one fixed setting, parses it into commands and lets the manager apply them. Nothing of
// the character enters here, so both cards share the same seasonal setting.
void ParkVirtualProfileLayerBase::ApplySeasonal(const MasterHandler& master)
{
    const auto setting = master.Seasonal().GetSeasonalSetting("CommonUI");
    seasonalManager->Apply(SeasonalCommandParser::Parse(setting.Get()));
}

// A null picture clears the slot's texture and hides its node, so no stale image remains. A later
// call with a real picture shows the node again.
void ParkVirtualProfileLayerBase::Show(Q7RawImage& slot, const Ref<Texture>& picture)
{
    slot.SetTexture(picture);
    slot.GetNode().SetActive(static_cast<bool>(picture));
}

// The avatar's card

Task<Ref<ParkVirtualMiniProfileLayer>>
ParkVirtualMiniProfileLayer::Open(Ref<ILayerHandler> layers, Ref<const MasterHandler> master,
                                  ParkVirtualHomTextInfo textInfo, Ref<Texture> homPicture, Ref<Texture> pomletPicture)
{
    // The parameters are taken by value because this coroutine suspends here: its own copies of
    // the texts and references must still exist when Init reads them afterwards.
    const auto layer = co_await layers->AddLayerAsync<ParkVirtualMiniProfileLayer>(
        LayerType::Middle, SubLayerType::ParkVirtualMiniProfileLayer);
    layer->Init(*master, textInfo, homPicture, pomletPicture);
    co_return layer;
}

void ParkVirtualMiniProfileLayer::Describe(Fields& fields)
{
    ParkVirtualProfileLayerBase::Describe(fields);
    FIELDS(homThumbnail, pomletThumbnail, homName, pomletName, description, islandName, treeName);
}

// Uses the master data only during the call and keeps no reference to it, which is why plain
// references are enough here although Open needs owning ones.
void ParkVirtualMiniProfileLayer::Init(const MasterHandler& master, const ParkVirtualHomTextInfo& textInfo,
                                       const Ref<Texture>& homPicture, const Ref<Texture>& pomletPicture)
{
    Show(*homThumbnail, homPicture);
    Show(*pomletThumbnail, pomletPicture);
    SetText(textInfo);
    ApplySeasonal(master);
}

// The texts are the scene's own, as written: the labels show them in the player's language and follow a change of it.
void ParkVirtualMiniProfileLayer::SetText(const ParkVirtualHomTextInfo& textInfo)
{
    homName->SetSourceText(textInfo.HomName);
    pomletName->SetSourceText(textInfo.PomletName);
    description->SetSourceText(textInfo.Description);
    islandName->SetSourceText(textInfo.IslandName);
    treeName->SetSourceText(textInfo.TreeName);
}

// The creature's record

Task<Ref<ParkVirtualBioRecordLayer>> ParkVirtualBioRecordLayer::Open(Ref<ILayerHandler> layers,
                                                                     Ref<const MasterHandler> master,
                                                                     ParkVirtualPomletTextInfo textInfo,
                                                                     Ref<Texture> pomletPicture)
{
    const auto layer = co_await layers->AddLayerAsync<ParkVirtualBioRecordLayer>(
        LayerType::Middle, SubLayerType::ParkVirtualBioRecordLayer);
    layer->Init(*master, textInfo, pomletPicture);
    co_return layer;
}

void ParkVirtualBioRecordLayer::Describe(Fields& fields)
{
    ParkVirtualProfileLayerBase::Describe(fields);
    FIELDS(pomletThumbnail, homName, pomletName, description, birthday, pomletType, bleedingStartDate);
}

void ParkVirtualBioRecordLayer::Init(const MasterHandler& master, const ParkVirtualPomletTextInfo& textInfo,
                                     const Ref<Texture>& pomletPicture)
{
    // This card has a slot for the creature's picture only; the avatar appears on it by name
    // alone.
    Show(*pomletThumbnail, pomletPicture);
    SetText(textInfo);
    ApplySeasonal(master);
}

// An empty text is passed on like any other and its label stays as it is, in contrast to Show,
// which hides a missing picture. The birthday and the start date are plain strings too, with no
// parsing or formatting on the way.
void ParkVirtualBioRecordLayer::SetText(const ParkVirtualPomletTextInfo& textInfo)
{
    homName->SetSourceText(textInfo.HomName);
    pomletName->SetSourceText(textInfo.PomletName);
    description->SetSourceText(textInfo.Description);
    birthday->SetSourceText(textInfo.Birthday);
    pomletType->SetSourceText(textInfo.PomletType);
    bleedingStartDate->SetSourceText(textInfo.BleedingStartDate);
}

} // namespace Verant::Pomlet::Park
