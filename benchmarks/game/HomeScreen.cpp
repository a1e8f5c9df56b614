#include "game/GameWindow.h"
#include "support/Figure.h"

using Bench::FourQuads;
using Bench::GameAtHome;
using Bench::MegabytesAboveBareWindow;

// The resident memory of the game on the home island, settled after signing up, above that of a program that only
// opens a window and shows one frame; in megabytes.
FIGURE("memory", 150)
{
    const GameAtHome game;
    return MegabytesAboveBareWindow();
}

// A whole frame of the game on the home island, rasterised by the software renderer and finished, against four
// full-screen blended quads drawn and presented in the same window.
FIGURE("home-render", 1.5)
{
    const GameAtHome game;
    const FourQuads quads;
    return Bench::Ratio([] { GameAtHome::Frame(); }, [&] { quads.Frame(); });
}
