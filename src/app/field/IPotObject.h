#pragma once

#include "app/field/Cell.h"

namespace Engine {
class Node;
}
namespace item_type_enum {
enum ItemType : int;
}

namespace Verant::Pomlet {

/// What the grid and the scenes see of an object placed on an island.
class IPotObject {
public:
    virtual ~IPotObject() = default;

    virtual Engine::Node& Transform() const = 0;
    virtual ::item_type_enum::ItemType ItemType() const = 0;
    virtual int SortOrder() const = 0;
};

/// A placed object that stands on a cell and moves.
class ICellObject : public IPotObject {
public:
    virtual CellPosition GetCellPosition() const = 0;
    /// Width and depth in cells.
    virtual glm::ivec2 Size() const = 0;
    virtual int OrderInLayerOffset() const = 0;
    virtual void SetOrderInLayerOffset(int offset) = 0;
};

} // namespace Verant::Pomlet
