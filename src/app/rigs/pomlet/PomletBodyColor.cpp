/*
 * Works out derived body colours in HSV. For each usable rule, GetHsvColor measures how far the
 * target slot lies from the linked slot in the template's colours, then adds that distance to the
 * chosen colour of the linked slot. GetHsvIndices and GetHsvColorFlags report the targets that the
 * same rule list names.
 */
#include "app/rigs/pomlet/PomletBodyColor.h"

#include "app/rigs/color/HSV.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(PomletBodyColor);
REGISTER_COMPONENT(PomletBodyColorExtend);

namespace {

/// A colour slot of a rule; a rule that names none is skipped.
std::optional<std::size_t> SlotOf(PomletBodyColorExtend::ChangeColor color)
{
    // The enumeration counts from 1 because None is 0, so BcA becomes 0 and BcC becomes 2. None
    // becomes -1 and is refused, as is a number beyond the three slots.
    const int index = static_cast<int>(color) - 1;
    return index >= 0 && index < 3 ? std::optional<std::size_t>(index) : std::nullopt;
}

// Fixed returns the template's own value and ignores both limits. Otherwise the linked sum, which
// can leave the range 0 to 1, is held between them: 1.3 with limits 0.2 and 0.9 gives 0.9.
float Follow(PomletBodyColorExtend::ChangeRule rule, float linked, float templateValue, float low, float high)
{
    if (rule == PomletBodyColorExtend::ChangeRule::Fixed)
        return templateValue;
    return linked < low ? low : linked > high ? high : linked;
}

} // namespace

void PomletBodyColor::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(m_GrayBcA, m_GrayBcB, m_GrayBcC, m_ColorBcA, m_ColorBcB, m_ColorBcC);
}

void PomletBodyColorExtend::ColorChangeRule::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(target, linkTo, saturationRule, saturationMax, saturationMin, brightnessRule, brightnessMax,
                    brightnessMin);
}

void PomletBodyColorExtend::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(colorChangeRules);
}

BodyColors PomletBodyColorExtend::GetHsvColor(const BodyColors& templateColors, const BodyColors& colors) const
{
    // Rules write here but read `colors`, so one derived colour never feeds another. When two
    // rules share a target, the later one wins.
    BodyColors result = colors;
    for (const ColorChangeRule& rule : colorChangeRules) {
        const auto target = SlotOf(rule.target);
        const auto link = SlotOf(rule.linkTo);
        if (!target || !link)
            continue;
        const HSV own = ColorExtension::ToHSV(templateColors[*target]);
        const HSV difference = own - ColorExtension::ToHSV(templateColors[*link]);
        const HSV chosen = ColorExtension::ToHSV(colors[*link]);
        // Hue is a circle from 0 to 1, and taking off the floor wraps it in both directions: 0.9 +
        // 0.3 = 1.2 becomes 0.2, and 0.1 - 0.3 = -0.2 becomes 0.8.
        const float hue = std::clamp(chosen.h + difference.h - std::floor(chosen.h + difference.h), 0.0f, 1.0f);
        const float saturation =
            Follow(rule.saturationRule, chosen.s + difference.s, own.s, rule.saturationMin, rule.saturationMax);
        const float value =
            Follow(rule.brightnessRule, chosen.v + difference.v, own.v, rule.brightnessMin, rule.brightnessMax);
        result[*target] = HSV(hue, saturation, value).ToRGB();
    }
    return result;
}

std::vector<int> PomletBodyColorExtend::GetHsvIndices() const
{
    // Entries stay parallel to the rule list: a target named twice appears twice, and a rule
    // without a target gives -1.
    std::vector<int> indices;
    indices.reserve(colorChangeRules.size());
    for (const ColorChangeRule& rule : colorChangeRules)
        indices.push_back(static_cast<int>(rule.target) - 1);
    return indices;
}

std::array<bool, 3> PomletBodyColorExtend::GetHsvColorFlags() const
{
    // A slot counts as soon as a rule targets it, whether or not that rule also names a link.
    std::array<bool, 3> flags{};
    for (const ColorChangeRule& rule : colorChangeRules)
        if (const auto target = SlotOf(rule.target))
            flags[*target] = true;
    return flags;
}

} // namespace Verant::Pomlet
