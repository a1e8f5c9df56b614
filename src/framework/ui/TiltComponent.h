#pragma once

#include "engine/ui/MeshEffect.h"
#include "framework/Prelude.h"

namespace Trellis {

/// Leans a quad sideways by `angle` degrees: its top edge moves right for a positive angle, its bottom stays.
class TiltComponent final : public MeshEffect {
public:
    void ModifyVertices(std::span<Vertex> vertices) override;
    void Describe(Fields& fields) override;

private:
    int angle = 0;
};

} // namespace Trellis
