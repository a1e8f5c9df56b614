#pragma once

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

#include <optional>
#include <vector>

namespace Engine {

/// One camera's picture, recorded and ready to be rasterised.
struct RenderPass {
    /// Without one, the pass draws over what is there.
    std::optional<Color> background;
    DrawList list;
    /// The materials that the finished picture runs through, in order.
    std::vector<Ref<Material>> effects;

    /// Lets go of the textures and materials, and keeps the storage.
    void Forget()
    {
        list.Clear();
        effects.clear();
    }
};

} // namespace Engine
