/*
 * Draws the level, experience, satiation and smell of a record and fades and recolours the layer
 * that holds them. Opening a record sets every gauge at once from BioRecordPomletData; the later
 * Update calls tween to the values they are given. None of them writes back to the data, so a
 * caller that changes a value has to store it there as well. Both paths share the same text
 * helpers and so print alike.
 */
#include "app/care/BioRecordLayerBase.h"

#include "app/care/BioRecordPomletData.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Verant::Pomlet {

namespace {

constexpr float FadeSeconds = 0.25f;

// Rounds down, so 0.999 reads 99% and 100% appears only once the rate reaches 1.
std::string Percent(float rate)
{
    return Format("{0}%", static_cast<int>(std::floor(rate * 100)));
}

std::string ExpText(std::int64_t exp)
{
    return Format("{0} EXP", exp);
}

// Takes whole percent, while the bar wants a fraction: 75 fills it to 0.75 and prints 75%.
void SetCareGauge(GaugeBar& gauge, int value, bool isInstant)
{
    gauge.SetValue(static_cast<float>(value) / 100, isInstant, 0);
    gauge.SetText(Format("{0}%", value));
}

void Recolor(const std::vector<Ref<Graphic>>& targets, Color color)
{
    for (const Ref<Graphic>& target : targets)
        target->SetColor(color);
}

} // namespace

void BioRecordLayerBase::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(level, totalExp, expGauge, satiationGauge, smellGauge, pomletImage, defaultPomletImage);
    OPTIONAL_FIELDS(bgColorTargets, baseColorTargets, captionColorTargets, textColorTargets, gaugeColorTargets,
                    gaugeFrameColorTargets, dotLines);
}

void BioRecordLayerBase::SetLevelAndGauges(const BioRecordPomletData& data)
{
    level->SetText(std::to_string(data.Level()));
    // Goes through the virtual call so that a subclass's override is reached as well.
    ShowTotalExp(ExpText(data.Exp()));
    expGauge->SetValue(data.ExpGainRate(), true, 0);
    expGauge->SetText(Percent(data.ExpGainRate()));
    SetCareGauge(*satiationGauge, data.Satiation(), true);
    SetCareGauge(*smellGauge, data.Smell(), true);
}

void BioRecordLayerBase::ShowTotalExp(const std::string& text)
{
    totalExp->SetText(text);
}

void BioRecordLayerBase::UpdateExpGauge(float expGainRate, std::int64_t playerTotalExp, int pomletLevel)
{
    expGauge->SetValue(expGainRate, false, 0);
    expGauge->SetText(Percent(expGainRate));
    ShowTotalExp(ExpText(playerTotalExp));
    level->SetText(std::to_string(pomletLevel));
}

void BioRecordLayerBase::UpdateSatiationGauge(int satiation)
{
    SetCareGauge(*satiationGauge, satiation, false);
}

void BioRecordLayerBase::UpdateSmellGauge(int smell)
{
    SetCareGauge(*smellGauge, smell, false);
}

// The species' picture stays up until the callback runs, so a slow load leaves no gap; onShown
// follows the swap.
void BioRecordLayerBase::ShowThumbnail(const std::string& thumbUrl, Callback<> onShown)
{
    pomletImage->SetTextureAsync(thumbUrl, 0, false, {this, [this, onShown] {
                                                          pomletImage->GetNode().SetActive(true);
                                                          defaultPomletImage->GetNode().SetActive(false);
                                                          onShown();
                                                      }});
}

// Starts from the current alpha, so a fade that interrupts another carries on without a jump. The
// running tween is killed first, or both would write the alpha. The time is the same however
// little is left to go.
void BioRecordLayerBase::FadeIn()
{
    if (Alpha() >= 1)
        return;
    Tweens::Kill(Owner(this));
    Tweens::Value(Owner(this), Alpha(), 1.0f, FadeSeconds, [this](float alpha) { SetAlpha(alpha); }, Ease::OutQuad);
}

void BioRecordLayerBase::FadeOut()
{
    if (Alpha() <= 0)
        return;
    Tweens::Kill(Owner(this));
    Tweens::Value(Owner(this), Alpha(), 0.0f, FadeSeconds, [this](float alpha) { SetAlpha(alpha); }, Ease::InQuart);
}

// A list left unfilled, which the optional fields allow, is simply passed over.
void BioRecordLayerBase::SetSkin(const PomletSkinSetting& skin)
{
    Recolor(bgColorTargets, skin.bgColor);
    Recolor(baseColorTargets, skin.baseColor);
    Recolor(gaugeColorTargets, skin.bioGaugeColor);
    Recolor(gaugeFrameColorTargets, skin.bioGaugeFrameColor);
    Recolor(dotLines, skin.dotLineColor);
    Recolor(captionColorTargets, skin.captionColor);
    Recolor(textColorTargets, skin.textColor);
}

} // namespace Verant::Pomlet
