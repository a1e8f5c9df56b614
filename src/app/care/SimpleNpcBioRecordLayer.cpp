/*
 * Fills a read-only record for a creature without a player as owner. Setup does all the filling
 * from one data object: texts, verification badge, thumbnail, birthday icon and, if given, the
 * season's colours. The thumbnail is the one part that finishes later, when its texture has
 * loaded. OnOpen only fits the background and wires the close button.
 */
#include "app/care/SimpleNpcBioRecordLayer.h"

#include "app/core/Birthday.h"
#include "app/core/TimeUtility.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SimpleNpcBioRecordLayer);

void SimpleNpcBioRecordLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, background, verificationIconSpriteHolder, pomletNameText, pomletImage, defaultPomletImage,
           homNameText, birthDateText, speciesNameText, bleedingStartDateText, commentText, verificationIcon,
           birthdayIcon);
    OPTIONAL_FIELDS(bgColorTargets, baseColorTargets, captionColorTargets, textColorTargets, dotLines);
}

// `npc.Profile` is dereferenced without a check, so it must be set. The curtain choice is only
// stored here, for UseCurtain to return when the layer is asked.
void SimpleNpcBioRecordLayer::Setup(const ProfilePomletData::SimpleNpcPomletData& npc, bool curtain,
                                    const PomletSkinSetting* skin)
{
    useCurtain = curtain;
    SetTexts(npc);
    SetVerificationIcon(npc.VerificationIconType);
    SetThumbnail(*npc.Profile);
    SetBirthdayIcon(npc);
    if (skin)
        SetSkin(*skin);
}

void SimpleNpcBioRecordLayer::SetTexts(const ProfilePomletData::SimpleNpcPomletData& npc)
{
    const ProfilePomletData& pomlet = *npc.Profile;
    pomletNameText->SetText(OthersText(pomlet.Name()));
    homNameText->SetText(OthersText(npc.OwnerName));
    birthDateText->SetText(TimeUtility::ToNpcPomletBirthdayString(pomlet.BirthTime()));
    bleedingStartDateText->SetText(TimeUtility::ToNpcPomletBleedingStartDateString(pomlet.ReceiveTime()));
    speciesNameText->SetText(pomlet.SpeciesName());
    commentText->SetText(OthersText(pomlet.Comment()));
}

void SimpleNpcBioRecordLayer::SetVerificationIcon(::profile_enum::VerificationIconType type)
{
    const Ref<Sprite> badge = verificationIconSpriteHolder->Get(type);
    // A type without a badge sprite hides the icon, and the old sprite is then left on it unseen.
    verificationIcon->GetNode().SetActive(static_cast<bool>(badge));
    if (badge)
        verificationIcon->SetSprite(badge);
}

// The default picture covers the time until the texture arrives. The two images are swapped only
// in the load's callback, so the record does not show an empty frame in between. With an empty URL
// no load starts and the default stays.
void SimpleNpcBioRecordLayer::SetThumbnail(const ProfilePomletData& pomlet)
{
    defaultPomletImage->SetPomletThumbnailAsync(pomlet.Id(), false, IconSize::S);
    if (!pomlet.ThumbUrl().empty())
        pomletImage->SetTextureAsync(pomlet.ThumbUrl(), 0, false, {this, [this] {
                                                                       pomletImage->GetNode().SetActive(true);
                                                                       defaultPomletImage->GetNode().SetActive(false);
                                                                   }});
}

void SimpleNpcBioRecordLayer::SetBirthdayIcon(const ProfilePomletData::SimpleNpcPomletData& npc)
{
    // The date is judged with the time offset that comes with the NPC, not with the player's.
    birthdayIcon->SetActive(Birthday::IsBirthday(npc.Profile->BirthTime(), npc.TimeSpan));
}

void SimpleNpcBioRecordLayer::SetSkin(const PomletSkinSetting& skin)
{
    // Each row pairs a target list with its colour. The lists go in by pointer so that they are
    // not copied, and only the first row names std::pair because the others take their type from
    // it. A list the template leaves out is empty, and its row does nothing.
    for (const auto& [targets, color] : {std::pair{&bgColorTargets, skin.bgColor},
                                         {&baseColorTargets, skin.baseColor},
                                         {&captionColorTargets, skin.captionColor},
                                         {&textColorTargets, skin.textColor},
                                         {&dotLines, skin.dotLineColor}})
        for (const Ref<Graphic>& target : *targets)
            target->SetColor(color);
}

Task<> SimpleNpcBioRecordLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
