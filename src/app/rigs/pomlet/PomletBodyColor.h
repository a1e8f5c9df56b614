#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <array>
#include <vector>

namespace Verant::Pomlet {

/// Three body colours, A, B and C; the server's base colour is A and its two sub colours B and C.
using BodyColors = std::array<Color, 3>;

/// The grey keys that a creature's body art is painted with, and the colours that the template shows.
class PomletBodyColor final : public Component {
public:
    static constexpr Color DefaultSrcColorBcA = Color::FromBytes(230, 230, 230);
    static constexpr Color DefaultSrcColorBcB = Color::FromBytes(204, 204, 204);
    static constexpr Color DefaultSrcColorBcC = Color::FromBytes(32, 32, 32);

    BodyColors GetGrayColors() const { return {m_GrayBcA, m_GrayBcB, m_GrayBcC}; }
    BodyColors GetColors() const { return {m_ColorBcA, m_ColorBcB, m_ColorBcC}; }

    void Describe(Fields& fields) override;

    Color m_GrayBcA = DefaultSrcColorBcA;
    Color m_GrayBcB = DefaultSrcColorBcB;
    Color m_GrayBcC = DefaultSrcColorBcC;
    Color m_ColorBcA{1, 1, 1, 1};
    Color m_ColorBcB{0.5f, 0.5f, 0.5f, 1};
    Color m_ColorBcC{0, 0, 0, 1};
};

/// Derives some of a creature's body colours from another one, keeping the template's distance in hue and, where a
/// rule says so, in saturation and brightness.
class PomletBodyColorExtend final : public Component {
public:
    enum class ChangeColor : std::int32_t { None, BcA, BcB, BcC };
    enum class ChangeRule : std::int32_t { Fixed, Link };

    struct ColorChangeRule {
        void Describe(Fields& fields);

        ChangeColor target = ChangeColor::None;
        ChangeColor linkTo = ChangeColor::None;
        ChangeRule saturationRule = ChangeRule::Fixed;
        float saturationMax = 1;
        float saturationMin = 0;
        ChangeRule brightnessRule = ChangeRule::Fixed;
        float brightnessMax = 1;
        float brightnessMin = 0;
    };

    const std::vector<ColorChangeRule>& ColorChangeRules() const { return colorChangeRules; }
    /// The chosen colours with the derived ones replaced. Each rule reads only the template's and the chosen colours.
    BodyColors GetHsvColor(const BodyColors& templateColors, const BodyColors& colors) const;
    /// The indices of the derived colours, rule by rule.
    std::vector<int> GetHsvIndices() const;
    std::array<bool, 3> GetHsvColorFlags() const;

    void Describe(Fields& fields) override;

    std::vector<ColorChangeRule> colorChangeRules;
};

} // namespace Verant::Pomlet
