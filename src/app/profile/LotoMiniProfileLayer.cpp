/*
 * Shows a mini profile with the thumbnail of a season and the colours of a skin. Setup does both
 * in one go and keeps neither the season nor the skin, so a change of either needs another call.
 * Which graphic takes which colour is told by the entries of the skin controller, not by code.
 */
#include "app/profile/LotoMiniProfileLayer.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfileSkinController);
REGISTER_COMPONENT(LotoMiniProfileLayer);

void ProfileSkinController::SeasonalObject::Describe(Fields& fields)
{
    // Held as a plain value and cast to SkinType only in ApplySeasonal.
    FIELDS(skinType);
    OPTIONAL_FIELDS(content);
}

void ProfileSkinController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(seasonalObjects);
}

void ProfileSkinController::SetColor(const SeasonalObject& object, const Color& color)
{
    // An entry without a graphic is passed over, and the others are still coloured.
    if (object.content)
        object.content->SetColor(color);
}

void ProfileSkinController::ApplySeasonal(const PomletSkinSetting* skin) const
{
    // Without a skin the graphics keep the colours they have.
    if (!skin)
        return;
    for (const SeasonalObject& object : seasonalObjects) {
        // Several entries may name the same colour: two with TextColor both get `textColor`.
        switch (static_cast<SkinType>(object.skinType)) {
        case SkinType::BgColor:
            SetColor(object, skin->bgColor);
            break;
        case SkinType::BaseColor:
            SetColor(object, skin->baseColor);
            break;
        case SkinType::SelectedColor:
            SetColor(object, skin->selectedColor);
            break;
        case SkinType::CaptionColor:
            SetColor(object, skin->captionColor);
            break;
        case SkinType::TextColor:
            SetColor(object, skin->textColor);
            break;
        case SkinType::IdColor:
            SetColor(object, skin->idColor);
            break;
        case SkinType::DotLineColor:
            SetColor(object, skin->dotLineColor);
            break;
        // A value with no case leaves its graphic as it is, so a new SkinType has no effect until
        // it gets a case here.
        default:
            break;
        }
    }
}

void LotoMiniProfileLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, background, thumbnailNormal, thumbnailWinter, skinController);
}

Task<> LotoMiniProfileLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void LotoMiniProfileLayer::Setup(LuckyJumboSeason thumbnailSeason, const PomletSkinSetting* skin)
{
    SetupThumbnail(thumbnailSeason);
    skinController->ApplySeasonal(skin);
}

void LotoMiniProfileLayer::SetupThumbnail(LuckyJumboSeason season)
{
    // Both are set at each call, so a second Setup also hides the thumbnail shown before.
    thumbnailNormal->SetActive(season == LuckyJumboSeason::None);
    thumbnailWinter->SetActive(season == LuckyJumboSeason::Winter);
}

} // namespace Verant::Pomlet
