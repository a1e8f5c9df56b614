/*
 * Turns a tapped ticker link into a scene change. ParseTelopLink accepts or refuses the text as a
 * whole without side effects, and OnClickTelopBar then checks that the scene is available before
 * loading it, sending park links through GotoPark. A link that does not parse is ignored.
 */
#include "app/ui/layer/LayerHandler.h"

#include "app/core/NotAvailable.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/core/scene/SchemeLink.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Strings.h"

namespace Verant::Pomlet {

namespace {

/// The value of "key=value"; none without "=". A second "=" ends the value.
std::optional<std::string> ValueOf(const std::string& item)
{
    const auto parts = Split(item, "=");
    if (parts.size() < 2)
        return std::nullopt;
    return parts[1];
}

// Case and surrounding spaces do not matter; anything but "true", such as "1" or an empty text, is
// false.
bool ReadBool(std::string_view text)
{
    return ToLower(Trim(text)) == "true";
}

} // namespace

std::optional<SceneType> LayerHandler::TryParseSceneType(std::string_view text)
{
    return SchemeLink::TryParseSceneType(text);
}

// A link is "jump", a scene name and a word, parted by slashes. The word "park" calls for a fourth
// part: "gateid=5,areaid=2" gives gate 5, area 2 and vox false. The scene name must be valid even
// then, though the park is what opens.
std::optional<LayerHandler::TelopLink> LayerHandler::ParseTelopLink(std::string_view link)
{
    const auto parts = Split(link, "/");
    if (parts.size() < 3 || parts[0] != "jump")
        return std::nullopt;
    const auto scene = TryParseSceneType(parts[1]);
    if (!scene)
        return std::nullopt;
    // A scene takes one word from the ticker; what follows it is not read.
    if (parts[2] != "park")
        return TelopLink{.scene = *scene, .parameter = parts[2]};
    if (parts.size() < 4)
        return std::nullopt;

    const auto items = Split(parts[3], ",");
    std::vector<std::string> values;
    for (const std::string& item : items) {
        const auto value = ValueOf(item);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    static constexpr std::string_view Keys[] = {"gateid", "areaid", "isvox"};
    // Also keeps the index into Keys below within its bounds.
    if (items.empty() || items.size() > std::size(Keys))
        return std::nullopt;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // Keys are matched by position, so later ones can be left out but not earlier ones:
        // "areaid=2" alone is refused because gateid must come first.
        if (!items[index].starts_with(Keys[index]))
            return std::nullopt;
    }
    // Pads the omitted values with empty strings, so that all three can be read; an empty isvox
    // reads as false.
    values.resize(std::size(Keys));
    return TelopLink{
        .scene = *scene, .toPark = true, .gateId = values[0], .areaId = values[1], .vox = ReadBool(values[2])};
}

void LayerHandler::OnClickTelopBar(const std::string& link)
{
    const Ref<ISceneHandler> scenes = sceneHandler;
    const auto target = ParseTelopLink(link);
    if (!scenes || !target)
        return;
    // A scene that this build does not have yet is a feature to come, not a failure.
    const SceneType scene = target->toPark ? SceneType::Park : target->scene;
    if (!SchemeLink::IsSceneAvailable(scene)) {
        NotAvailable(EnumName(scene));
        return;
    }
    if (target->toPark)
        GotoPark(target->gateId, target->areaId, target->vox);
    else
        scenes->LoadScene(target->scene, {{"scheme_parameter", target->parameter}});
}

void LayerHandler::GotoPark(const std::string& gateId, const std::string& areaId, bool vox)
{
    const Ref<ISceneHandler> scenes = sceneHandler;
    if (!scenes)
        return;
    // Without a gate the park opens with no arguments, and the area and vox are ignored.
    if (gateId.empty()) {
        scenes->LoadScene(SceneType::Park);
        return;
    }
    SceneArguments arguments{{"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct}, {"NextGateId", gateId}};
    if (!areaId.empty())
        arguments.Add({"NextAreaId", areaId});
    // The vox flag affects only the choice of load parameters; the gate and area are passed the
    // same way in both cases.
    scenes->LoadScene(SceneType::Park, vox ? SceneLoadParam::DefaultVoxLoadParam : SceneLoadParam::DefaultLoadParam,
                      std::move(arguments));
}

} // namespace Verant::Pomlet
