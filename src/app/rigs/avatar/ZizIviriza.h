#pragma once

#include "app/Prelude.h"
#include "app/rigs/AvatarDef.h"

#include <optional>
#include <string>
#include <vector>

namespace fashion {
class ColorInfo;
class Coordinate;
} // namespace fashion

namespace Engine {
class AnimationClip;
class Node;
class Template;
} // namespace Engine

namespace Trellis {
template<typename T>
class AssetWaiter;
}

namespace Verant::Pomlet {

class AssetHandler;
class AvatarItem;
class Diz;

/// The one place where avatars are built. From an outfit and the colours of the player's main creature it loads the
/// body and every worn item through the asset handler, all at once, assembles the rig, applies colours and face
/// offsets in a fixed order, and hands the finished rig back; the caller places, turns and shows it. Body templates
/// are kept for one scene.
namespace ZizIviriza {

enum class HomDecorationType { Bubble = 0, Dust = 1 };

using ItemWaiter = Trellis::AssetWaiter<Template>;

inline constexpr std::string_view BodyAssetBundleName = "hom";
inline constexpr std::string_view TorsoPath = "RemoveData/Torso/Torso";

/// Called once, before any avatar is built.
void SetManager(AssetHandler& assets);
/// Forgets the body and decoration templates, at every scene change.
void Clear();

/// Nothing for an empty id; a null item when the template is missing.
std::optional<Task<Ref<AvatarItem>>> LoadItemAsync(std::string id, bool active);
/// A copy of an item template at the origin, with the template's name as its id.
Ref<AvatarItem> CreateItem(const Template& item, bool active);
Task<> PreloadDecorationItemAsync();
Task<> PreloadItemAsync(HomDecorationType type);
Ref<AvatarItem> CreateDecorationItem(HomDecorationType type);

/// The clip loader of every avatar's clip player: a clip of the bundle "hom" by name, or null.
Task<Ref<AnimationClip>> LoadAnimationClipAsync(std::string path);

/// The body from the asset bundles, set up and initialised. Fails with a clear error when it is missing.
Task<Ref<Diz>> CreateBodyAsync(std::string bodyPath, Ref<Node> parent);
/// The same from the built-in resources.
Task<Ref<Diz>> CreateBodyLocalAsync(std::string bodyPath, Ref<Node> parent);

/// The player's own avatar, whose items stay in the asset handler's cache.
Task<Ref<Diz>> CreateSelfAsync(fashion::Coordinate coordinate, std::vector<Color> pomletColors, Ref<Node> parent);
/// Any other avatar.
Task<Ref<Diz>> CreateAsync(fashion::Coordinate coordinate, std::vector<Color> pomletColors, Ref<Node> parent);
/// Assembles a rig from templates already loaded, one per id of `GetEquipItemIds`; empty ones are skipped.
Task<Ref<Diz>> CreateAsync(fashion::Coordinate coordinate, std::vector<Ref<Template>> items,
                           std::vector<Color> pomletColors, Ref<Node> parent);
/// One template per id, all requested at once; a missing one is empty.
Task<std::vector<Ref<Template>>> LoadEquipItemsAsync(std::vector<std::string> ids, Ref<ItemWaiter> waiter);
/// The defaults for empty hair, tops and bottoms first, then what the outfit wears in stacking order.
std::vector<std::string> GetEquipItemIds(const fashion::Coordinate& coordinate);
bool IsFacialItem(std::string_view id, const fashion::Coordinate& coordinate);
/// Gives the rig the creature's colours and every colour choice of the outfit.
void SetOutfitColors(Diz& rig, const fashion::Coordinate& coordinate, const std::vector<Color>& pomletColors);
/// Applies one colour choice of the outfit, by the palette of the worn item `id`.
void SetColor(Diz& rig, AvatarDef::ColorType type, std::string_view id, const fashion::ColorInfo& normal,
              const fashion::ColorInfo& extra);

/// A rig of clothes only, from the built-in torso; no colours and no face.
Task<Ref<Diz>> CreateTorsoAsync(fashion::Coordinate coordinate, Ref<Node> parent);
/// A rig of a body path with these items; an item that is missing fails it.
Task<Ref<Diz>> CreateTorsoAsync(std::string path, std::vector<std::string> ids, Ref<Node> parent);

} // namespace ZizIviriza
} // namespace Verant::Pomlet
