#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

/// The texts and colours that a calendar's master row gives its screen, as a JSON object. Every key is optional;
/// keys it does not know, and values of another type, are passed over.
struct LoginBonusLayerConfig {
    std::string attention_text;
    std::string overview_text;
    std::string period_text;
    std::string toggle_text;
    std::string greeting_text;
    /// Only from exactly four numbers, red, green, blue and alpha of 0 to 255.
    std::optional<Color> attention_color;
    std::optional<Color> toggleText_color;
    bool attention_active = true;
    std::vector<std::string> custom_text;

    /// None for an empty text, or one that is not a JSON object.
    static std::optional<LoginBonusLayerConfig> Parse(std::string_view json);
};

/// A colour of four numbers of 0 to 255; none for any other count.
std::optional<Color> ConvertColorFor(const std::vector<double>& rgba);

} // namespace Verant::Pomlet
