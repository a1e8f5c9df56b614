#pragma once

#include "app/Prelude.h"
#include "app/rigs/pomlet/PomletTypes.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class Node;
class Template;
} // namespace Engine

namespace common {
class PomletWearingItem;
}
namespace google::protobuf {
template<typename Element>
class RepeatedPtrField;
}

namespace Verant::Pomlet {

class AvatarItem;
class ISoundHandler;
class Pomlet;
class PomletAssets;

/// Turns a species id and the ids of what it wears into a live creature rig under a parent of the caller's choice,
/// set up with its clip loader, voice, offset and items; also item-only torso rigs and the small effects of tapping
/// and feeding. Body templates are kept by species until the scene changes (`Clear`). Main thread only.
class PomletCreator {
public:
    static constexpr std::string_view AccTorsoPath = "PomletAcc/PomletAcc";

    /// The composition root hands over the asset and sound services once, before any creature is made.
    static void SetManager(Ref<PomletAssets> assetLoader, ISoundHandler* soundHandler);
    static void Clear();

    /// The rig, or null when the species has no body. Missing items are left out; with no body, the items made for
    /// it are destroyed.
    using WearingItems = google::protobuf::RepeatedPtrField<common::PomletWearingItem>;
    /// Only each entry's id is read, in list order; empty ids are dropped.
    static Task<Ref<Pomlet>> CreateAsync(std::string pomletId, const WearingItems& wearingItems, Ref<Node> parent);
    /// The player's own creature, made in the same way.
    static Task<Ref<Pomlet>> CreateSelfAsync(std::string pomletId, const WearingItems& wearingItems, Ref<Node> parent)
    {
        return CreateAsync(std::move(pomletId), wearingItems, std::move(parent));
    }
    static Task<Ref<Pomlet>> CreateAsync(std::string pomletId, std::vector<std::string> itemIds, Ref<Node> parent);
    static Task<Ref<Pomlet>> CreateAsync(std::string pomletId, std::vector<Ref<AvatarItem>> equipItems,
                                         Ref<Node> parent);
    /// The body alone.
    static Task<Ref<Pomlet>> CreateAsyncPath(std::string path, Ref<Node> parent);
    /// A body from a template already loaded; at once.
    static Ref<Pomlet> CreateBodyAsync(const std::string& pomletId, const Template& body, const Ref<Node>& parent);

    /// The items in id order; a missing one is null.
    static Task<std::vector<Ref<AvatarItem>>> CreateItemsAsync(std::vector<std::string> itemIds, bool active);
    /// Null for an empty id, a missing item or an id of other than four parts.
    static Task<Ref<AvatarItem>> CreateItemAsync(std::string id, bool active);

    /// An item-only rig on a built-in template; its animator stands still. Throws when a part is missing.
    static Task<Ref<Pomlet>> CreateTorsoAsync(std::string path, std::vector<std::string> itemIds, Ref<Node> parent);
    static Task<Ref<Pomlet>> CreateAccTorsoAsync(std::vector<std::string> itemIds, Ref<Node> parent);

    static Task<> PreloadDecorationItemAsync();
    /// A fresh copy of the effect, or null before it is preloaded.
    static Ref<Node> CreateDecorationEffect(PomletDecorationType type);
    /// The effect of a food's effect type: 1 new year, 2 mystery feed, anything else the plain one.
    static PomletDecorationType GetFeedEffectType(int effectType);
    static const std::map<PomletDecorationType, std::string>& DecorationKeys();

    /// The clip names that a bundle holds, without folders and extensions.
    static std::vector<std::string> ClipNamesOf(const std::vector<std::string>& assetPaths);

private:
    static Ref<PomletAssets> Assets();
    static ISoundHandler* SoundHandler();
};

} // namespace Verant::Pomlet
