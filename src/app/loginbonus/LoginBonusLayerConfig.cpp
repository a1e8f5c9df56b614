/*
 * Reads a calendar's layer settings from JSON, tolerating missing or mistyped fields. Parse fails
 * only when the text is not a JSON object; otherwise each field is read by itself, and one that
 * does not fit keeps its default or, for a colour, stays empty.
 */
#include "app/loginbonus/LoginBonusLayerConfig.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet {

namespace {

constexpr std::size_t RGBALength = 4;
constexpr double ByteMaximum = 255;

void ReadText(const nlohmann::json& object, const char* key, std::string& text)
{
    if (const auto found = object.find(key); found != object.end() && found->is_string())
        text = found->get<std::string>();
}

std::optional<Color> ReadColor(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        return std::nullopt;
    std::vector<double> values;
    for (const auto& value : *found) {
        // One value that is not a number rejects the whole colour.
        if (!value.is_number())
            return std::nullopt;
        values.push_back(value.get<double>());
    }
    return ConvertColorFor(values);
}

} // namespace

// Takes exactly four values, red, green, blue and alpha, each from 0 to 255. For example, 255, 51,
// 0, 255 becomes 1, 0.2, 0, 1. Values outside the range are not clamped.
std::optional<Color> ConvertColorFor(const std::vector<double>& rgba)
{
    if (rgba.size() != RGBALength)
        return std::nullopt;
    const auto part = [&](std::size_t index) { return static_cast<float>(rgba[index] / ByteMaximum); };
    return Color{part(0), part(1), part(2), part(3)};
}

std::optional<LoginBonusLayerConfig> LoginBonusLayerConfig::Parse(std::string_view json)
{
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends at the check below.
    const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    LoginBonusLayerConfig config;
    ReadText(object, "attention_text", config.attention_text);
    ReadText(object, "overview_text", config.overview_text);
    ReadText(object, "period_text", config.period_text);
    ReadText(object, "toggle_text", config.toggle_text);
    ReadText(object, "greeting_text", config.greeting_text);
    config.attention_color = ReadColor(object, "attention_color");
    config.toggleText_color = ReadColor(object, "toggleText_color");
    if (const auto active = object.find("attention_active"); active != object.end() && active->is_boolean())
        config.attention_active = active->get<bool>();
    if (const auto texts = object.find("custom_text"); texts != object.end() && texts->is_array()) {
        // An item that is not a string becomes an empty one, so that later items keep their
        // positions: "a", 5, "b" is read as "a", "", "b".
        for (const auto& text : *texts)
            config.custom_text.push_back(text.is_string() ? text.get<std::string>() : std::string());
    }
    return config;
}

} // namespace Verant::Pomlet
