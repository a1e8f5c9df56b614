/*
 * Drives a button through timed presses, and checks how far a tilt component moves a quad's
 * corners. Components are built from a one-node XML template held in memory, so attributes reach
 * them by the loading path. The button tests move the clock with Advance between pointer events
 * and collect one letter per callback in a string, so one comparison checks both which events
 * fired and their order. Configure has to run before Press, since it makes the button.
 */
#include "support/EngineTest.h"

#include "engine/assets/FolderSource.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/TiltComponent.h"

#include <array>

using namespace Trellis;

namespace {

/// A node made from a template that holds one component with these attributes.
template<typename T>
Ref<T> FromTemplate(std::string_view component, std::string_view attributes)
{
    // Each T has its own count, so two component types can both get "node1"; they do not meet,
    // because each call loads from its own source.
    static int count = 0;
    const std::string name = "node" + std::to_string(++count);
    const auto source = Make<Engine::MemorySource>();
    source->Add(name + ".xml", "<Node><With." + std::string(component) + " " + std::string(attributes) + "/></Node>");
    return source->Load<Engine::Template>(name)->Instantiate()->template Get<T>();
}

class ButtonExTest : public Engine::EngineTest {
protected:
    ButtonExTest() { Advance(1); } // Away from the start, which a first press would take for the press before it.

    // Replaces the button but leaves events as it was, so a test that configures repeatedly clears
    // the string itself.
    void Configure(bool doubleClick, bool hold)
    {
        button = FromTemplate<ButtonEx>("ButtonEx", std::string("activateDoubleClick=\"") +
                                                        (doubleClick ? "true" : "false") + "\" activateHold=\"" +
                                                        (hold ? "true" : "false") + "\"");
        button->OnClick(this, [this] { events += "c"; });
        button->onDoubleClick.Connect(this, [this] { events += "d"; });
        button->onHold.Connect(this, [this] { events += "h"; });
    }

    // The clock moves only between down and up, so the press lasts exactly the given seconds; any
    // pause afterwards is the caller's.
    void Press(double seconds)
    {
        Engine::PointerEvent event;
        button->OnPointerDown(event);
        Advance(seconds);
        button->OnPointerUp(event);
    }

    Ref<ButtonEx> button;
    std::string events;
};

} // namespace

TEST_F(ButtonExTest, PressesBecomeClicksHoldsAndDoubleTaps)
{
    struct Case {
        bool doubleClick;
        bool hold;
        std::vector<std::pair<double, double>> presses; // How long each lasts, and the pause after it.
        std::string events;
    };
    // With holds on, 0.5 seconds still clicks while 0.9 gives "h" and no click. With double clicks
    // on, a pause of 0.1 pairs two presses into "cd" and one of 0.5 leaves "cc". In the last row
    // the second press completes a pair, so its 0.9 seconds add no "h".
    for (const Case& row : {
             Case{false, false, {{0.1, 0.1}, {0.1, 0.1}}, "cc"},
             Case{false, true, {{0.5, 0.5}, {0.9, 0.5}}, "ch"},
             Case{true, false, {{0.1, 0.1}}, "cd"},
             Case{true, false, {{0.1, 0.5}, {0.1, 0.5}}, "cc"},
             Case{true, true, {{0.1, 0.1}, {0.9, 0.5}}, "cd"},
         }) {
        Advance(1);
        Configure(row.doubleClick, row.hold);
        events.clear();
        for (const auto& [held, pause] : row.presses) {
            Press(held);
            Advance(pause);
        }
        // The one-press row gets its second press here, 0.1 seconds after the first, which turns
        // "c" into "cd".
        if (row.doubleClick && row.presses.size() == 1) {
            Press(0.1);
        }
        EXPECT_EQ(events, row.events) << row.doubleClick << row.hold;
    }
}

TEST_F(ButtonExTest, AHoldEndedOnADisabledButtonDoesNotSwallowTheNextClick)
{
    Configure(false, true);
    Engine::PointerEvent event;
    button->OnPointerDown(event);
    Advance(1);
    button->SetInteractable(false);
    // The release arrives while the button is disabled, and must still end the hold: the short
    // press below has to give its "c".
    button->OnPointerUp(event);
    button->SetInteractable(true);
    Press(0.1);
    EXPECT_EQ(events, "hc");
}

TEST_F(ButtonExTest, LeansTheTopEdgeByTheAngle)
{
    // Two triangles forming a rectangle 20 wide and 10 high, with y = 10 as the top edge.
    const auto quad = [] {
        std::array<Engine::Vertex, 6> vertices;
        const std::array<Engine::Vec2, 6> corners{{{0, 0}, {0, 10}, {20, 10}, {20, 10}, {20, 0}, {0, 0}}};
        for (std::size_t index = 0; index < corners.size(); ++index)
            vertices[index].position = corners[index];
        return vertices;
    };
    // The shift is the height times the tangent of the angle: 10 * tan(45°) = 10, and a negative
    // angle leans left.
    for (const auto& [angle, shift] : {std::pair{0, 0.0f}, std::pair{45, 10.0f}, std::pair{-45, -10.0f}}) {
        const Ref<TiltComponent> tilt =
            FromTemplate<TiltComponent>("TiltComponent", "angle=\"" + std::to_string(angle) + "\"");
        // ModifyVertices works in place, so each angle starts from a fresh quad.
        auto vertices = quad();
        tilt->ModifyVertices(vertices);
        EXPECT_NEAR(vertices[1].position.x, 0 + shift, 1e-4) << angle;
        EXPECT_NEAR(vertices[2].position.x, 20 + shift, 1e-4) << angle;
        EXPECT_EQ(vertices[0].position.x, 0);
        EXPECT_EQ(vertices[4].position.x, 20);
    }
}
