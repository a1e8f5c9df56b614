#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

/// Gives the bending sprite mesh on its node the art drawn for the interface language, such as a rig's lettered sign:
/// `<With.TranslateSpriteMeshInstance jaSpriteMesh="Rig/SignJa" enSpriteMesh="Rig/SignEn"/>`. The bones stay.
class TranslateSpriteMeshInstance final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Sprite> jaSpriteMesh;
    Ref<Sprite> enSpriteMesh;
    Ref<Sprite> zhtwSpriteMesh;
};

} // namespace Verant::Pomlet
