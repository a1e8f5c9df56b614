#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>

namespace Engine {
class Graphic;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class BioRecordPomletData;
class GaugeBar;
class Q7Button;
class Q7Image;
struct PomletSkinSetting;

/// A care gauge at a value from 0 to 100, with the value as its text.
void ShowCareGauge(GaugeBar& gauge, int value, bool isInstant);
/// Flies a food's picture up from where `from` stands and lets it fade; each call flies one of its own.
void FlyFoodPicture(const Ref<Q7Image>& prefab, const Ref<Node>& parent, const Node& from, const std::string& itemId);

/// What the care lists over a creature's record share: a sheet from the bottom with the creature's hunger and smell
/// gauges, a row of item cells, the picture that flies up from a cell that gives, and the season's colours of it all.
/// They fade in and out as the record does.
class CareListMenuBase : public AbstractSubLayer {
public:
    void UpdateSatiationGauge(int satiation);
    void UpdateSmellGauge(int smell);

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN_BIORECORD; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT_BIORECORD; }
    Task<> OnOpen() override;

    /// The parts of every care list, with the names of the flying picture's parent and template in the template.
    void DescribeList(Fields& fields, std::string_view flyingParentName, std::string_view flyingPrefabName);
    /// Both gauges at once, the smell first.
    void ShowGauges(const BioRecordPomletData& data);
    void FlyFrom(const Node& cell, const std::string& itemId);
    virtual void SetSkin(const PomletSkinSetting& skin);

    Ref<Engine::RectTransform> background;
    Ref<Q7Button> backButton;
    Ref<Node> itemParent;
    Ref<Node> flyingParent;
    Ref<Q7Image> flyingPrefab;
    Ref<GaugeBar> satiationGauge;
    Ref<GaugeBar> smellGauge;
    Ref<Node> balloonLayer;
    Ref<Q7Image> bgImage;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> satiationLabel;
    Ref<Engine::Text> smellLabel;
    // The parts that the season recolours besides those above.
    Ref<Engine::Graphic> closeButtonImage;
    Ref<Engine::Graphic> closeButtonIcon;
    Ref<Engine::Graphic> satiationGaugeImage;
    Ref<Engine::Graphic> satiationGaugeFrameImage;
    Ref<Engine::Graphic> satiationMaskImage;
    Ref<Engine::Graphic> smellGaugeImage;
    Ref<Engine::Graphic> smellGaugeFrameImage;
    Ref<Engine::Graphic> smellMaskImage;
};

/// Colours a part when the template has it.
template<typename T>
void Tint(const Ref<T>& part, Color color)
{
    if (part)
        part->SetColor(color);
}

} // namespace Verant::Pomlet
