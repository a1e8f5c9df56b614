// Not translated: the titles of the developer scenes' lists stand as they are.
#pragma once

#include "app/Prelude.h"
#include "app/rigs/pomlet/PomletBodyColor.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

class AbstractScene;
class DebugDialog;
class MasterHandler;
class PomletProperty;

/// What the test scenes share about the creatures they offer: the species that the bundles hold, and those the player
/// owns.
namespace TestSceneSpecies {

/// The prefix of the creature bundles' names.
inline constexpr std::string_view BundleKey = "pomlet/";
/// The titles of the list of species and of the list of a creature's ways of joining the avatar.
inline constexpr std::string_view SpeciesListTitle = "ポムレット一覧";
inline constexpr std::string_view AttachListTitle = "連携";
/// The tint of a species that the player owns.
inline constexpr Color OwnedColor{0, 1, 1, 1};

/// The species ids of the bundle names of the shape "pomlet/000-a-000", in the names' order, without the prefix.
std::vector<std::string> FromBundleNames(const std::vector<std::string>& names);
/// The distinct species of the creatures, in their order.
std::vector<std::string> Owned(const std::vector<Ref<PomletProperty>>& pomlets);
/// The first three colours, white where there are fewer.
BodyColors ToBodyColors(const std::vector<Color>& colors);
/// A button for each species, tinted where it is among `owned`, which tells `onPress` the species and whether it is.
void AddSpeciesButtons(DebugDialog& dialog, const std::vector<std::string>& species,
                       const std::vector<std::string>& owned, Owner owner, Callback<void(std::string, bool)> onPress);
/// "my" and the species' name.
std::string OwnListTitle(const MasterHandler& master, const std::string& pomletId);

} // namespace TestSceneSpecies

/// The lists that a test scene opens beside its debug menu, each at most once by its title: a second press finds it
/// open, or on its way. All of them close with the scene, since a press in a list of a scene that has gone would act
/// on nothing.
class TestSceneLists final : public Object {
public:
    using Build = Callback<void(std::string pomletId, std::string pomletUid)>;
    /// Builds a creature of the species, or the player's creature of that uid.
    using BuildSpecies = Callback<void(std::string pomletId, std::optional<std::string> pomletUid)>;

    /// Opens the list called `title` beside `parent`: the new list, or none when it is open, on its way or refused.
    Task<Ref<DebugDialog>> Open(Ref<DebugDialog> parent, std::string title);
    /// The list of that title while it is open.
    Ref<DebugDialog> Find(std::string_view title) const;
    /// Opens the list of the player's creatures of the species `pomletId` beside `parent`, whose buttons build them.
    Task<Ref<DebugDialog>> OpenOwn(Ref<DebugDialog> parent, std::string title, std::string pomletId,
                                   std::vector<Ref<PomletProperty>> pomlets, Build build);
    /// Fills the species list with a button a species, tinted where the scene's player owns it. A press on one the
    /// player owns first opens, beside the list, the list of their creatures of that species, whose presses build
    /// those; every press then builds the species' own creature.
    void AddSpecies(DebugDialog& dialog, AbstractScene& scene, const std::vector<std::string>& species,
                    const BuildSpecies& build);
    void CloseAll();

private:
    Task<> PressSpecies(Weak<AbstractScene> scene, std::string pomletId, bool owned, BuildSpecies build);

    std::map<std::string, Weak<DebugDialog>, std::less<>> lists;
    std::set<std::string, std::less<>> opening;
};

} // namespace Verant::Pomlet
