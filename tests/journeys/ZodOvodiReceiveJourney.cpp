/*
 * Plays the animation in which a trick is received and checks how it gives way to the popup, to
 * the list, or to nothing. Each test starts on the island, opens the animation through Receive,
 * and then moves the clock by hand to look at moments between the steps.
 */
#include "support/game/GameJourney.h"

#include "app/home/PotScene.h"
#include "app/zodovodi/ZodOvodiHandler.h"

namespace Verant::Pomlet {
namespace {

/// A trick that came in a gift: the Diz receives it on screen, then the popup names it.
class ZodOvodiReceiveJourney : public GameJourney {
protected:
    Ref<ZodOvodiHandler> Receive(const std::string& spellId)
    {
        // Waits for the pot scene, whose handlers the new handler needs, so a test must have
        // started the game first.
        const auto handler = Make<ZodOvodiHandler>(WaitFor<PotScene>()->AppHandlers());
        handler->OpenZodOvodiReceiveAnimLayer(spellId);
        WaitFor("ZodOvodiReceiveAnimLayer");
        return handler;
    }
};

TEST_F(ZodOvodiReceiveJourney, TheDizReceivesTheTrickAndLeavesWithThePopup)
{
    StartOnTheIsland();
    const auto handler = Receive("spell-001");
    Advance(2.5);
    Screenshot("flash");
    EXPECT_FALSE(IsShown("ZodOvodiGetPopupLayer")) << "the popup waits for the animation";
    WaitFor("ZodOvodiGetPopupLayer");
    WaitForText("あいさつ");
    Screenshot("popup");

    // Closing the popup lets the Diz leave first, then the animation closes.
    Tap("ZodOvodiGetPopupLayer/closeButton");
    Advance(1);
    EXPECT_TRUE(IsShown("ZodOvodiReceiveAnimLayer")) << "the Diz is still leaving";
    // Three seconds after the tap in all, the layer that still showed at one second is gone.
    Advance(2);
    EXPECT_FALSE(IsShown("ZodOvodiReceiveAnimLayer"));
}

TEST_F(ZodOvodiReceiveJourney, GoingOnToTheListTakesTheAnimationAwayAtOnce)
{
    StartOnTheIsland();
    const auto handler = Receive("spell-001");
    WaitFor("ZodOvodiGetPopupLayer");
    Advance(0.5);
    Tap("ZodOvodiGetPopupLayer/openZodOvodiListButton");
    WaitFor("ZodOvodiListLayer");
    Advance(0.5);
    EXPECT_FALSE(IsShown("ZodOvodiReceiveAnimLayer"));
    EXPECT_FALSE(IsShown("ZodOvodiGetPopupLayer"));
}

TEST_F(ZodOvodiReceiveJourney, ATrickWithoutAnExplanationLeavesNoAnimationBehind)
{
    StartOnTheIsland();
    const auto handler = Receive("spell-unknown");
    Advance(9);
    // Receive has already seen this layer open, so it must have closed by itself.
    EXPECT_FALSE(IsShown("ZodOvodiReceiveAnimLayer"));
    EXPECT_FALSE(IsShown("ZodOvodiGetPopupLayer"));
}

} // namespace
} // namespace Verant::Pomlet
