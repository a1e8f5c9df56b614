/*
 * Plays the drop animations of a coin and of a ticket built from templates held in memory. Both
 * are instantiated under the island, set up, and only then told to play. The coin ends by
 * destroying itself, while the ticket's animation is a task that waits for its icon and can be
 * cancelled through a token.
 */
#include "support/EngineTest.h"

#include "app/field/drops/PotDropObject.h"
#include "engine/assets/FolderSource.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Wait.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/item_type.pb.h"

using namespace Verant::Pomlet;

namespace {

class PotDropObjectTest : public Engine::EngineTest {
protected:
    PotDropObjectTest()
    {
        SortingLayer::Define({"Default", "Pot", "PotUI"});
        // The #names point to ids inside the same template. One sprite renderer serves as both the
        // picture and the icon holder, and the fade is a short 0.1 seconds.
        source->Add("coin.xml", R"(<PotDropObject spriteRenderer="#art" itemIconSprite="#art" fadeDuration="0.1">
            <SpriteRenderer id="art"><With.ItemIconSprite/></SpriteRenderer></PotDropObject>)");
        source->Add("ticket.xml", R"(<PotDropChangeTicketObject owner="#owner" beforeItemSpriteRenderer="#before"
            beforeItemIconSprite="#before" ticketItemSpriteRenderer="#ticket" ticketItemIconSprite="#ticket"
            ticketChangeEff="#burst"><Node id="owner"><SpriteRenderer id="before"><With.ItemIconSprite/></SpriteRenderer>
            <SpriteRenderer id="ticket"><With.ItemIconSprite/></SpriteRenderer></Node><Node id="burst"/>
            </PotDropChangeTicketObject>)");
    }

    Ref<MemorySource> source = Make<MemorySource>();
    Ref<Node> island = Node::Create("island");
};

} // namespace

TEST_F(PotDropObjectTest, ACoinSpringsOutOfTheTreeAndGoes)
{
    const auto coin = source->Load<Engine::Template>("coin")->Instantiate<PotDropObject>(island);
    coin->SetupGp("Pot", PotDropObject::ForemostOrderInLayer);
    EXPECT_EQ(coin->ItemType(), item_type_enum::ZEVOZUZ);
    coin->PlayGpDropAnimation({0, 1, 0});
    const float startY = coin->GetNode().LocalPosition().y;
    // The starting height varies from drop to drop, so a range is checked.
    EXPECT_GE(startY, 10);
    EXPECT_LE(startY, 13);
    Step();
    // Still there after one frame, so the coin's absence below comes from the animation ending and
    // not from a failed start.
    EXPECT_TRUE(coin);
    Advance(1.2);
    EXPECT_FALSE(coin);
}

TEST_F(PotDropObjectTest, ATicketWhoseIconNeverComesWaitsUntilItIsCancelled)
{
    const auto ticket = source->Load<Engine::Template>("ticket")->Instantiate<PotDropChangeTicketObject>(island);
    ticket->Setup(item_type_enum::ZEVOZUZ, "9100-0-001-CU", "Pot", 0);
    bool landed = false;
    CancellationSource cancel;
    // The task is kept in a variable so that it can be asked whether it is done; the token ties it
    // to the cancel source above.
    auto drop = ticket->PlayDropAnimation({0, 0, 0}, {this, [&landed] { landed = true; }}, cancel.Token());
    Advance(1);
    EXPECT_FALSE(drop.IsDone());
    cancel.Cancel();
    Step(2);
    // Cancelling must not count as landing: the callback stays unused even after two more frames.
    EXPECT_FALSE(landed);
}
