#pragma once

#include "app/Prelude.h"
#include "app/assets/SpriteWaiter.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class SpriteRenderer;
}

namespace Verant::Pomlet {

/// Loads an item's icon into the sprite renderer of its node, showing the loading icon meanwhile. A newer request
/// replaces an older one.
class ItemIconSprite final : public Component {
public:
    /// Does nothing while the sprite already shows that id.
    void SetItemThumbnailAsync(IconType type, IconSize size, const std::string& id, bool setNativeSize = false);
    const std::string& ShownId() const { return shownId; }

private:
    ScopedSubscription loading;
    std::string shownId;
    std::string wantedId;
};

} // namespace Verant::Pomlet
