#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

using namespace Engine;

namespace {

class DrawListTest : public EngineTest {
protected:
    /// What a list holds, to compare two recordings of the same thing.
    struct Recording {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<std::tuple<const Texture*, std::uint32_t, std::uint32_t, bool, bool, float>> calls;
        std::vector<std::pair<std::uint64_t, Rect>> shapes;
    };

    struct State {
        Ref<Sprite> sprite;
        Matrix transform{1};
        Rgba8 tint = Rgba8::White();
        std::vector<Vertex> corners;
        std::uint64_t version = 1;
    };

    /// Draws a plain quad, then `state`'s triangles, through `kept` or anew.
    static Recording Record(DrawList& list, const State& state, KeptPiece* kept)
    {
        list.Begin(Matrix(1), {400, 300});
        list.AddQuad({.tint = {10, 20, 30, 255}}, {0, 0, 20, 20});
        list.SetTransform(state.transform);
        static constexpr std::array<VertexIndex, 6> Triangles{0, 1, 2, 2, 3, 0};
        const Paint paint{.sprite = state.sprite.Get(), .tint = state.tint};
        if (kept)
            list.Add(paint, state.corners, Triangles, *kept, state.version);
        else
            list.Add(paint, state.corners, Triangles);

        Recording recording{{list.Vertices().begin(), list.Vertices().end()},
                            {list.Indices().begin(), list.Indices().end()}};
        for (const DrawList::Call& call : list.Calls())
            recording.calls.emplace_back(call.texture.Get(), call.firstIndex, call.indexCount, call.hasDistanceFields,
                                         call.hasVertexColors, call.squaredShrink);
        const auto pieces = list.Pieces();
        for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
            const std::size_t endIndex =
                piece + 1 < pieces.size() ? pieces[piece + 1].firstIndex : list.Indices().size();
            const std::size_t endVertex =
                piece + 1 < pieces.size() ? pieces[piece + 1].firstVertex : list.Vertices().size();
            Rect bounds;
            const std::uint64_t digest = DrawList::ShapeOf(
                list.Vertices().subspan(pieces[piece].firstVertex, endVertex - pieces[piece].firstVertex),
                list.Indices().subspan(pieces[piece].firstIndex, endIndex - pieces[piece].firstIndex),
                pieces[piece].firstVertex, bounds);
            // A piece that says it knows its shape knows the one its vertices have.
            if (pieces[piece].hasShape) {
                EXPECT_EQ(pieces[piece].digest, digest);
                EXPECT_EQ(pieces[piece].bounds, bounds);
            }
            recording.shapes.emplace_back(digest, bounds);
        }
        return recording;
    }

    static void ExpectSame(const Recording& kept, const Recording& anew, std::string_view what)
    {
        EXPECT_TRUE(kept.vertices.size() == anew.vertices.size() &&
                    std::equal(kept.vertices.begin(), kept.vertices.end(), anew.vertices.begin(),
                               [](const Vertex& a, const Vertex& b) {
                                   return a.position == b.position && a.uv == b.uv && a.color == b.color &&
                                          a.field.edge == b.field.edge;
                               }))
            << what;
        EXPECT_EQ(kept.indices, anew.indices) << what;
        EXPECT_EQ(kept.calls, anew.calls) << what;
        EXPECT_EQ(kept.shapes, anew.shapes) << what;
    }
};

} // namespace

TEST_F(DrawListTest, TakesAKeptPieceAgainOnlyWhileAllThatDecidesItStaysTheSame)
{
    const Ref<Sprite> red = Sprite::FromBitmap(Bitmap(8, 4, {255, 0, 0, 255}));
    const Ref<Sprite> blue = Sprite::FromBitmap(Bitmap(16, 16, {0, 0, 255, 128}));
    State state{.sprite = red, .corners = {{{0, 0}, {0, 0}}, {{0, 10}, {0, 1}}, {{10, 10}, {1, 1}}, {{10, 0}, {1, 0}}}};

    struct Change {
        std::string_view what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"the node moves", [&] { state.transform = glm::translate(Matrix(1), {30, 5, 0}); }},
        {"it turns", [&] { state.transform = glm::rotate(state.transform, 0.3, {0, 0, 1}); }},
        {"a group above fades it", [&] { state.tint = {255, 255, 255, 128}; }},
        {"a control above tints it", [&] { state.tint = {200, 220, 255, 128}; }},
        {"its picture is swapped", [&] { state.sprite = blue; }},
        {"it has no picture", [&] { state.sprite = nullptr; }},
        {"its triangles are made again",
         [&] {
             state.corners[2].position = {12, 14};
             state.corners[0].color = {0, 255, 0, 255};
             ++state.version;
         }},
        {"nothing again", [] {}},
    };
    DrawList keptList;
    DrawList newList;
    KeptPiece kept;
    for (const Change& change : changes) {
        change.make();
        // Twice: once as it changed, once as it stays.
        for (int frame = 0; frame < 2; ++frame)
            ExpectSame(Record(keptList, state, &kept), Record(newList, state, nullptr), change.what);
    }
}
