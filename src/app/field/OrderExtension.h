#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

namespace Verant::Pomlet {

/// How one renderer of an item decides its order in layer.
enum class OrderType {
    OrderNone = 0,
    OrderImmediate = 1,
    OrderOffset = 2,
    OrderY = 3,
    OrderSky = 4,
    OrderFence = 5,
    OrderGround = 6,
    OrderRug = 7,
    OrderTree = 8,
    OrderBed = 9,
    OrderToilet = 10,
    OrderBath = 11,
    OrderIslandBackL = 12,
    OrderIslandBackR = 13,
    OrderIslandFrontL = 14,
    OrderIslandFrontR = 15,
    OrderFrontL = 16,
    OrderFrontR = 17,
    OrderBase = 18,
    OrderFrame = 19,
    OrderMax = 20,
    /// The order of the cells at the renderer's foot, the node that holds it, plus the offset: an object standing on
    /// the ground hides whoever stands behind its foot and none before it, wherever the layout puts it.
    OrderFoot = 21,
};

/// Lets one renderer of an item leave the item's order: a fixed order, an offset from it, the order of the cells at its
/// foot, or the order of another kind of island item.
///
///     <SpriteRenderer sprite="..."><With.OrderExtension orderType="OrderOffset" offsetValue="3"/></SpriteRenderer>
class OrderExtension final : public Component {
public:
    Verant::Pomlet::OrderType OrderType() const { return orderType; }
    int OffsetValue() const { return offsetValue; }
    int ImmediateValue() const { return immediateValue; }
    void SetOrderType(Verant::Pomlet::OrderType type) { orderType = type; }
    void SetOffsetValue(int value) { offsetValue = value; }
    void SetImmediateValue(int value) { immediateValue = value; }

    void Describe(Fields& fields) override;

private:
    Verant::Pomlet::OrderType orderType = OrderType::OrderNone;
    int offsetValue = 0;
    int immediateValue = 0;
};

} // namespace Verant::Pomlet
