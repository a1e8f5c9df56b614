#pragma once

#include "app/core/scene/SceneType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The in-app links that news, event buttons and other scenes hand to the island: "jump/<scene>[/<action>[/...]]",
/// which opens a scene, or an action "<word>[/<name>=<value>...]", which opens a feature. Links come from the server
/// and from web pages, so they are read strictly and what does not fit is ignored.
namespace Verant::Pomlet::SchemeLink {

/// The parts between the slashes, empty ones included: "jump//x" has three.
std::vector<std::string> Segments(std::string_view link);
/// The scene of a scene segment: "Island" or "island" for the home island, or the name or number of a scene that a
/// player may be sent to without arguments. Test scenes, the boot and title scenes and scenes that need arguments
/// name nothing.
std::optional<SceneType> TryParseSceneType(std::string_view segment);
/// A link "jump/<scene>/<action>[/<more>...]" as a scene that follows links reads it.
struct Jump {
    SceneType scene;
    /// The third part: what the scene already open does.
    std::string action;
    /// What another scene is given to open with: the third part, and the fourth after a "/" when there is one.
    std::string parameter;
};
/// None for a link of fewer than three parts, another first word, or a scene that a link may not open.
std::optional<Jump> ReadJump(std::string_view link);
/// What a link asks of the scene open now, `current`: a "jump" that names it (by a name a link may use, or by its
/// own) runs its action there, the third part and the fourth after a "/"; one that names a scene a link may open
/// opens that, handing on the third part; any other link is an action as a whole. None for what does not fit.
struct Route {
    enum class Kind { Nothing, Action, Open };
    Kind kind = Kind::Nothing;
    /// For `Action`.
    std::string action;
    /// For `Open`: the scene, and what it is given to open with when the link has a third part.
    SceneType scene{};
    std::optional<std::string> parameter;
};
Route RouteOf(std::string_view link, SceneType current);
/// Whether this build has the scene: a link to one that is not there yet leads to no load.
bool IsSceneAvailable(SceneType type);
/// The feature that a scene this build lacks belongs to, as its `NotAvailable` names it.
std::string FeatureOf(SceneType type);
/// The value of a "name=value" segment with this name; none for another name or no pair. A second "=" ends the value.
std::optional<std::string> PairValue(std::string_view segment, std::string_view name);
/// "id=12" read as a whole decimal number; none otherwise.
std::optional<int> PairNumber(std::string_view segment, std::string_view name);

} // namespace Verant::Pomlet::SchemeLink
