/*
 * Puts the same triangles through the batches and back, and compares what would be drawn with what
 * went in. `Quads` makes the input, `Begin` takes its vertices and the number of calls, and each
 * `Add` takes a call's number with a run of its triangles and returns a span of batches. `Drawn`
 * then resolves that span through the written indices and vertices, while `Expected` looks the
 * same corners up in the input. Nothing reaches a graphics driver, so the tests see only the data
 * that is written for it.
 */
#include "engine/render/gl/VertexBatches.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr std::uint32_t MostVertices = VertexBatches::MostVertices;

/// Quadrilaterals of four vertices each, two triangles each, with texture coordinates at `uv` and its neighbours.
struct Quads {
    // Neighbouring quads touch but do not share vertices, so `count` quads always give 4 * count
    // vertices and 6 * count indices. The tests reckon with both numbers.
    explicit Quads(std::size_t count, Vec2 uv = {0.25f, 0.5f}, DistanceField field = {})
    {
        for (std::size_t quad = 0; quad < count; ++quad) {
            const auto first = static_cast<std::uint32_t>(vertices.size());
            for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
                // Rows of 300 keep the positions apart without large coordinates: quad 301 stands
                // in column 1 of row 1.
                const std::size_t column = quad % 300;
                const std::size_t row = quad / 300;
                const Vec2 place(static_cast<float>(column) + corner.x, static_cast<float>(row) + corner.y);
                // A corner adds one texel of a page of 2048 to the coordinate. The red channel
                // counts the quads and starts over after 255, so a vertex taken from a neighbour
                // shows in the colour as well as in the position.
                vertices.push_back({place, uv + corner / 2048.0f, {static_cast<std::uint8_t>(quad), 0, 0, 255}, field});
            }
            // Two triangles along the diagonal from corner 0 to 2. The second quad starts at
            // vertex 4 and gives 4, 5, 6 and 4, 6, 7.
            for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
                triangles.push_back(first + corner);
        }
    }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> triangles;
};

/// The vertices that the batches draw, triangle corner by corner, read back from the form they were written in.
std::vector<Vertex> Drawn(const VertexBatches& batches, VertexBatches::Span span)
{
    std::vector<Vertex> drawn;
    // The span is half open, so one whose ends are equal draws nothing.
    for (std::uint32_t index = span.first; index < span.end; ++index) {
        const VertexBatches::Batch& batch = batches.Batches()[index];
        // The range the draw promises the driver holds every index, and lies within what was written.
        EXPECT_LE(batch.firstVertex + batch.vertexCount,
                  batch.packed ? batches.Packed().size() : batches.Whole().size());
        // The written indices have 16 bits and count from the batch's own first vertex, not from
        // the start of the buffer. That is why `firstVertex` is added back for each corner.
        for (const std::uint16_t corner : batches.Indices().subspan(batch.firstIndex, batch.indexCount)) {
            EXPECT_LT(corner, batch.vertexCount);
            if (!batch.packed) {
                const WholeVertex& whole = batches.Whole()[batch.firstVertex + corner];
                drawn.push_back({whole.position, whole.uv, whole.color, whole.field});
                continue;
            }
            const PackedVertex& packed = batches.Packed()[batch.firstVertex + corner];
            const Vec2 uv = Vec2(packed.u, packed.v) * (1 / VertexBatches::UvSteps);
            // The packed form carries no distance field, so the field keeps its default here.
            // Vertices that have one can only come back from the whole form.
            drawn.push_back({packed.position, uv, packed.color});
        }
    }
    return drawn;
}

// Uses the input's own 32-bit indices in their order, so batches that drew the right triangles in
// another order would fail too.
std::vector<Vertex> Expected(const Quads& quads, std::span<const std::uint32_t> triangles)
{
    std::vector<Vertex> expected;
    for (const std::uint32_t index : triangles)
        expected.push_back(quads.vertices[index]);
    return expected;
}

void ExpectSame(const std::vector<Vertex>& drawn, const std::vector<Vertex>& expected, const std::string& what)
{
    // Ends only this function when the sizes differ; the calling test goes on. Without it the loop
    // could read past the end of `expected`.
    ASSERT_EQ(drawn.size(), expected.size()) << what;
    for (std::size_t corner = 0; corner < drawn.size(); ++corner) {
        // Bit for bit: a coordinate that moved by a rounding would move a texel.
        EXPECT_EQ(drawn[corner].position, expected[corner].position) << what << ", corner " << corner;
        EXPECT_EQ(drawn[corner].uv, expected[corner].uv) << what << ", corner " << corner;
        EXPECT_EQ(drawn[corner].color, expected[corner].color) << what << ", corner " << corner;
        // Stops at the first corner once anything in the test has failed, as the largest case
        // alone has 240,000 corners to report.
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace

TEST(VertexBatches, APacksOnlyWhatItGivesBackExactly)
{
    struct Case {
        std::string what;
        Vec2 uv;
        DistanceField field;
        bool packed;
    };
    // Coordinates are kept as whole steps: a texel of 2048 is 16 steps of 1/32768, while a third
    // is no whole number of them. The upper limit is open, so 2.0 itself is already outside. In
    // the case below zero the corners at -1/2048 + 1/2048 = 0 would fit, and yet the whole batch
    // has to stay unpacked.
    const std::vector<Case> cases{
        {"texel edges of a page of 2048", {0.25f, 0.5f}, {}, true},
        {"sixteenths of a texel", {1 / 32768.0f, 3 / 32768.0f}, {}, true},
        {"a third", {1 / 3.0f, 0.5f}, {}, false},
        {"beyond two", {2.0f, 0.5f}, {}, false},
        {"below zero", {-1 / 2048.0f, 0.5f}, {}, false},
        {"a distance field", {0.25f, 0.5f}, {.edge = 128}, false},
    };
    for (const Case& test : cases) {
        const Quads quads(3, test.uv, test.field);
        VertexBatches batches;
        batches.Begin(quads.vertices, 1);
        const VertexBatches::Span span = batches.Add(0, quads.triangles);
        ASSERT_EQ(span.end - span.first, 1u) << test.what;
        EXPECT_EQ(batches.Batches()[span.first].packed, test.packed) << test.what;
        EXPECT_EQ(batches.HasDistanceFields(span), test.field.edge != 0) << test.what;
        ExpectSame(Drawn(batches, span), Expected(quads, quads.triangles), test.what);
        // Checked apart, because `ExpectSame` compares position, coordinates and colour but not
        // the field.
        if (test.field.edge != 0)
            EXPECT_EQ(batches.Whole()[0].field.edge, test.field.edge);
    }
}

TEST(VertexBatches, ACallOfMoreVerticesThanIndicesTellApartIsSplitBetweenWholeTriangles)
{
    // The most quads that one batch holds, one quad more, and 160,000 vertices, which need several
    // cuts.
    for (const std::size_t quadCount :
         {std::size_t{MostVertices / 4}, std::size_t{MostVertices / 4 + 1}, std::size_t{40'000}}) {
        const Quads quads(quadCount);
        VertexBatches batches;
        batches.Begin(quads.vertices, 1);
        const VertexBatches::Span span = batches.Add(0, quads.triangles);
        const std::string what = std::to_string(quads.vertices.size()) + " vertices";

        // Rounds up: exactly `MostVertices` gives 1, and a single vertex more gives 2.
        const std::size_t expectedBatches = (quads.vertices.size() + MostVertices - 1) / MostVertices;
        EXPECT_EQ(span.end - span.first, expectedBatches) << what;
        // A batch that ended within a triangle would shift the corners of all that follow in the
        // next one.
        for (std::uint32_t index = span.first; index < span.end; ++index)
            EXPECT_EQ(batches.Batches()[index].indexCount % 3, 0u) << what;
        ExpectSame(Drawn(batches, span), Expected(quads, quads.triangles), what);
    }
}

TEST(VertexBatches, RunsOfOneCallWriteOnlyTheVerticesTheyUseAndShareThoseWrittenAlready)
{
    const Quads quads(10);
    const std::span<const std::uint32_t> all(quads.triangles);
    // Six indices to a quad: the first call has quads 0 to 5 and the second has 6 to 9. Both index
    // the same vertices.
    const std::span<const std::uint32_t> first = all.first(6 * 6);
    const std::span<const std::uint32_t> second = all.subspan(6 * 6);
    VertexBatches batches;
    batches.Begin(quads.vertices, 2);

    // As a partial draw adds them: each box with the runs of both calls that reach it.
    const auto one = batches.Add(0, first.subspan(6, 12));
    const auto two = batches.Add(1, second.first(6));
    const auto again = batches.Add(0, first.subspan(12, 6));
    EXPECT_EQ(batches.Packed().size(), 3 * 4u) << "the quads drawn, the second run of the first call within the first";
    const auto three = batches.Add(0, first.first(6));
    EXPECT_EQ(batches.Packed().size(), 4 * 4u);
    // The spans are read only after all four runs were added, so an earlier span must stay valid
    // while later runs are written.
    ExpectSame(Drawn(batches, one), Expected(quads, first.subspan(6, 12)), "the first call's second and third quads");
    ExpectSame(Drawn(batches, two), Expected(quads, second.first(6)), "the second call");
    ExpectSame(Drawn(batches, again), Expected(quads, first.subspan(12, 6)), "the first call's third quad again");
    ExpectSame(Drawn(batches, three), Expected(quads, first.first(6)), "the first call's first quad");

    // A run without triangles is allowed and gives an empty span, not a batch of no indices.
    const auto none = batches.Add(1, {});
    EXPECT_EQ(none.first, none.end);
}
