#pragma once

#include "engine/render/Vertex.h"
#include "engine/ui/UiComponent.h"

#include <span>

namespace Engine {

class Graphic;

/// Changes the vertices of the graphics on its node whenever they are built.
class MeshEffect : public UiComponent {
public:
    /// Gets three vertices a triangle. A quad is bottom left, top left, top right, top right, bottom right, bottom
    /// left.
    virtual void ModifyVertices(std::span<Vertex> vertices) = 0;
    /// Whether it changes that graphic of its node. All of them by default.
    virtual bool Modifies(const Graphic&) const { return true; }

    void OnFieldsChanged() override { InvalidateMesh(); }

protected:
    /// Has the graphics built again.
    void InvalidateMesh() const;

    void OnEnable() override { InvalidateMesh(); }
    void OnDisable() override { InvalidateMesh(); }
};

} // namespace Engine
