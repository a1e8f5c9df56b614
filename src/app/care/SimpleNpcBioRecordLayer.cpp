#include "app/care/SimpleNpcBioRecordLayer.h"

#include "app/core/Birthday.h"
#include "app/core/TimeUtility.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include "common/common_simpleinfo.pb.h"
#include "master/pomlet_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SimpleNpcBioRecordLayer);

SimpleNpcPomletData::SimpleNpcPomletData(const ::common::SimpleUserInfo& user, const MasterHandler& master)
    : ownerName(user.hom().name()), verificationIconType(user.verification_icon_type()), timeSpan(user.time_zone())
{
    if (user.pomlet_list().empty())
        return;
    const ::common::SimplePomletInfo& pomlet = user.pomlet_list(0);
    id = pomlet.pomlet_id();
    name = pomlet.name();
    comment = pomlet.comment();
    thumbUrl = pomlet.thumb_url();
    birthTime = TimeUtility::ToLocalTime(DateTime::FromUnixMilliseconds(pomlet.birth_time()), timeSpan);
    receiveTime = TimeUtility::ToLocalTime(DateTime::FromUnixMilliseconds(pomlet.receive_time()), timeSpan);
    if (const auto species = master.Pomlet().GetOrDefault(id))
        speciesName = species->name();
}

void SimpleNpcBioRecordLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, background, verificationIconSpriteHolder, pomletNameText, pomletImage, defaultPomletImage,
           homNameText, birthDateText, speciesNameText, bleedingStartDateText, commentText, verificationIcon,
           birthdayIcon);
    OPTIONAL_FIELDS(bgColorTargets, baseColorTargets, captionColorTargets, textColorTargets, dotLines);
}

void SimpleNpcBioRecordLayer::Setup(const SimpleNpcPomletData& npc, bool curtain, const PomletSkinSetting* skin)
{
    useCurtain = curtain;
    pomletNameText->SetText(OthersText(npc.name));
    homNameText->SetText(OthersText(npc.ownerName));
    birthDateText->SetText(TimeUtility::ToNpcPomletBirthdayString(npc.birthTime));
    bleedingStartDateText->SetText(TimeUtility::ToNpcPomletBleedingStartDateString(npc.receiveTime));
    speciesNameText->SetText(npc.speciesName);
    commentText->SetText(OthersText(npc.comment));
    const Ref<Sprite> badge = verificationIconSpriteHolder->Get(npc.verificationIconType);
    verificationIcon->GetNode().SetActive(static_cast<bool>(badge));
    if (badge)
        verificationIcon->SetSprite(badge);
    defaultPomletImage->SetPomletThumbnailAsync(npc.id, false, IconSize::S);
    if (!npc.thumbUrl.empty())
        pomletImage->SetTextureAsync(npc.thumbUrl, 0, false, {this, [this] {
                                                                  pomletImage->GetNode().SetActive(true);
                                                                  defaultPomletImage->GetNode().SetActive(false);
                                                              }});
    birthdayIcon->SetActive(Birthday::IsBirthday(npc.birthTime, npc.timeSpan));
    if (skin)
        SetSkin(*skin);
}

void SimpleNpcBioRecordLayer::SetSkin(const PomletSkinSetting& skin)
{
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
