#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// Which colour replaces one key of an item: the main creature's three, the avatar's body colours or its hair colours.
/// A target that the wearer does not hold yet gives opaque black.
enum class ColorTarget : std::int32_t {
    None,
    ColorLcA,
    ColorLcB,
    ColorLcC,
    ColorBcA,
    ColorBcB,
    ColorBcC,
    ColorHcA,
    ColorHcB
};
/// Which of the main creature's colours an item hands on as the avatar's hair colour.
enum class PomletColorSrc : std::int32_t { None, ColorLcA, ColorLcB, ColorLcC };

/// Says on an item template whether, and how, the item takes over colours from its wearer or from the player's main
/// creature, and which colour sets of its own it offers.
///
///     <With.ColorTransFlag m_IsColorTrans="true" m_IsMainPomletAbsorb="true" m_ColorTargetB="ColorLcB"/>
class ColorTransFlag final : public Component {
public:
    /// One colour set of the item's own, as colour texts.
    struct Item {
        void Describe(Fields& fields);
        /// Each text as a colour; "#" may be left out, and a text that is no colour gives transparent black.
        std::vector<Color> Colors() const;

        std::vector<std::string> colors{"", ""};
    };

    bool IsColorTrans() const { return m_IsColorTrans; }
    void SetIsColorTrans(bool value) { m_IsColorTrans = value; }
    bool IsBodyAbsorb() const { return m_IsBodyAbsorb; }
    void SetIsBodyAbsorb(bool value) { m_IsBodyAbsorb = value; }
    bool IsHairAbsorb() const { return m_IsHairAbsorb; }
    void SetIsHairAbsorb(bool value) { m_IsHairAbsorb = value; }
    bool IsMainPomletAbsorb() const { return m_IsMainPomletAbsorb; }
    void SetIsMainPomletAbsorb(bool value) { m_IsMainPomletAbsorb = value; }
    bool IsHairSrcExt() const { return m_IsHairSrcExt; }
    void SetIsHairSrcExt(bool value) { m_IsHairSrcExt = value; }

    const Color& GrayBcA() const { return m_GrayBcA; }
    const Color& GrayBcB() const { return m_GrayBcB; }
    const Color& GrayBcC() const { return m_GrayBcC; }
    ColorTarget ColorTargetA() const { return m_ColorTargetA; }
    ColorTarget ColorTargetB() const { return m_ColorTargetB; }
    ColorTarget ColorTargetC() const { return m_ColorTargetC; }
    PomletColorSrc ColorHcASrc() const { return m_ColorHcASrc; }
    PomletColorSrc ColorHcBSrc() const { return m_ColorHcBSrc; }

    /// Whether the item has colour sets of its own.
    bool MultiColor() const { return !m_colorSpecify.empty(); }
    /// One colour array a set; without sets always the same empty array.
    const std::vector<std::vector<Color>>& ColorSpecify() const;
    /// The item's own creature colours, the base of its colour rules.
    std::array<Color, 3> DefaultPomletColors() const { return {m_ColorLcA, m_ColorLcB, m_ColorLcC}; }

    void Describe(Fields& fields) override;

    bool m_IsColorTrans = false;
    bool m_IsBodyAbsorb = false;
    bool m_IsHairAbsorb = false;
    bool m_IsMainPomletAbsorb = false;
    bool m_IsHairSrcExt = false;
    std::vector<Item> m_colorSpecify;
    Color m_GrayBcA = Color::FromBytes(230, 230, 230);
    Color m_GrayBcB = Color::FromBytes(204, 204, 204);
    Color m_GrayBcC = Color::FromBytes(32, 32, 32);
    ColorTarget m_ColorTargetA = ColorTarget::ColorLcA;
    ColorTarget m_ColorTargetB = ColorTarget::ColorLcB;
    ColorTarget m_ColorTargetC = ColorTarget::ColorLcC;
    Color m_ColorLcA = Color::Black();
    Color m_ColorLcB = Color::Black();
    Color m_ColorLcC = Color::Black();
    PomletColorSrc m_ColorHcASrc = PomletColorSrc::None;
    PomletColorSrc m_ColorHcBSrc = PomletColorSrc::None;
    bool m_BakBodyAbsorb = false;
    bool m_BakHairAbsorb = false;

private:
    mutable std::vector<std::vector<Color>> colorSets;
};

} // namespace Verant::Pomlet
