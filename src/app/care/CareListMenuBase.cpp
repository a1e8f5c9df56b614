/*
 * Runs the shared behaviour of the care lists: the two gauges, the food picture that flies up from
 * a cell, and the season's colours. A derived list registers its parts through DescribeList, sets
 * the gauges with ShowGauges and later moves them with the two update methods. The gauge and
 * flying helpers are free functions, so they also work without such a list.
 */
#include "app/care/CareListMenuBase.h"

#include "app/care/BioRecordPomletData.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

namespace {

constexpr float GaugeMax = 100;
constexpr float FlyHeight = 100;
constexpr float FlySeconds = 0.5f;
constexpr float FlyScale = 0.9f;
// The fade waits 0.3 s and lasts 0.2 s, so it ends together with the 0.5 s rise.
constexpr float FlyFadeDelay = 0.3f;
constexpr float FlyFadeSeconds = 0.2f;

} // namespace

void ShowCareGauge(GaugeBar& gauge, int value, bool isInstant)
{
    // The bar takes a share and the text the plain number: 45 gives 0.45 and "45%". The value is
    // not clamped here.
    gauge.SetValue(static_cast<float>(value) / GaugeMax, isInstant, 0);
    gauge.SetText(Format("{0}%", value));
}

void FlyFoodPicture(const Ref<Q7Image>& prefab, const Ref<Node>& parent, const Node& from, const std::string& itemId)
{
    const Ref<Q7Image> icon = Instantiate(prefab, parent);
    // Drawn within its rectangle: the picture's own size is larger than a screen wants.
    icon->SetItemThumbnailAsync(IconType::TrimmedFood, IconSize::M, itemId, false);
    icon->GetNode().SetActive(true);
    // The copy hangs under another parent than the cell, so it is placed by world position. This
    // must come before the sequence, whose relative move starts from here.
    icon->GetNode().SetWorldPosition(from.WorldPosition());
    const Ref<Node> flying(&icon->GetNode());
    // The rise, the shrinking and the delayed fade run side by side. The copy is destroyed only
    // when the whole sequence completes, so copies from quick taps do not disturb each other.
    Tweens::NewSequence()
        .Append(Tweens::MoveLocalY(*flying, FlyHeight, FlySeconds, Ease::OutSine).Relative())
        .Join(Tweens::Scale(*flying, Vec3(FlyScale, FlyScale, 1), FlySeconds, Ease::OutBounce))
        .Join(Tweens::Fade(icon, 0, FlyFadeSeconds).Delayed(FlyFadeDelay))
        .OnComplete(flying, [flying] { flying->Destroy(); });
}

void CareListMenuBase::DescribeList(Fields& fields, std::string_view flyingParentName,
                                    std::string_view flyingPrefabName)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(background, backButton, itemParent, satiationGauge, smellGauge);
    // Only these two names differ between the lists' templates. Parts in the optional group below
    // may be missing, which is why SetSkin colours them through Tint.
    fields.Add(flyingParentName, flyingParent);
    fields.Add(flyingPrefabName, flyingPrefab);
    OPTIONAL_FIELDS(balloonLayer, bgImage, titleText, satiationLabel, smellLabel, closeButtonImage, closeButtonIcon,
                    satiationGaugeImage, satiationGaugeFrameImage, satiationMaskImage, smellGaugeImage,
                    smellGaugeFrameImage, smellMaskImage);
}

void CareListMenuBase::ShowGauges(const BioRecordPomletData& data)
{
    ShowCareGauge(*smellGauge, data.Smell(), true);
    ShowCareGauge(*satiationGauge, data.Satiation(), true);
}

void CareListMenuBase::UpdateSatiationGauge(int satiation)
{
    // Passes false for isInstant, unlike ShowGauges, as this is a change to a gauge already on
    // view.
    ShowCareGauge(*satiationGauge, satiation, false);
}

void CareListMenuBase::UpdateSmellGauge(int smell)
{
    ShowCareGauge(*smellGauge, smell, false);
}

void CareListMenuBase::FlyFrom(const Node& cell, const std::string& itemId)
{
    FlyFoodPicture(flyingPrefab, flyingParent, cell, itemId);
}

Task<> CareListMenuBase::OnOpen()
{
    // The background is extended before the base class's opening is awaited, so the sheet has its
    // full size by the time that runs.
    SafeAreaExpansionBottom(*background);
    co_await AbstractSubLayer::OnOpen();
}

void CareListMenuBase::SetSkin(const PomletSkinSetting& skin)
{
    Tint(bgImage, skin.bgColor);
    // The pairs hold pointers to the fields, so no reference is copied; the first one spells out
    // the pair type for the rest.
    for (const auto& [part, color] : {std::pair{&closeButtonIcon, skin.bgColor},
                                      {&closeButtonImage, skin.baseColor},
                                      {&satiationGaugeImage, skin.bioGaugeColor},
                                      {&smellGaugeImage, skin.bioGaugeColor},
                                      {&satiationGaugeFrameImage, skin.bioGaugeFrameColor},
                                      {&smellGaugeFrameImage, skin.bioGaugeFrameColor},
                                      {&satiationMaskImage, skin.bgColor},
                                      {&smellMaskImage, skin.bgColor}})
        Tint(*part, color);
    Tint(titleText, skin.baseColor);
    Tint(satiationLabel, skin.captionColor);
    Tint(smellLabel, skin.captionColor);
}

} // namespace Verant::Pomlet
