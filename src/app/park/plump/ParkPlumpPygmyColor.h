#pragma once

#include "app/park/plump/ParkPlumpPygmyColorLayer.h"
#include "engine/core/Color.h"

#include <vector>

namespace common {
class ProtoColor;
}

/// The plump pygmy's one colour for the whole room, kept by the server on a scale of its own, and the three key colours
/// of its rig. Each channel of the scale moves that channel of all three key colours by one offset: 0 brings the
/// largest of them to 0, the top of the scale brings the smallest to 1, and the scale runs evenly between.
namespace Verant::Pomlet::Park::PlumpPygmyColor {

/// The key colours to show for a scaled colour, from the creature's own three; always three, each fully opaque.
std::vector<Color> ConvertScaledToPomletColor(const PlumpScaledColor& scaledColor,
                                              const std::vector<Color>& defaultColor,
                                              const PlumpScaledColor& maxScaledColor);
/// The scaled colour of shown key colours, each channel a whole number (halves to the even one). Per channel the
/// largest change from the creature's own colours counts; of equal ones, the first.
PlumpScaledColor ConvertPomletToScaledColor(const std::vector<Color>& pomletColor,
                                            const std::vector<Color>& defaultColor,
                                            const PlumpScaledColor& maxScaledColor);

PlumpScaledColor FromProto(const ::common::ProtoColor& color);
/// A peer's colour is outside input: each channel is kept within 0 and the top of the scale.
PlumpScaledColor Clamped(PlumpScaledColor color, const PlumpScaledColor& maxScaledColor);

} // namespace Verant::Pomlet::Park::PlumpPygmyColor
