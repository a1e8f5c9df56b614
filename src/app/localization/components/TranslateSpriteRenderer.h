#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

/// Gives the sprite on its node the picture drawn for the interface language, such as a sign in the
/// park: `<With.TranslateSpriteRenderer jaSprite="Park/SignJa" enSprite="Park/SignEn" zhtwSprite="Park/SignTw"/>`
class TranslateSpriteRenderer final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Sprite> jaSprite;
    Ref<Sprite> enSprite;
    Ref<Sprite> zhtwSprite;
};

} // namespace Verant::Pomlet
