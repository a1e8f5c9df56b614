#pragma once

#include "app/field/ICellMap.h"

namespace Engine {
class Random;
}

namespace Verant::Pomlet {

/// The registry of one island scene's standing objects. It keeps no table of cells: the field is unbounded, nothing
/// occupies a cell, and the 60 by 60 range only bounds the random choice of a cell.
class CellMap final : public ICellMap {
public:
    static constexpr int MapWidth = 60;
    static constexpr int MapHeight = 60;
    static constexpr float MarginHorizontalDefault = 5.0f;
    static constexpr float MarginVerticalDefault = 8.0f;
    static constexpr float ValidScreenEdgeValue = 8.8f;

    /// Draws from the given source, or from the game's shared one.
    explicit CellMap(Engine::Random* random = nullptr) : random(random) {}

    /// Adds the object at the end unless it is there already. Always false.
    bool SetCellObject(int x, int y, ICellObject& object);
    void RemoveCellObject(ICellObject& object) override;
    /// In the order they were registered; those destroyed since are left out.
    std::vector<Ref<ICellObject>> GetCellObjects() const;

    Weak<ICellObject> GetCellObject(int, int) const override { return nullptr; }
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
