#pragma once

#include "engine/render/Vertex.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

/// A vertex as the graphics card reads most of them: 16 bytes, with texture coordinates in 32768ths.
struct PackedVertex {
    Vec2 position{};
    std::uint16_t u = 0;
    std::uint16_t v = 0;
    Rgba8 color{};
};
static_assert(sizeof(PackedVertex) == 16);

/// A vertex in the whole form: the `Vertex` as it is, and, in its last byte, which of the pictures and key colours
/// of a draw of several calls at once it takes (`VertexBatches::AddSlotted`); 0 otherwise.
struct WholeVertex {
    Vec2 position{};
    Vec2 uv{};
    Rgba8 color{};
    DistanceField field{};
    std::uint8_t slot = 0;
};
static_assert(sizeof(WholeVertex) == sizeof(Vertex));

/// What the graphics card draws a pass from: its vertices, each call's in the narrowest form that keeps every value
/// as it is, and 16-bit indices in batches of at most 65,536 vertices. So that a pass copies and the graphics card
/// fetches two thirds of the bytes a vertex and half of them an index, most calls take the packed form: those whose
/// texture coordinates fall on a grid of 1/32768 (every texel's edge on a page whose side is a power of two up to 2048,
/// and fractions down to a sixteenth of a texel there), and that have no distance field. The rest keep the whole
/// `Vertex`. Its storage is reused from one pass to the next.
class VertexBatches {
public:
    /// How many 16-bit indices can tell apart.
    static constexpr std::uint32_t MostVertices = 65'536;
    /// Packed texture coordinates are these fractions of a unit.
    static constexpr float UvSteps = 32'768;

    /// Triangles drawn from a stretch of the packed or of the whole vertices, with indices counted from its start.
    struct Batch {
        bool packed = false;
        std::uint32_t firstVertex = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        /// The length of the stretch: every index is below it.
        std::uint32_t vertexCount = 0;
        /// Whether any vertex of the stretch has a distance field. One without any draws the same through a program
        /// that leaves distance fields out, which costs less for every pixel.
        bool hasDistanceFields = false;
        /// The least and the greatest of its indices: a few triangles of a long stretch reach only these vertices.
        std::uint16_t lowest = 0;
        std::uint16_t highest = 0;
    };

    /// Batches by their place in `Batches()`, from `first` up to, not including, `end`.
    struct Span {
        std::uint32_t first = 0;
        std::uint32_t end = 0;
    };

    /// Starts over for a pass of `callCount` calls drawing from `vertices`, which must outlive the batches' making.
    void Begin(std::span<const Vertex> vertices, std::size_t callCount);
    /// Adds `triangles`, three indices into the pass's vertices each, of call `call`, and gives the batches that draw
    /// them. Only the stretch of vertices that they use is written, so that a few triangles of a long call cost what
    /// they use; triangles of the same call within a stretch written before share it. A stretch too long for one batch
    /// is split where a batch would pass `MostVertices`.
    Span Add(std::size_t call, std::span<const std::uint32_t> triangles);
    /// The same for a call that is drawn at once with its neighbours, in the whole form, its vertices marked with
    /// `slot`: with `join`, its triangles go on in the batch before, made by this too, while that has room.
    Span AddSlotted(std::size_t call, std::span<const std::uint32_t> triangles, std::uint8_t slot, bool join);

    std::span<const PackedVertex> Packed() const { return std::span(packed).first(packedCount); }
    std::span<const WholeVertex> Whole() const { return whole; }
    std::span<const std::uint16_t> Indices() const { return indices; }
    std::span<const Batch> Batches() const { return batches; }
    /// Whether any of the batches of `span` has a distance field.
    bool HasDistanceFields(Span span) const;

private:
    /// A stretch of the pass's vertices, from `first` to `last` included, written from `written` on in one form.
    struct Stretch {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        bool packed = false;
        std::uint32_t written = 0;
        bool hasDistanceFields = false;
        /// What its vertices are marked with, when it was written for a slotted call.
        std::optional<std::uint8_t> slot;
    };

    /// Writes the vertices from `first` to `last`, packed where that keeps them as they are, and whole, marked with
    /// `slot`, where it is given.
    Stretch Write(std::uint32_t first, std::uint32_t last, std::optional<std::uint8_t> slot = std::nullopt);
    Stretch WriteWhole(std::span<const Vertex> stretch, std::uint32_t first, std::uint32_t last,
                       std::optional<std::uint8_t> slot);
    void AddBatch(const Stretch& stretch, std::span<const std::uint32_t> triangles);
    void AddSplit(std::span<const std::uint32_t> triangles, std::optional<std::uint8_t> slot);

    std::span<const Vertex> vertices;
    /// Written up to `packedCount`; the rest is kept for later passes.
    std::vector<PackedVertex> packed;
    std::size_t packedCount = 0;
    std::vector<WholeVertex> whole;
    std::vector<std::uint16_t> indices;
    std::vector<Batch> batches;
    /// Each call's stretch written last, or none yet.
    std::vector<std::optional<Stretch>> callStretches;
};

} // namespace Engine
