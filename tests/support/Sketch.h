#pragma once

#include "engine/render/Renderer.h"

#include <functional>
#include <utility>

namespace Engine {

/// An overlay that draws whatever the test says.
struct Sketch final : Renderer {
    explicit Sketch(std::function<void(DrawList&)> draw) : draw(std::move(draw)) {}
    void Draw(DrawList& list) override { draw(list); }
    bool IsOverlay() const override { return true; }

    std::function<void(DrawList&)> draw;
};

} // namespace Engine
