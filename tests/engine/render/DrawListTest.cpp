/*
 * Checks that geometry kept from an earlier recording and added again gives the same draw list as
 * recording it from scratch. Each test records the same content twice, once through a KeptPiece or
 * a Block and once anew, copies both lists into Recordings and compares vertices, indices, calls
 * and shapes. The first test keeps a single piece while its inputs change. The other two keep
 * whole stretches and add them after different content, nested in one another, or into the list
 * they came from.
 */
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using namespace Engine;

namespace {

class DrawListTest : public EngineTest {
protected:
    // Two triangles that share the diagonal from corner 0 to corner 2, so the corners have to be
    // given in order around the quad.
    static constexpr std::array<VertexIndex, 6> Triangles{0, 1, 2, 2, 3, 0};

    /// What a list holds, to compare two recordings of the same thing.
    struct Recording {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        // Textures are compared by address, so two calls match only when they use the very same
        // texture.
        std::vector<std::tuple<const Texture*, std::uint32_t, std::uint32_t, bool, bool, float>> calls;
        std::vector<std::pair<std::uint64_t, Rect>> shapes;
    };

    // All that decides how the piece is drawn. The version stands for the corners: whoever changes
    // them has to raise it, or a kept piece has no sign that its vertices are out of date.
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
        // Comes first so that the piece under test does not start at the list's first vertex and
        // index.
        list.AddQuad({.tint = {10, 20, 30, 255}}, {0, 0, 20, 20});
        list.SetTransform(state.transform);
        // Made once for both branches, so the two recordings can differ only in whether a kept
        // piece is used.
        const Paint paint{.sprite = state.sprite.Get(), .tint = state.tint};
        if (kept)
            list.Add(paint, state.corners, Triangles, *kept, state.version);
        else
            list.Add(paint, state.corners, Triangles);
        return RecordingOf(list);
    }

    static Recording RecordingOf(const DrawList& list)
    {
        // Takes copies, because the same list is recorded again after this. The calls and shapes
        // start empty and are filled below.
        Recording recording{{list.Vertices().begin(), list.Vertices().end()},
                            {list.Indices().begin(), list.Indices().end()}};
        for (const DrawList::Call& call : list.Calls())
            recording.calls.emplace_back(call.texture.Get(), call.firstIndex, call.indexCount, call.hasDistanceFields,
                                         call.hasVertexColors, call.squaredShrink);
        const auto pieces = list.Pieces();
        for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
            // A piece stores only where it begins. It ends where the next one begins, and the last
            // one ends with the list.
            const std::size_t endIndex =
                piece + 1 < pieces.size() ? pieces[piece + 1].firstIndex : list.Indices().size();
            const std::size_t endVertex =
                piece + 1 < pieces.size() ? pieces[piece + 1].firstVertex : list.Vertices().size();
            Rect bounds;
            // Worked out from the vertices themselves for each piece, whether or not the piece
            // claims to know its shape, so both recordings can be compared by it. The bounds are
            // filled in by the same call.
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
        // The sizes are compared first because std::equal reads as many vertices from the second
        // list as the first one has. Of the distance field only the edge is compared.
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
    // The two pictures differ in size as well as in opacity, so swapping them changes more than
    // the texture.
    const Ref<Sprite> red = Sprite::FromBitmap(Bitmap(8, 4, {255, 0, 0, 255}));
    const Ref<Sprite> blue = Sprite::FromBitmap(Bitmap(16, 16, {0, 0, 255, 128}));
    State state{.sprite = red, .corners = {{{0, 0}, {0, 0}}, {{0, 10}, {0, 1}}, {{10, 10}, {1, 1}}, {{10, 0}, {1, 0}}}};

    struct Change {
        std::string_view what;
        std::function<void()> make;
    };
    // The changes add up: each starts from the state that the one before left. The rows called
    // nothing check that a piece is also right when it is simply taken again.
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
             // The only change to the corners, and so the only one that raises the version. The
             // others reach the list through the transform or the paint.
             state.corners[2].position = {12, 14};
             state.corners[0].color = {0, 255, 0, 255};
             ++state.version;
         }},
        {"nothing again", [] {}},
    };
    DrawList keptList;
    DrawList newList;
    // Lives through all changes, so each recording meets the piece as the one before left it.
    KeptPiece kept;
    for (const Change& change : changes) {
        change.make();
        // Twice: once as it changed, once as it stays.
        for (int frame = 0; frame < 2; ++frame)
            ExpectSame(Record(keptList, state, &kept), Record(newList, state, nullptr), change.what);
    }
}

TEST_F(DrawListTest, AKeptStretchIsAddedAgainAsIfWhatMadeItWereAddedOnceMore)
{
    const Ref<Sprite> red = Sprite::FromBitmap(Bitmap(8, 4, {255, 0, 0, 255}));
    // Half transparent and 16 by 16, which the last quad of the stretch draws at 8 by 8.
    const Ref<Sprite> soft = Sprite::FromBitmap(Bitmap(16, 16, {0, 0, 255, 128}));
    const std::vector<Vertex> corners{
        {{0, 0}, {0, 0}}, {{0, 10}, {0, 1}, {0, 255, 0, 255}}, {{10, 10}, {1, 1}}, {{10, 0}, {1, 0}}};
    // The same corner order as above, but with distance field values set on each vertex, which
    // makes this piece unlike the plain ones around it.
    const std::vector<Vertex> glyph{{{0, 0}, {0, 0}, Rgba8::White(), {128, 10, 0}},
                                    {{0, 4}, {0, 1}, Rgba8::White(), {128, 10, 0}},
                                    {{4, 4}, {1, 1}, Rgba8::White(), {128, 10, 0}},
                                    {{4, 0}, {1, 0}, Rgba8::White(), {128, 10, 0}}};
    // Shared by all the lists that the stretch is drawn into, so the piece kept in one list is
    // offered again in others, after different content.
    KeptPiece keptGlyph;
    // Plain quads, a clipped one, a glyph through a kept piece and a picture shrunk to half.
    const auto stretch = [&](DrawList& list) {
        list.AddQuad({.tint = {200, 10, 10, 255}}, {40, 40, 30, 30});
        list.Add({.tint = {255, 255, 255, 128}}, corners, Triangles);
        list.PushClip({0, 0, 100, 100});
        list.AddQuad({.sprite = red.Get()}, {60, 60, 40, 40});
        list.PopClip();
        list.Add({.sprite = soft.Get()}, glyph, Triangles, keptGlyph, 1);
        list.AddQuad({.sprite = soft.Get()}, {100, 100, 8, 8});
    };
    // What comes before it may or may not go on in its first call.
    const std::function<void(DrawList&)> before[] = {
        [](DrawList&) {},
        [](DrawList& list) { list.AddQuad({.tint = {1, 2, 3, 255}}, {0, 0, 5, 5}); },
        [&](DrawList& list) { list.AddQuad({.sprite = soft.Get()}, {0, 0, 5, 5}); },
    };
    // Uses the picture that the stretch ends with, so what follows can go on in the stretch's last
    // call.
    const auto after = [&](DrawList& list) { list.AddQuad({.sprite = soft.Get()}, {200, 10, 5, 5}); };
    // Each beginning is tried with each other one, nine pairs in all. The stretch is thus kept
    // after one texture and added after another, as well as after the same.
    for (std::size_t keptAfter = 0; keptAfter < std::size(before); ++keptAfter) {
        DrawList list;
        list.Begin(Matrix(1), {400, 300});
        before[keptAfter](list);
        // Marks where the stretch begins. Keep takes this mark and stores what was added since, so
        // nothing else may be drawn between the two calls.
        const DrawList::BlockStart start = list.StartBlock();
        stretch(list);
        DrawList::Block block;
        list.Keep(start, block);
        EXPECT_TRUE(block.IsCurrent());
        for (std::size_t addedAfter = 0; addedAfter < std::size(before); ++addedAfter) {
            // Two new lists for each pair: one takes the block, the other draws the stretch
            // itself, with the same content before and after.
            DrawList again;
            again.Begin(Matrix(1), {400, 300});
            before[addedAfter](again);
            again.AddKept(block);
            after(again);
            DrawList anew;
            anew.Begin(Matrix(1), {400, 300});
            before[addedAfter](anew);
            stretch(anew);
            after(anew);
            ExpectSame(RecordingOf(again), RecordingOf(anew),
                       "kept after " + std::to_string(keptAfter) + ", added after " + std::to_string(addedAfter));
        }
    }

    // Stretches nest, and one added again from what was kept goes into the stretch around it.
    DrawList list;
    list.Begin(Matrix(1), {400, 300});
    DrawList::Block inner;
    const DrawList::BlockStart innerStart = list.StartBlock();
    stretch(list);
    list.Keep(innerStart, inner);
    DrawList::Block outer;
    // The first round draws the inner stretch inside the outer one and keeps it there. The second
    // adds the inner one from what the first kept, and the outer one is then kept with that copy
    // inside.
    for (int frame = 0; frame < 2; ++frame) {
        list.Begin(Matrix(1), {400, 300});
        before[1](list);
        const DrawList::BlockStart outerStart = list.StartBlock();
        if (frame == 0) {
            const DrawList::BlockStart start = list.StartBlock();
            stretch(list);
            list.Keep(start, inner);
        } else {
            list.AddKept(inner);
        }
        after(list);
        // The outer block holds the stretch and the quad after it, but not the quad drawn before
        // the mark. The fresh list below therefore starts with a different beginning, then draws
        // the stretch and that last quad.
        list.Keep(outerStart, outer);
        DrawList again;
        again.Begin(Matrix(1), {400, 300});
        before[2](again);
        again.AddKept(outer);
        DrawList anew;
        anew.Begin(Matrix(1), {400, 300});
        before[2](anew);
        stretch(anew);
        after(anew);
        ExpectSame(RecordingOf(again), RecordingOf(anew), frame == 0 ? "nested, made anew" : "nested, added again");
    }
}

TEST_F(DrawListTest, AKeptStretchAddedWhereTheRecordingBeforeLeftItIsAsIfAddedAnew)
{
    const Ref<Sprite> soft = Sprite::FromBitmap(Bitmap(16, 16, {0, 0, 255, 128}));
    const auto stretch = [&](DrawList& list) {
        list.AddQuad({.tint = {200, 10, 10, 255}}, {40, 40, 30, 30});
        list.AddQuad({.sprite = soft.Get()}, {100, 100, 8, 8});
    };
    // What comes before it in each recording of one list, and whether that recording takes it again.
    struct Frame {
        std::string_view what;
        int quadsBefore = 0;
        bool takesKept = true;
    };
    // The order of the rows matters, since one list goes through them all and each row meets what
    // the one before left there. The block starts at the front of the list, moves behind one quad,
    // comes back, and then moves behind 300. The row that draws anew puts other content where the
    // block lay, and the last row checks that the block is still added correctly.
    const Frame frames[] = {
        {"first taken again"},
        {"in the same place"},
        {"in the same place again"},
        {"after more than before", 1},
        {"there again", 1},
        {"before fewer", 0},
        {"in a list grown before it", 300},
        {"there again once grown", 300},
        {"after a recording that wrote over it", 300, false},
        {"taken again after that", 300},
    };
    // The block is kept from this list and added back into this same list in the rows below,
    // unlike in the test before, where it goes into new ones.
    DrawList list;
    list.Begin(Matrix(1), {400, 300});
    const DrawList::BlockStart start = list.StartBlock();
    stretch(list);
    DrawList::Block block;
    list.Keep(start, block);
    const auto before = [](DrawList& target, int count) {
        // The quads start again at the left edge after 40, so the furthest begins at 39 times 5,
        // or 195, and even 300 of them stay within the width of 400.
        for (int quad = 0; quad < count; ++quad)
            target.AddQuad({.tint = {1, 2, 3, 255}}, {static_cast<float>(quad % 40) * 5, 0, 5, 5});
    };
    for (const Frame& frame : frames) {
        list.Begin(Matrix(1), {400, 300});
        before(list, frame.quadsBefore);
        if (frame.takesKept) {
            list.AddKept(block);
        } else {
            // Other quads where it lay.
            before(list, 4);
            stretch(list);
        }
        // Drawn after the stretch in both branches, with the picture it ends with, so it shows
        // whether the list goes on properly behind a kept stretch.
        list.AddQuad({.sprite = soft.Get()}, {200, 10, 5, 5});
        DrawList anew;
        anew.Begin(Matrix(1), {400, 300});
        before(anew, frame.quadsBefore);
        // The fresh list has to draw the same four extra quads, or the two recordings would differ
        // for a reason that has nothing to do with the block.
        if (!frame.takesKept)
            before(anew, 4);
        stretch(anew);
        anew.AddQuad({.sprite = soft.Get()}, {200, 10, 5, 5});
        ExpectSame(RecordingOf(list), RecordingOf(anew), frame.what);
    }
}
