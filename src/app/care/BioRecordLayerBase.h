#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class BioRecordPomletData;
class GaugeBar;
class Q7Image;
class Q7RawImage;
struct PomletSkinSetting;

/// What the records of the player's own creatures and of another player's runaway share: the level with its total
/// experience, the gauges of experience, belly and smell, the creature's picture over its species' own, the fades
/// while a food list is open, and the colours that a season gives them.
class BioRecordLayerBase : public AbstractSubLayer {
public:
    void UpdateExpGauge(float expGainRate, std::int64_t playerTotalExp, int pomletLevel);
    void UpdateSatiationGauge(int satiation);
    void UpdateSmellGauge(int smell);
    void FadeIn();
    void FadeOut();
    void SetSkin(const PomletSkinSetting& skin);

    void Describe(Fields& fields) override;

protected:
    /// Both records slide up over the island and back down.
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

    /// The level, the total and the three gauges as the data has them, without tweens.
    void SetLevelAndGauges(const BioRecordPomletData& data);
    /// Loads the picture at that address and shows it in place of the species' own once it is there.
    void ShowThumbnail(const std::string& thumbUrl, Callback<> onShown = {});
    /// Writes the total experience wherever the screen shows it.
    virtual void ShowTotalExp(const std::string& text);

    Ref<Text> level;
    Ref<Text> totalExp;
    Ref<GaugeBar> expGauge;
    Ref<GaugeBar> satiationGauge;
    Ref<GaugeBar> smellGauge;
    Ref<Q7RawImage> pomletImage;
    Ref<Q7Image> defaultPomletImage;
    // The parts that the season recolours.
    std::vector<Ref<Graphic>> bgColorTargets;
    std::vector<Ref<Graphic>> baseColorTargets;
    std::vector<Ref<Graphic>> captionColorTargets;
    std::vector<Ref<Graphic>> textColorTargets;
    std::vector<Ref<Graphic>> gaugeColorTargets;
    std::vector<Ref<Graphic>> gaugeFrameColorTargets;
    std::vector<Ref<Graphic>> dotLines;
};

} // namespace Verant::Pomlet
