#pragma once

#include "engine/render/RenderPass.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTexture.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

/// Rasterises recorded passes. It holds nothing of the game, so it lasts as long as the graphics context does.
class GlDevice {
public:
    static GlDevice& Get();
    /// The driver's name for the interface and its version.
    std::string Version() const;

    /// Fills a surface with a colour.
    void Clear(const GlSurface& surface, const Color& color);
    void Execute(const RenderPass& pass, const GlSurface& surface);

private:
    GlDevice();

    void Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    void DrawCalls(const DrawList& list, const GlSurface& surface);
    void ApplyEffect(const Material& effect, Vec2 targetSize, const GlSurface& surface);
    GlProgram& UseProgram(const Shader& shader, bool withDistanceFields, Vec2 targetSize);
    void SetProperties(GlProgram& program, const Material& material);

    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    std::map<std::pair<const Shader*, bool>, GlProgram> programs;
    /// The copy of a picture that an effect reads.
    std::unique_ptr<GlTexture> effectSource;
};

} // namespace Engine
