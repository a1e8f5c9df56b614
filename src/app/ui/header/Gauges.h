#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Image;

/// Something that shows a fraction from 0 to 1.
class IGauge {
public:
    virtual ~IGauge() = default;
    /// `round` of 1 or more asks for a full lap first, where the gauge can show one.
    virtual void SetValue(float value, bool isInstant, int round) = 0;
};

/// A ring filled by an amount, as around the level in the header.
class GaugeCircle : public UiComponent, public IGauge {
public:
    void SetValue(float value, bool isInstant, int round) override;
    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> gauge;
};

/// A horizontal bar that grows from the left of its frame, with an optional text.
class GaugeBar : public UiComponent, public IGauge {
public:
    void SetValue(float value, bool isInstant, int round) override;
    /// Sets the text, when the bar has one.
    void SetText(const std::string& text);
    void Describe(Fields& fields) override;

private:
    Ref<RectTransform> frameRect;
    Ref<RectTransform> gaugeRect;
    Ref<Text> gaugeText;
    float value = 0;
};

enum class GaugeStatus { Normal, Warning, Last };

/// The Diz Power bar: its colour tells how low it is, and a shadow trails behind it when it drops.
class StaminaGaugeBar : public UiComponent, public IGauge {
public:
    struct ColorData {
        GaugeStatus status = GaugeStatus::Normal;
        Color color = Color::White();
        void Describe(Fields& fields);
    };

    void SetValue(float value, bool isInstant, int round) override;
    /// The borders in points of a maximum.
    void SetColorBarder(int last, int warning, int max);
    void SetBorders(float warning, float last)
    {
        warningBorder = warning;
        lastBorder = last;
    }
    float Value() const { return value; }
    GaugeStatus Status() const;
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void Recolor();

    Ref<Q7Image> gauge;
    Ref<Q7Image> shadow;
    float minWidth = 0;
    float shadowDelay = 0;
    std::vector<ColorData> gaugeColors;
    Ref<RectTransform> frameRect;
    float warningBorder = 0;
    float lastBorder = 0;
    float value = -1;
};

} // namespace Verant::Pomlet
