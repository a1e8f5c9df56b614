/*
 * Turns a JSON record into style, colours and markup in which only size tags still work. Every
 * field is required, since `at` throws for a missing one.
 */
#include "engine/ui/native/NativeTextRecord.h"

#include "engine/core/Strings.h"
#include "engine/device/NativeTextPlugin.h"
#include "engine/text/RichText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

namespace {

/// Font sizes come in a phone's density-independent pixels, of which the screen is 375 wide.
constexpr float PixelsPerPoint = 2;

Color UnpackColor(std::int32_t argb)
{
    // Alpha is in the top byte. Masking also drops the sign bits that shifting a negative number
    // brings in: -65536 becomes opaque red.
    return Color::FromBytes(argb >> 16 & 255, argb >> 8 & 255, argb & 255, argb >> 24 & 255);
}

TextAlign AlignOf(int gravity)
{
    const auto& codes = NativeTextPlugin::GravityCodes;
    // The position of a code is the value of the alignment, so the table must keep the order of
    // `TextAlign`. Unknown codes mean top left.
    const auto found = std::ranges::find(codes, gravity);
    return found == codes.end() ? TextAlign::TopLeft : static_cast<TextAlign>(found - codes.begin());
}

std::string KeepOnlySizeTags(std::string_view text)
{
    // Everything is escaped first and only size tags are restored, so other tags appear as text.
    return ReplaceAll(ReplaceAll(EscapeRichText(text), "<lt>size=", "<size="), "<lt>/size>", "</size>");
}

} // namespace

NativeTextRecord NativeTextRecord::Parse(const std::string& json)
{
    const auto record = nlohmann::json::parse(json);
    return {.id = record.at("id"),
            .active = record.at("active"),
            .markup = KeepOnlySizeTags(record.at("text").get<std::string>()),
            .style = {.fontSize = record.at("font_size").get<float>() * PixelsPerPoint,
                      .wrap = !record.at("single_line"),
                      .align = AlignOf(record.at("gravity")),
                      .overflow = record.at("truncate_height") ? TextOverflow::Ellipsis : TextOverflow::Visible,
                      .lineSpacing = record.at("line_spacing")},
            .color = UnpackColor(record.at("color")),
            .background = UnpackColor(record.at("backgroundColor"))};
}

} // namespace Engine
