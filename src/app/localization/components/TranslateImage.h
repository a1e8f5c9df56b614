#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

/// Gives the image on its node the picture drawn for the interface language, such as a logo with lettering.
/// `<With.TranslateImage jaSprite="Title/LogoJa" enSprite="Title/LogoEn" zhtwSprite="Title/LogoTw"/>`
class TranslateImage final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Sprite> jaSprite;
    Ref<Sprite> enSprite;
    Ref<Sprite> zhtwSprite;
    /// Sizes the image to its new picture.
    bool isSetNativeSize = false;
};

} // namespace Verant::Pomlet
