#pragma once

#include "app/Prelude.h"
#include "app/assets/SpriteWaiter.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class RectTransform;
class SpriteRenderer;
} // namespace Engine
namespace item_enum {
enum ItemCategory : int;
}

namespace Verant::Pomlet {

/// Loads an item's icon into the sprite renderer of its node, for items shown in the world: drops on the island,
/// rewards. It shows `defaultIcon` (or the loading icon) meanwhile and when the load fails, and a newer request
/// replaces an older one. The loader and the category lookup are the ones that every item picture shares.
class ItemIconSprite final : public Component {
public:
    /// Does nothing while the sprite already shows that id. Without `setNativeSize` the icon is scaled to fill the
    /// node's rectangle.
    void SetItemThumbnailAsync(IconType type, IconSize size, const std::string& id, bool setNativeSize = false);
    void SetItemThumbnailAsync(::item_enum::ItemCategory category, IconSize size, const std::string& id,
                               bool setNativeSize = false);
    /// The kind is the one of the item's category.
    void SetItemThumbnailAsync(IconSize size, const std::string& id, bool setNativeSize = false);
    /// Scales the icon so that its longer side is `preferredSize` pixels.
    void SetItemThumbnailAsync(IconSize size, const std::string& id, float preferredSize);
    void SetItemThumbnailAsync(IconType type, IconSize size, const std::string& id, float preferredSize);
    /// The icon without its background, always in the small size.
    void SetItemNoBgThumbnailAsync(const std::string& id, IconSize size, bool setNativeSize = false);

    /// Unlike the interface's pictures, air lottery tickets and profile decorations have no world icon.
    static IconType CategoryToType(::item_enum::ItemCategory category);
    static IconType IdToType(const std::string& id);

    /// Stretches the sprite over the node's rectangle.
    void FitToRectSize();
    /// Scales the sprite evenly so that its longer side is `preferredSize` pixels.
    void FitToPreferredSize(float preferredSize);

    const std::string& ShownId() const { return shownId; }

    void Describe(Fields& fields) override;

private:
    /// How the icon is sized once it is there.
    struct Fit {
        bool nativeSize = true;
        std::optional<float> preferredSize;
    };

    void Load(IconType type, IconSize size, const std::string& id, Fit fit);
    SpriteRenderer* Renderer();
    Ref<Sprite> Placeholder() const;

    Ref<Sprite> defaultIcon;
    Ref<SpriteRenderer> spriteRenderer;
    ScopedSubscription loading;
    std::string shownId;
};

} // namespace Verant::Pomlet
