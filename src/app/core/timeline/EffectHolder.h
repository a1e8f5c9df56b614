#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet {

/// Says where in a template its effects belong.
class EffectHolder final : public Component {
public:
    /// The node that effects go under: the chosen one, else its own.
    Ref<Node> Place() const { return place ? place.Lock() : Ref<Node>(GetNode()); }
    /// Their position under that node.
    Vec2 GetPlacePosition() const { return Vec2(0); }

    void Describe(Fields& fields) override;

private:
    Weak<Node> place;
};

} // namespace Verant::Pomlet
