#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet {

/// The colour behind the island that a background-colour item gives the main camera.
class IslandBackgroundColor final : public Component {
public:
    Color GetColor() const { return color; }

    void Describe(Fields& fields) override;

private:
    Color color = Color::White();
};

} // namespace Verant::Pomlet
