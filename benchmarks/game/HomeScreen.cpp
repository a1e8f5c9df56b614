#include "game/GameWindow.h"
#include "support/Figure.h"

using Bench::FourQuads;
using Bench::GameAtHome;

namespace {

/// The first frame of ours after the quads finds the window without our picture and draws it from the kept copy, which
/// the game, drawing alone, never does: it is not timed. A round is a second of the island's frames, as many on a slow
/// machine as on a fast one, since what the island shows differs from frame to frame (the ticker's text passing, a
/// creature moving), and as many of the quads'.
constexpr Bench::Batches FrameBatches{.rounds = 11, .calls = 60, .untimedCalls = 1};

} // namespace
using Bench::MebibytesAboveBareWindow;

// The two figures of the game on the home island share its start, which takes longer than either.
FIGURES(figures, {"memory", 110}, {"home-render", 1.5})
{
    const GameAtHome game;
    // The resident memory, settled after signing up, above that of a program that only opens a window and shows one
    // frame; in mebibytes. Taken first, before the frames of the other figure.
    figures.Take("memory", [] { return MebibytesAboveBareWindow(); });
    // A whole frame of the game, rasterised by the software renderer and finished, against four full-screen blended
    // quads drawn and presented in the same window.
    figures.Take("home-render", [] {
        const FourQuads quads;
        return Bench::Ratio([] { GameAtHome::Frame(); }, [&] { quads.Frame(); }, FrameBatches);
    });
}
