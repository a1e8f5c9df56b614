#pragma once

#include "engine/render/SortingLayer.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A component with a place in the one sorted list, which is painted by sorting layer, then sorting order, then world
/// z from far to near (smaller is nearer), then hierarchy.
class Sortable : public Component {
public:
    SortingLayer GetSortingLayer() const { return sortingLayer; }
    void SetSortingLayer(SortingLayer layer) { sortingLayer = layer; }
    void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayer(name); }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    /// The world z by which it is sorted and tested against a camera's near and far planes.
    virtual double Depth() const { return GetNode().WorldMatrix()[3].z; }

    void Describe(Fields& fields) override;

private:
    SortingLayer sortingLayer;
    int sortingOrder = 0;
};

/// Makes everything on and below its node sort as one, at the group's place. Within it they sort among themselves.
class SortingGroup final : public Sortable {};

} // namespace Engine
