#pragma once

#include "app/care/checkers/PomletColorLayer.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Verant::Pomlet::Park {

/// A colour on the plump pygmy's own scale: red, green and blue, each from 0 to the room's top.
using PlumpScaledColor = std::array<float, 3>;

/// The colour checker of the plump pygmy: one slider a channel on the room's own scale, and a preview of the pygmy in
/// whatever colour they give. Nothing is sent to the server.
class ParkPlumpPygmyColorLayer final : public PomletColorLayerBase {
public:
    /// From a scaled colour, the pygmy's own colours and the scale's top, to the colours it shows.
    using ToPomletColor =
        std::function<std::vector<Color>(const PlumpScaledColor&, const std::vector<Color>&, const PlumpScaledColor&)>;
    /// From shown colours, the pygmy's own colours and the scale's top, to a scaled colour.
    using ToScaledColor =
        std::function<PlumpScaledColor(const std::vector<Color>&, const std::vector<Color>&, const PlumpScaledColor&)>;

    /// Call it right after the screen is added.
    Task<> Setup(std::string pomletId, std::vector<Color> originalColors, PlumpScaledColor scaledColor,
                 PlumpScaledColor maxScaledColor, ToPomletColor convertScaledToPomletColor,
                 ToScaledColor convertPomletToScaledColor, std::vector<std::string> wearingItems,
                 Callback<> onOpenWebViewPopup, Callback<void(ToastType, std::string, bool)> addToast);
    void UpdateColor(float value, ColorType type) override;
    /// The sliders' values as a scaled colour, each rounded to a whole number, a half to the even one.
    static PlumpScaledColor RoundScaled(const PlumpScaledColor& values);

private:
    ToPomletColor convertScaledToPomletColor;
    PlumpScaledColor maxScaledColor{};
};

} // namespace Verant::Pomlet::Park
