#include "app/care/OthersPomletBioRecordLayer.h"

#include "app/care/BioRecordCareButtonsHeader.h"
#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/core/Birthday.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include "enum/pomlet_enum.pb.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(OthersPomletBioRecordLayer);

namespace {

constexpr float FadeSeconds = 0.25f;

void SetGauge(GaugeBar& gauge, int value, bool isInstant)
{
    gauge.SetValue(static_cast<float>(value) / 100, isInstant, 0);
    gauge.SetText(Format("{0}%", value));
}

} // namespace

void OthersPomletBioRecordLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(background, header, closeButton, pomletImage, defaultPomletImage, pomletButton, birthdayIcon,
           birthdayYamiIcon, runawayDaysText, ownerName, pomletName, level, totalExp, levelParentObject,
           expParentObject, expGauge, satiationGauge, smellGauge, reportButtonDisableImage);
    OPTIONAL_FIELDS(islandButton, ejectButton, reportButton, bgColorTargets, baseColorTargets, captionColorTargets,
                    textColorTargets, gaugeColorTargets, gaugeFrameColorTargets, dotLines);
}

void OthersPomletBioRecordLayer::Setup(Ref<BioRecordPomletData> record, Actions actions, bool enablePomletLevel,
                                       const PomletSkinSetting* skin)
{
    const BioRecordPomletData& data = *record;
    onEjectButtonTapped = std::move(actions.onEject);
    onReportButtonTapped = std::move(actions.onReport);
    onIslandButtonTapped = std::move(actions.onIsland);
    onCloseButtonTapped = std::move(actions.onClose);
    onPomletThumbnailTapped = std::move(actions.onPomletThumbnail);
    header->Setup(std::move(actions.onFeed), std::move(actions.onWash), std::move(actions.onPotty), false);
    levelParentObject->SetActive(enablePomletLevel);
    expParentObject->SetActive(enablePomletLevel);

    defaultPomletImage->SetPomletThumbnailAsync(data.Id(), false, IconSize::S);
    if (!data.ThumbUrl().empty())
        UpdatePomletThumbnail(data.ThumbUrl());

    ownerName->SetText(data.OwnerData().Name());
    pomletName->SetText(data.Name());
    level->SetText(std::to_string(data.Level()));
    totalExp->SetText(Format("{0} EXP", data.Exp()));
    runawayDaysText->SetText(Localize("{0}日目", data.RunawayDays()));
    if (data.ReportedRunaway())
        DisableReportButton();
    else
        reportButtonDisableImage->SetActive(false);

    expGauge->SetValue(data.ExpGainRate(), true, 0);
    expGauge->SetText(Format("{0}%", static_cast<int>(std::floor(data.ExpGainRate() * 100))));
    SetGauge(*satiationGauge, data.Satiation(), true);
    SetGauge(*smellGauge, data.Smell(), true);

    const bool birthdayToday = Birthday::IsBirthday(data.Birthday(), data.OwnerData().TimeSpanFromUTC());
    const bool isYami = data.PomletCategory() == ::pomlet_enum::YAMI;
    birthdayIcon->SetActive(birthdayToday && !isYami);
    birthdayYamiIcon->SetActive(birthdayToday && isYami);
    if (skin) {
        header->SetSkin(*skin);
        SetSkin(*skin);
    }
    pomletName->SetColor(StringExtentions::ToPomletNameDisplayColor(data.Name(), pomletName->GetColor()));
}

Task<> OthersPomletBioRecordLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    if (ejectButton)
        ejectButton->SetOnClick(this, [this] { onEjectButtonTapped(); });
    if (reportButton)
        reportButton->SetOnClick(this, [this] { onReportButtonTapped(); });
    if (islandButton)
        islandButton->SetOnClick(this, [this] { onIslandButtonTapped(); });
    pomletButton->SetOnClick(this, [this] { onPomletThumbnailTapped(); });
    closeButton->SetOnClick(this, [this] {
        onCloseButtonTapped();
        Close();
    });
    co_await AbstractSubLayer::OnOpen();
}

void OthersPomletBioRecordLayer::UpdateExpGauge(float expGainRate, std::int64_t playerTotalExp, int pomletLevel)
{
    expGauge->SetValue(expGainRate, false, 0);
    expGauge->SetText(Format("{0}%", static_cast<int>(std::floor(expGainRate * 100))));
    totalExp->SetText(Format("{0} EXP", playerTotalExp));
    level->SetText(std::to_string(pomletLevel));
}

void OthersPomletBioRecordLayer::UpdateSatiationGauge(int satiation)
{
    SetGauge(*satiationGauge, satiation, false);
}

void OthersPomletBioRecordLayer::UpdateSmellGauge(int smell)
{
    SetGauge(*smellGauge, smell, false);
}

void OthersPomletBioRecordLayer::UpdatePomletThumbnail(const std::string& thumbUrl)
{
    pomletImage->SetTextureAsync(thumbUrl, 0, false, {this, [this] {
                                                          pomletImage->GetNode().SetActive(true);
                                                          defaultPomletImage->GetNode().SetActive(false);
                                                      }});
}

void OthersPomletBioRecordLayer::DisableReportButton()
{
    if (reportButton)
        reportButton->SetInteractable(false);
    reportButtonDisableImage->SetActive(true);
}

void OthersPomletBioRecordLayer::FadeIn()
{
    Tweens::Value(Owner(this), Alpha(), 1.0f, FadeSeconds, [this](float alpha) { SetAlpha(alpha); }, Ease::OutQuad);
}

void OthersPomletBioRecordLayer::FadeOut()
{
    Tweens::Value(Owner(this), Alpha(), 0.0f, FadeSeconds, [this](float alpha) { SetAlpha(alpha); }, Ease::InQuart);
}

void OthersPomletBioRecordLayer::SetSkin(const PomletSkinSetting& skin)
{
    for (const auto& [targets, color] : {std::pair{&bgColorTargets, skin.bgColor},
                                         {&baseColorTargets, skin.baseColor},
                                         {&gaugeColorTargets, skin.bioGaugeColor},
                                         {&gaugeFrameColorTargets, skin.bioGaugeFrameColor},
                                         {&dotLines, skin.dotLineColor},
                                         {&captionColorTargets, skin.captionColor},
                                         {&textColorTargets, skin.textColor}})
        for (const Ref<Graphic>& target : *targets)
            target->SetColor(color);
}

} // namespace Verant::Pomlet
