#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace Verant::Pomlet::Park {

/// The wisdom pot that opens where a drop teaching a trick was picked up. The members' club marks it with its own
/// icon.
class ParkWisdomPotEffect final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Puts the club's icon on the pot.
    void SetVoxIcon();

private:
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Sprite> voxIcon;
};

} // namespace Verant::Pomlet::Park
