#pragma once

#include "app/field/ICellMap.h"

namespace Engine {
class Random;
}

namespace Verant::Pomlet {

/// The registry of one island scene's standing objects. It keeps no table of cells: nothing occupies a cell, and the
/// 60 by 60 range and the island's ground only bound the random choice of a cell.
class CellMap final : public ICellMap {
public:
    static constexpr int MapWidth = 60;
    static constexpr int MapHeight = 60;
    static constexpr float MarginHorizontalDefault = 5.0f;
    static constexpr float MarginVerticalDefault = 8.0f;
    static constexpr float ValidScreenEdgeValue = 8.8f;
    /// The island's ground where creatures stand, an ellipse in scene units, for an island whose items stand 6 below
    /// the scene's origin: in front of the tree's trunk, and far enough inside the grass that nobody steps over the
    /// rim.
    static constexpr Vec2 GroundCentre{0.0f, -7.0f};
    static constexpr Vec2 GroundHalfAxes{8.0f, 4.2f};
    /// The island's ground as its art draws it, out to the rim, with the island's items 6 below the scene's origin:
    /// the grass or sand of every ground item fills this ellipse.
    static constexpr Vec2 DrawnGroundCentre{0.0f, -6.0f};
    static constexpr Vec2 DrawnGroundHalfAxes{9.9f, 6.4f};

    /// Draws from the given source, or from the game's shared one.
    explicit CellMap(Engine::Random* random = nullptr) : random(random) {}

    /// Which registered objects take a place in the drawing order among those of their depth.
    enum class Numbering { Every, FreeOnly };

    /// Adds the object at the end unless it is there already. Always false.
    bool SetCellObject(int x, int y, ICellObject& object);
    /// Registers an object that moved again, at the end, for every cell that it covers, and gives each registered
    /// object its place in the list as the offset of its order, so that the one that moved last draws in front of the
    /// others of its depth. With `FreeOnly`, an object that another carries takes no place.
    void MoveToFront(ICellObject& object, Numbering numbering = Numbering::Every);
    void RemoveCellObject(ICellObject& object) override;
    /// In the order they were registered; those destroyed since are left out.
    std::vector<Ref<ICellObject>> GetCellObjects() const;

    Weak<ICellObject> GetCellObject(int, int) const override { return nullptr; }
    bool IsOnGround(int x, int y) const override;
    bool IsOnDrawnGround(Vec3 point) const override;
    Vec3 NearestOnGround(Vec3 point) const override;
    Cell SearchValidCell(const Cell& center, const Validator&) override { return center; }
    Cell GetRandomValidCell(const Validator& validator = {}) override;
    Cell GetRandomValidCellWide(ParkDefines::ScreenType type, float left, float right, float bottom, float top,
                                const Validator& validator) override;
    Cell GetRandomValidCellWide(ParkDefines::ScreenType type, const Validator& validator) override;
    std::vector<CellPosition> FindPath(CellPosition start, CellPosition goal) const override;
    void DisplayDebugCell(bool) {}

private:
    Engine::Random& Source() const;

    std::vector<Weak<ICellObject>> cellObjects;
    Engine::Random* random;
};

} // namespace Verant::Pomlet
