#pragma once

#include "app/Prelude.h"
#include "app/field/AstarNode.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace Engine {
class Node;
}

namespace Verant::Pomlet {

class ICellObject;

/// A whole cell position: x and y on the grid, z the height level.
using CellPosition = glm::ivec3;

/// One cell of the island's isometric grid, also the node of the path search. Everything that stands on an island
/// stands on a cell, and what stands lower on the screen is drawn in front.
class Cell final : public IAstarNode {
public:
    static constexpr float CELL_WIDTH_HALF = 0.4f;
    static constexpr float CELL_HEIGHT_HALF = 0.1f;
    static constexpr int CellOffsetX = -60;
    static constexpr int CellOffsetY = -60;
    static constexpr float POT_MIN_Y = 1.2f;
    static constexpr int POT_ORDER_IN_LAYER_EARTH = 20;
    /// Orders from here up belong to what floats over the whole island, such as name plates and balloons: they keep
    /// their order when what carries them moves to another cell.
    static constexpr int OverIslandOrder = 32000;

    Cell() = default;
    Cell(int x, int y, int z) : z(z), y(y), x(x) {}
    explicit Cell(CellPosition position) : Cell(position.x, position.y, position.z) {}
    /// The cell under a scene position.
    explicit Cell(Vec3 scenePosition);

    static Vec3 ToScreenSpace(int x, int y, int z);
    static Vec3 ToScreenSpace(CellPosition position) { return ToScreenSpace(position.x, position.y, position.z); }
    static Cell ToIsometricSpace(Vec3 scenePosition) { return Cell(scenePosition); }
    /// The order in layer of whatever stands at that scene height.
    static int CalculateOrderInLayer(Vec3 scenePosition);
    /// Gives every renderer and canvas under the node, inactive ones too, the layer and the order.
    static void SetOrderInLayerInChildren(Engine::Node& node, std::string_view layer, int order);
    static bool IsValid(int, int) { return true; }

    float Cost() const override;
    void SetCost(float newCost) override { cost = newCost; }
    float GScore() const override { return gScore; }
    void SetGScore(float score) override { gScore = score; }
    float HCost() const override { return hCost; }
    void SetHCost(float newCost) override { hCost = newCost; }
    AstarNodeStatus Status() const override { return status; }
    void SetStatus(AstarNodeStatus newStatus) override { status = newStatus; }
    IAstarNode* Parent() const override { return parent; }
    void SetParent(IAstarNode* newParent) override { parent = newParent; }
    bool Equals(const IAstarNode& other) const override;

    CellPosition Position() const { return {x, y, z}; }
    operator CellPosition() const { return Position(); }
    std::string ToString() const;
    Cell operator-(const Cell& right) const { return Cell(x - right.x, y - right.y, 0); }

    int z = 0;
    int y = 0;
    int x = 0;
    /// Nothing stands on cells: no cell is ever occupied.
    ICellObject* PotCellObject = nullptr;

private:
    float cost = 0;
    float gScore = 0;
    float hCost = 0;
    AstarNodeStatus status = AstarNodeStatus::None;
    IAstarNode* parent = nullptr;
};

/// The projection between grid coordinates and scene positions, without the cells' offsets.
namespace IsometricProjection {
Vec3 ToScreenSpace(float gx, float gy, float gz);
Vec3 ToScreenSpace(CellPosition position);
/// The unrounded grid coordinates under a scene position.
Vec3 ToIsometricSpace(Vec3 scenePosition);
} // namespace IsometricProjection

} // namespace Verant::Pomlet
