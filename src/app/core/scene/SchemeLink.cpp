/*
 * Reads slash-separated links of the form "jump/scene/what to do" and decides whether they open a
 * scene or act in the current one. RouteOf weighs the link against the current scene, while
 * ReadJump parses it without that context. Both take the scene through TryParseSceneType, which
 * holds links to the list of player scenes. The remaining helpers check a scene's template, name
 * its feature and read "name=value" segments.
 */
#include "app/core/scene/SchemeLink.h"

#include "engine/assets/Resources.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"

#include <algorithm>

namespace Verant::Pomlet::SchemeLink {

using Engine::ParseEnum;
using Engine::ParseInt;
using Engine::Split;

namespace {

/// The scenes a link may open: each loads with no arguments and is a place the player goes to.
constexpr SceneType PlayerScenes[] = {
    SceneType::Pot,
    SceneType::PotLayout,
    SceneType::Dressup,
    SceneType::DressupPomlet,
    SceneType::Shop,
    SceneType::Quest,
    SceneType::Vip,
    SceneType::YamiShop,
    SceneType::Park,
    SceneType::LuckyBag,
    SceneType::VoxShopScene,
    SceneType::LuckyJumbo,
    SceneType::DeroverShopScene,
    SceneType::CreatorShopScene,
};

bool IsPlayerScene(SceneType type)
{
    return std::ranges::find(PlayerScenes, type) != std::end(PlayerScenes);
}

} // namespace

std::vector<std::string> Segments(std::string_view link)
{
    return Split(link, "/");
}

Route RouteOf(std::string_view link, SceneType current)
{
    const std::vector<std::string> segments = Segments(link);
    // Anything that is not a jump with a target stays whole as an action, slashes included.
    if (segments[0] != "jump" || segments.size() < 2)
        return {.kind = Route::Kind::Action, .action = std::string(link)};
    const std::optional<SceneType> openable = TryParseSceneType(segments[1]);
    // The name comparison also covers a current scene that links may not open: in `Title`,
    // "jump/Title/x" gives the action "x". The second test catches aliases and numbers, such as
    // "island" while in `Pot`.
    const bool here = segments[1] == Engine::EnumName(current) || openable == current;
    // In `Park`, "jump/Park/a/b/c" becomes the action "a/b". A bare "jump/Park" has nothing to do
    // there, so it falls through and opens the scene.
    if (here && segments.size() >= 3)
        return {.kind = Route::Kind::Action,
                .action = segments.size() >= 4 ? segments[2] + "/" + segments[3] : segments[2]};
    if (!openable)
        return {};
    // The parameter is the third segment alone; ReadJump joins the fourth to it.
    return {.kind = Route::Kind::Open,
            .scene = *openable,
            .parameter = segments.size() >= 3 ? std::optional(segments[2]) : std::nullopt};
}

std::optional<SceneType> TryParseSceneType(std::string_view segment)
{
    if (segment == "Island" || segment == "island")
        return SceneType::Pot;
    std::optional<SceneType> scene = ParseEnum<SceneType>(segment);
    // Digits alone qualify as a number, so a sign or a space rules the segment out.
    const bool digits = !segment.empty() && std::ranges::all_of(segment, [](char c) { return c >= '0' && c <= '9'; });
    if (!scene && digits) {
        // "21" becomes `Park`, counting the enumerators from 0. Inserting one in the middle would
        // shift what such links open.
        if (const auto number = ParseInt(segment))
            scene = static_cast<SceneType>(*number);
    }
    // Filters names and numbers alike: "4" is `Title`, which is not in the list, and a number
    // beyond the last enumerator matches nothing either.
    if (!scene || !IsPlayerScene(*scene))
        return std::nullopt;
    return scene;
}

namespace {

/// "jump", the scene and what it is to do.
constexpr std::size_t SchemeParameterMinCount = 3;

/// What a scene opened by a link is given: the third part, and the fourth after a "/"; further parts are dropped.
std::string GetSchemeForLoadScene(const std::vector<std::string>& parts)
{
    // Needs at least three parts, which ReadJump checks before it calls this.
    return parts.size() > SchemeParameterMinCount ? parts[2] + "/" + parts[3] : parts[2];
}

} // namespace

std::optional<Jump> ReadJump(std::string_view link)
{
    const std::vector<std::string> parts = Segments(link);
    if (parts.size() < SchemeParameterMinCount || parts[0] != "jump")
        return std::nullopt;
    const std::optional<SceneType> scene = TryParseSceneType(parts[1]);
    if (!scene)
        return std::nullopt;
    // "jump/Quest/a/b" gives the action "a" and the parameter "a/b"; with no fourth part the two
    // are equal.
    return Jump{.scene = *scene, .action = parts[2], .parameter = GetSchemeForLoadScene(parts)};
}

bool IsSceneAvailable(SceneType type)
{
    // Tests by loading the template, so a scene absent from the resources gives false. A type
    // without a scene name throws in ToJpnName instead.
    return static_cast<bool>(Engine::Resources::TryLoad<Engine::Template>("Scenes/" + ToJpnName(type)));
}

std::string FeatureOf(SceneType type)
{
    // These three have their own feature keys; other types use the enumerator's name, so renaming
    // an enumerator changes its key.
    switch (type) {
    case SceneType::LuckyBag:
        return "lucky-bags";
    case SceneType::DeroverShopScene:
        return "street-shops";
    case SceneType::CreatorShopScene:
        return "creator-shops";
    default:
        return std::string(Engine::EnumName(type));
    }
}

std::optional<std::string> PairValue(std::string_view segment, std::string_view name)
{
    const auto parts = Split(segment, "=");
    // A segment without "=" has one part and gives nullopt, as does a different name.
    if (parts.size() < 2 || parts[0] != name)
        return std::nullopt;
    return parts[1];
}

std::optional<int> PairNumber(std::string_view segment, std::string_view name)
{
    const auto value = PairValue(segment, name);
    // Gives nullopt both when the pair doesn't match and when its value doesn't parse as a number.
    return value ? ParseInt(*value) : std::nullopt;
}

} // namespace Verant::Pomlet::SchemeLink
