#pragma once

#include "app/field/IPotObject.h"
#include "app/field/OrderExtension.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class Camera;
class Canvas;
class MeshRenderer;
class ParticleSystem;
class SortingGroup;
class SpriteMesh;
class SpriteRenderer;
enum class Ease;
} // namespace Engine

namespace Verant::Pomlet {

class ColorTranslateSprite;
class IslandActionItem;
class ItemSoundController;
class PomletBodyColorExtend;
class PotObjectOverlapColorFader;
class RectHolder;

/// The component on the root of everything placed on an island. It gives all the object's renderers one sorting
/// layer and order (with the exceptions that its order extensions make), answers taps through its touch rectangles,
/// plays the item's one-shot animation and switches its stone look.
class PotObject : public Component, public IPotObject {
public:
    /// What an under-order mesh drops below the rest by default.
    static constexpr int DefaultUnderOrderValue = 4;

    Engine::Node& Transform() const override { return GetNode(); }
    ::item_type_enum::ItemType ItemType() const override { return itemType; }
    int SortOrder() const override { return sortOrder; }
    const std::string& ItemId() const { return itemId; }
    const std::string& LayerName() const { return layerName; }
    void SetItemId(std::string id) { itemId = std::move(id); }
    void SetItemType(::item_type_enum::ItemType type) { itemType = type; }
    void SetLayerName(std::string name) { layerName = std::move(name); }
    void SetSortOrder(int order) { sortOrder = order; }

    /// Stores what the object is and where it draws, and gathers its renderers, rectangles, animator and toy.
    virtual void Setup(::item_type_enum::ItemType type, std::string id, std::string layer, int order);
    /// Applies a new order; nothing when it is the same and the renderers need not be gathered again.
    void SetOrder(int order, bool clearCache = false);
    void SetOrderInLayerInChildren(std::string_view layer, int order, bool useUnderOrder);
    /// The order of one renderer's node, after its order extension.
    int SetOrderInLayerExtension(Engine::Node& rendererNode, int order) const;
    /// The fixed order of the island item type that an order type names; 0 for the others.
    static int GetOrderTypeOrder(OrderType type);
    void SetupLayerNameForMass(std::string layer) { layerName = std::move(layer); }
    void SetUnderOrderValue(int value) { underOrderValue = value; }
    void AddUnderOrderObject(const Ref<Engine::SpriteMesh>& mesh);

    /// Whether a point of the camera's target lies on one of its touch rectangles; false before `Setup`.
    virtual bool IsHit(const Engine::Camera& camera, Vec2 screenPoint) const;
    /// The centre and size around all touch rectangles; empty without any.
    std::pair<Vec3, Vec3> GetRectBounds() const;
    void AddRectHolder(const Ref<RectHolder>& holder);
    void RemoveRectHolder(const Ref<RectHolder>& holder);
    const std::optional<std::vector<Ref<RectHolder>>>& GetRectHolders() const { return rectHolders; }

    bool HasAnimation() const;
    bool IsPlayingAnimation() const { return isPlayingAnimation; }
    /// Plays "play" once and comes to rest in "wait".
    void PlayAnimationOneShot();
    void RewindAnimation();
    void StopAnimation();
    virtual void PlayDefaultAnimation(bool enable);
    virtual void ResetAnimation();

    /// Plays the item's sounds through the two callbacks.
    void SetupSoundEvent(Callback<void(const std::string&)> playSound, Callback<void(const std::string&)> stopSound);
    void SetRendererEnabled(bool enabled);
    void SetStoneEffectActive(bool active);
    /// Completes when the fade ends, also when the object goes first.
    Task<> FadeStoneEffect(float seconds, float from, float to);
    void RefreshCanvaces();
    void ClearCache();

    /// Gives the parts of the item that take on the main creature's colours the first three of them, or the variants
    /// that the item's body-colour rules derive from them. Fewer than three colours change nothing.
    void SetMainPomletColor(const std::vector<Color>& colours);
    const std::vector<Ref<ColorTranslateSprite>>& ColorTranslateSprites();

    void SetupOverlapColorFader();
    PotObjectOverlapColorFader* OverlapColorFader() const;
    const Ref<IslandActionItem>& ActionItem() const { return actionItem; }

    const std::vector<Ref<Engine::SpriteMesh>>& SpriteMeshes();
    const std::vector<Ref<Engine::SpriteRenderer>>& SpriteRenderers();
    const std::vector<Ref<Engine::MeshRenderer>>& MeshRenderers();
    const std::vector<Ref<Engine::Canvas>>& Canvases();
    const std::vector<Ref<Engine::ParticleSystem>>& ParticleRenderers();
    const std::vector<Ref<Engine::SortingGroup>>& SortingGroups();

    PotObject();
    ~PotObject() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::optional<std::vector<Ref<RectHolder>>> rectHolders;

private:
    /// What the object gathers below it on first use and its colour fades. It lives out of line, so that the many
    /// sources that include this header instantiate none of its lists.
    struct Gathered;

    void SetupRectHolders();

    Ref<Engine::Animator> animator;
    Ref<IslandActionItem> actionItem;
    int underOrderValue = DefaultUnderOrderValue;
    std::string itemId;
    ::item_type_enum::ItemType itemType{};
    std::string layerName;
    int sortOrder = 0;
    bool isPlayingAnimation = false;
    Ref<ItemSoundController> itemSoundController;
    std::unique_ptr<Gathered> gathered;
};

} // namespace Verant::Pomlet
