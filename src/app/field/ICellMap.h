#pragma once

#include "app/Prelude.h"
#include "app/field/Cell.h"
#include "app/field/ScreenType.h"

#include <functional>
#include <vector>

namespace Verant::Pomlet {

class ICellObject;

/// The objects standing on an island's field, the cells that creatures may walk to, and the way there.
class ICellMap {
public:
    /// Tells whether a cell (x, y) may be chosen; an empty one lets every cell pass.
    using Validator = std::function<bool(int, int)>;

    virtual ~ICellMap() = default;

    virtual Cell SearchValidCell(const Cell& center, const Validator& validator) = 0;
    /// A random cell of the island's band.
    virtual Cell GetRandomValidCell(const Validator& validator = {}) = 0;
    /// A random cell of a park room's content area, less the margins; the island's band for a normal room.
    virtual Cell GetRandomValidCellWide(ParkDefines::ScreenType type, float left, float right, float bottom, float top,
                                        const Validator& validator) = 0;
    virtual Cell GetRandomValidCellWide(ParkDefines::ScreenType type, const Validator& validator) = 0;
    virtual Weak<ICellObject> GetCellObject(int x, int y) const = 0;
    /// Whether a creature may stand on the cell: it lies on the island's ground, not out in the sky.
    virtual bool IsOnGround(int x, int y) const = 0;
    /// Whether the point lies on the ground as the island draws it, which reaches out to the rim, past where a
    /// creature may stand.
    virtual bool IsOnDrawnGround(Vec3 point) const = 0;
    /// The point itself when its cell lies on the ground, else the place of the ground's cell nearest to it on the
    /// screen, at the point's own depth.
    virtual Vec3 NearestOnGround(Vec3 point) const = 0;
    /// The steps after the start up to the goal, all at height 0; empty when they are one cell.
    virtual std::vector<CellPosition> FindPath(CellPosition start, CellPosition goal) const = 0;
    virtual void RemoveCellObject(ICellObject& object) = 0;
};

} // namespace Verant::Pomlet
