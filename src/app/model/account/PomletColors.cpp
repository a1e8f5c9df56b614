/*
 * Converts creature colours between the server's messages, with whole numbers per channel, and the
 * engine's float colours, in the fixed order base, first other, second other.
 */
#include "app/model/account/PomletColors.h"

#include "common/common_pomlet.pb.h"
#include "engine/core/Error.h"

#include <cmath>

namespace Verant::Pomlet {

namespace {

Color ToColor(const ::common::ProtoColor& color)
{
    // The mask keeps the low byte, so 255 stays 255 but 300 becomes 44.
    const auto byte = [](std::uint32_t channel) { return static_cast<int>(channel & 0xFF); };
    return Color::FromBytes(byte(color.red()), byte(color.green()), byte(color.blue()), byte(color.alpha()));
}

::common::ProtoColor ToProtoColor(const Color& color)
{
    // Clamping comes first, so 1.7 gives 255 and -0.2 gives 0. Then 0.5 becomes 127, from 127.5.
    const auto byte = [](float channel) {
        return static_cast<std::uint32_t>(std::floor(std::clamp(channel, 0.0F, 1.0F) * 255));
    };
    ::common::ProtoColor message;
    message.set_red(byte(color.r));
    message.set_green(byte(color.g));
    message.set_blue(byte(color.b));
    return message;
}

} // namespace

std::vector<Color> ToColorArray(const ::common::PomletColor& color)
{
    return {ToColor(color.base_color()), ToColor(color.sub_color_1()), ToColor(color.sub_color_2())};
}

::common::PomletColor ToPomletColor(const std::vector<Color>& colors)
{
    // Colours after the third are ignored.
    if (colors.size() < 3)
        throw Error("A creature needs three colours, not {0}.", colors.size());
    ::common::PomletColor message;
    *message.mutable_base_color() = ToProtoColor(colors[0]);
    *message.mutable_sub_color_1() = ToProtoColor(colors[1]);
    *message.mutable_sub_color_2() = ToProtoColor(colors[2]);
    return message;
}

} // namespace Verant::Pomlet
