/*
 * Works the debug windows the way a user would, by tapping titles, buttons and texts on a real set
 * of layers, and checks what is shown and what the callbacks receive. A control is stored under a
 * key, and that key is also how its value is read back.
 */
#include "support/game/ScreenTest.h"

#include "app/debug/DebugDialog.h"
#include "app/debug/DebugTopLayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

using DebugDialogTest = ScreenTest;

TEST_F(DebugDialogTest, ANewWindowOpensBesideItsOpenerAndTheTitleFoldsOnlyTheFrontOne)
{
    const Ref<DebugDialog> main = Await(DebugDialog::Open(*layers, this, "main", {500, 800}));
    bool popup = false;
    main->AddToggle("Popup", "PopupMode", false, {this, [&](bool on) { popup = on; }});
    const Ref<DebugDialog> second = Await(main->CreateNewDialog("second"));
    ASSERT_TRUE(second);
    // The offset is measured between the two windows, so the place where the first one opened does
    // not matter.
    const Vec2 at = second->ScreenPosition() - main->ScreenPosition();
    EXPECT_NEAR(at.x, DebugDialog::NewDialogOffset.x, 0.5f);
    EXPECT_NEAR(at.y, DebugDialog::NewDialogOffset.y, 0.5f);
    EXPECT_TRUE(second->Frontmost());

    // Behind the second window, a tap on the title only brings the first forward; the next folds it.
    main->RemoveKey({"absent"});
    Tap(*main->GetNode().FindDescendant("titleButton"));
    EXPECT_TRUE(main->Frontmost());
    EXPECT_TRUE(ShowsText("PopupMode"));
    Tap(*main->GetNode().FindDescendant("titleButton"));
    EXPECT_FALSE(ShowsText("PopupMode"));
    // A third tap unfolds the window, since the toggle must be showing before it can be tapped.
    Tap(*main->GetNode().FindDescendant("titleButton"));
    TapText("PopupMode");
    EXPECT_TRUE(popup);
    // The value is read by the key "Popup", while the tap went to the visible label "PopupMode".
    EXPECT_TRUE(main->GetValue<bool>("Popup"));

    // Closing one leaves the other open.
    Tap(*main->GetNode().FindDescendant("closeButton"));
    Step(2);
    EXPECT_TRUE(second->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(ShowsText("second"));
}

TEST_F(DebugDialogTest, AKeyReplacesItsControlInPlaceAndTheKeyMenuShowsOnlyItsLastKeys)
{
    const Ref<DebugDialog> main = Await(DebugDialog::Open(*layers, this, "main", {375, 1100}));
    int first = 0;
    int second = 0;
    main->AddButton("go", "First", {this, [&] { ++first; }});
    // The key "go" is already taken, so this button takes the place of the first, callback
    // included: the tap raises second and leaves first at 0.
    main->AddButton("go", "Second", {this, [&] { ++second; }}, Color{0, 1, 1, 1});
    EXPECT_FALSE(ShowsText("First"));
    TapText("Second");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    main->AddIntegerSlider("level", 3, 0, 10, {this, [](int) {}});
    EXPECT_EQ(main->GetValue<int>("level"), 3);
    // An absent key gives the type's default, 0 for an int, and leaves a line in the log.
    EXPECT_EQ(main->GetValue<int>("absent"), 0);
    EXPECT_TRUE(WasLogged("not found debug content key => absent"));

    const Ref<DebugTopLayer> menu =
        Await(layers->AddLayerAsync<DebugTopLayer>(LayerType::Front, SubLayerType::DebugTop));
    std::string chosen;
    menu->Setup({"one", "two"}, {this, [&](const std::string& key) { chosen = key; }});
    // A second Setup replaces the keys of the first and does not add to them.
    menu->Setup({"three", "four"}, {this, [&](const std::string& key) { chosen = key; }});
    Step(2);
    EXPECT_FALSE(ShowsText("one"));
    TapText("four");
    EXPECT_EQ(chosen, "four");
}

} // namespace Verant::Pomlet
