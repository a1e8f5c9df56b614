/*
 * Reads an item template's colour settings and turns its own colour sets from text into colours.
 * The texts stay as stored, and parsing happens when the sets are asked for.
 */
#include "app/rigs/color/ColorTransFlag.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ColorTransFlag);

namespace {

/// "#" and 3, 4, 6 or 8 hexadecimal digits; names of colours are not colour texts here.
std::optional<Color> ParseColorText(std::string_view text)
{
    // The text starts with "#", so the subtraction cannot wrap; a lone "#", made from an empty
    // text, counts 0 digits and is refused.
    const std::size_t digits = text.size() - 1;
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8)
        return std::nullopt;
    // "pink" arrives as "#pink", passes the length test with 4 and is refused here at the "p".
    if (text.substr(1).find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return std::nullopt;
    return Color::Parse(text);
}

} // namespace

void ColorTransFlag::Item::Describe(Fields& fields)
{
    FIELDS(colors);
}

std::vector<Color> ColorTransFlag::Item::Colors() const
{
    std::vector<Color> result;
    result.reserve(colors.size());
    for (const std::string& text : colors) {
        const std::string withHash = text.starts_with('#') ? text : "#" + text;
        result.push_back(ParseColorText(withHash).value_or(Color::Clear()));
    }
    return result;
}

const std::vector<std::vector<Color>>& ColorTransFlag::ColorSpecify() const
{
    static const std::vector<std::vector<Color>> none;
    if (!MultiColor())
        return none;
    // Refilled on every call, so edits to the sets show up; the next call overwrites what an
    // earlier returned reference points to.
    colorSets.clear();
    for (const Item& item : m_colorSpecify)
        colorSets.push_back(item.Colors());
    return colorSets;
}

void ColorTransFlag::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(m_IsColorTrans, m_IsBodyAbsorb, m_IsHairAbsorb, m_IsMainPomletAbsorb, m_IsHairSrcExt,
                    m_colorSpecify, m_GrayBcA, m_GrayBcB, m_GrayBcC, m_ColorTargetA, m_ColorTargetB, m_ColorTargetC,
                    m_ColorLcA, m_ColorLcB, m_ColorLcC, m_ColorHcASrc, m_ColorHcBSrc, m_BakBodyAbsorb, m_BakHairAbsorb);
}

} // namespace Verant::Pomlet
