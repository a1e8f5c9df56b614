#pragma once

#include "app/Prelude.h"
#include "app/master/settings/SettingData.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/reactive/Subject.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Node;
class Template;
} // namespace Engine
namespace island {
class IslandEquipItem;
}
namespace master {
class ClientItemMst;
}
namespace item_type_enum {
enum ItemType : int;
}

namespace Verant::Pomlet {

class AssetHandler;
class RawImageLoader;
class SignageImage;
class ICellObject;
class ISoundHandler;
class IslandActionItem;
class PotItemWaiter;
class PotObject;
class PotObjectEmitter;

/// Turns an island layout, the list of equipped island items, into placed objects on the island, and keeps the two in
/// step while the layout changes. Every item stands at local zero under the item parent; its type decides where it
/// draws. Each island scene owns one and clears it when it unloads.
class PotLayouter : public Object {
public:
    using Entry = ::island::IslandEquipItem;
    using Entries = std::vector<Entry>;

    static constexpr std::string_view LayerName = "Pot";
    /// The scale at which the avatar and the creatures stand on an island, among its items.
    static constexpr float CreatureDefaultScale = 1.0f;

    struct Setting {
        /// The camera's half height that frame items are fitted to.
        float viewModeOrthographicSize = 0;
        /// Redecoration, try-ons and the park: trees get no decoration.
        bool layoutMode = true;
        Ref<Node> parent;
        /// Where frame items hang; the island camera's own node.
        Ref<Node> frameParent;
        ISoundHandler* soundHandler = nullptr;
        /// The effect that follows a watering, which the island's skin may change.
        std::string wateringEffectPath = std::string(SkinData::WataringEffectPath);
    };

    static constexpr std::string_view TreeOverheadUiPath = "UI/Pomlet/Pot/TreeOverheadCanvas";
    static constexpr std::string_view TreeVozovoEffectPaht = "Effect/wataringvozovoEFF";

    /// The elixir's splash that every decorated tree plays when it is watered.
    static void SetEffectPrefab(Ref<Engine::Template> elixir);

    /// Loads the player's own items through `selfWaiter`, any other island's through `waiter`.
    PotLayouter(Setting setting, Ref<PotItemWaiter> waiter, Ref<PotItemWaiter> selfWaiter);
    /// The layouter of an island that is lived on (the home island, the tutorial's and a visited one): not in layout
    /// mode, its frame items on the island camera's node, every item from the downloaded bundles. Its tree plays the
    /// watering effect at `wateringEffectPath`, which an event may change.
    static Ref<PotLayouter> ForLivedIsland(AssetHandler& assets, float viewModeOrthographicSize, Ref<Node> parent,
                                           Ref<Node> cameraNode, ISoundHandler& sound,
                                           std::string wateringEffectPath = std::string(SkinData::WataringEffectPath));
    ~PotLayouter() override;

    /// Applies a whole layout of the player's own island.
    Task<> CreateSelfAsync(Entries entries);
    /// Applies a whole layout of any island.
    Task<> CreateAsync(Entries entries);
    /// Adds one item by its master record; false when it cannot be placed.
    Task<bool> SetFixedItemAsync(::master::ClientItemMst item);
    Task<bool> SetFixedItemAsync(Entry entry);
    /// Takes the item away, with every entry of its id.
    bool RemoveFixedItem(const std::string& itemId);
    /// Puts a slideshow of the pictures at `urls` over a board of the field, which carries a sprite renderer; the
    /// pictures come in the background.
    Ref<SignageImage> SetSignageImage(Node& parentObject, std::vector<std::string> urls, RawImageLoader& loader);
    void Clear();

    const std::vector<Ref<PotObject>>& FixedObjects() const { return fixedObjects; }
    /// The entries applied now, in layout order.
    const Entries& CurrentEquipItems() const { return equipItems; }
    Ref<PotObject> Find(::item_type_enum::ItemType type) const;
    std::vector<Ref<PotObject>> FindAll(::item_type_enum::ItemType type) const;
    bool IsPlaced(std::string_view itemId) const;
    int Count(::item_type_enum::ItemType type) const;
    /// White when the item is not placed or has no colour.
    Color GetIslandBackgroundColor(std::string_view itemId) const;
    /// A random toy that a creature may use now.
    Ref<IslandActionItem> GetIslandActionItem() const;
    /// The front-most object under the point goes to `hit`; true only when there is one and it is no toy.
    bool TryGetHitFrontFixedObject(const Engine::Camera& camera, Vec2 screenPoint, Ref<PotObject>& hit) const;

    bool Hidden() const { return hidden; }
    void SetHidden(bool hide);
    /// True shows the type's objects, false hides them.
    void HideByItemType(::item_type_enum::ItemType type, bool active);
    void HiddenParticleObject(bool hide);
    void StopAllAnimation();
    /// Every object of the type pops and flashes; filters do not.
    void PopAndFlashItem(::item_type_enum::ItemType type);
    void PopAnFlashSingleItem(const ::master::ClientItemMst& item);
    void SetMainPomletColor(std::vector<Color> colours) { mainPomletColor = std::move(colours); }
    void UpdateAbsorbMainPomletColor();
    /// Refits frame items to another view, as for a picture: drawn `scale` times their size, they edge a view of
    /// that orthographic size.
    void UpdateFramePosition(float orthographicSize, float scale = 1);
    /// Keeps frame items at world height 0 while the camera stays inside the band.
    void UpdateFrameItemPositionWithMargin(float cameraY, float top, float bottom);

    bool UnnecessaryTree = false;
    Subject<Ref<ICellObject>> UpdatePositionSubject;

protected:
    virtual Task<> CreateAsync(Entries entries, Ref<PotItemWaiter> waiter);
    void UpdateFixedObjectsZ(const Entries& entries, bool clearCache);

private:
    enum class OnFailure { KeepEntry, DropEntry };

    Task<bool> AddEntry(Entry entry, Ref<PotItemWaiter> waiter, OnFailure onFailure);
    Task<Ref<PotObject>> LoadFixedItemAsync(std::string itemId, ::item_type_enum::ItemType type,
                                            Ref<PotItemWaiter> waiter);
    void SetupFrameItem(Node& item, float orthographicSize, float scale = 1);
    void DestroyObjectsWithout(const Entries& entries);
    Ref<PotObject> FindById(std::string_view itemId) const;
    void DecorateTree(PotObject& tree) const;

    Setting setting;
    Ref<PotItemWaiter> waiter;
    Ref<PotItemWaiter> selfWaiter;
    std::vector<Ref<PotObject>> fixedObjects;
    Entries equipItems;
    Ref<PotObjectEmitter> emitter;
    std::optional<std::vector<Color>> mainPomletColor;
    bool hidden = false;
};

} // namespace Verant::Pomlet
