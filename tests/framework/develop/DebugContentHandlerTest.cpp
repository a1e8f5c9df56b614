/*
 * Drives the debug panel as a user would: widgets are added under string keys, Step lets frames
 * pass, and the shown texts, taps and GetValue tell what came of it. The remaining tests read the
 * lines of the debug overlay, among them a count that rises with the frames that tear something
 * down.
 */
#include "support/UiTest.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "framework/develop/DebugContentHandler.h"
#include "framework/develop/DebugInformation.h"

namespace Trellis::Develop {

namespace {

class DebugContentHandlerTest : public Engine::UiTest {
protected:
    // Takes the panel from the resource template and puts it under a node that fills its parent.
    Ref<DebugContentHandler> OpenPanel()
    {
        const auto canvas = Show("<Node anchor='fill'/>");
        return Resources::Load<Template>("UI/Develop/DebugPanel")->Instantiate<DebugContentHandler>(canvas);
    }
};

} // namespace

TEST_F(DebugContentHandlerTest, WidgetsAreKeyedSetUpAgainInPlaceAndRemoved)
{
    const auto panel = OpenPanel();
    std::vector<std::string> clicks;
    panel->AddSeparate("top");
    panel->AddButton("go", "Go", {this, [&] { clicks.push_back("first"); }});
    panel->AddToggle("slow", "Slow", true, {});
    // Reusing the key replaces both the label and the callback, so the tap below must reach only
    // the second one.
    panel->AddButton("go", "Again", {this, [&] { clicks.push_back("second"); }});
    Step();
    EXPECT_EQ(TextOf("titleText"), "Again");
    Tap("titleText");
    EXPECT_EQ(clicks, std::vector<std::string>{"second"});
    EXPECT_TRUE(panel->GetValue<bool>("slow"));
    // A separator's value is its text, which here is also its key.
    EXPECT_EQ(panel->GetValue<std::string>("top"), "top");
    // A missing key warns and gives the default.
    EXPECT_FALSE(panel->GetValue<bool>("missing"));

    // The same key for another kind of widget replaces the one there.
    panel->AddToggle("top", "Top", true, {});
    EXPECT_TRUE(panel->GetValue<bool>("top"));

    // The unknown key is passed over and does not keep the button from being removed.
    panel->RemoveKey({"go", "absent"});
    Step();
    EXPECT_FALSE(IsShown("titleText"));
    panel->RemoveAll();
    // The toggle was on, so false shows that it is gone and the default is given.
    EXPECT_FALSE(panel->GetValue<bool>("slow"));
}

TEST_F(DebugContentHandlerTest, AControlAddedWhileTheColumnIsFoldedShowsWhenItUnfolds)
{
    const auto panel = OpenPanel();
    panel->SetContentEnable(false);
    // Adding to a folded column must neither show the button nor bring back the panel's
    // background, yet the button has to be there after unfolding.
    panel->AddButton("late", "Late", {});
    Step();
    EXPECT_FALSE(IsShown("titleText"));
    EXPECT_FALSE(panel->GetNode().Get<Graphic>()->IsEnabled()) << "no empty card stays";
    panel->SetContentEnable(true);
    Step();
    EXPECT_TRUE(IsShown("titleText"));
}

TEST_F(DebugContentHandlerTest, KeypadsSlidersAndDatesGiveTheirValues)
{
    const auto panel = OpenPanel();
    std::vector<double> run;
    panel->AddFloatKeypad("rate", {this, [&](double value) { run.push_back(value); }});
    Step();
    // On the starting 0 this key changes nothing; the text does not become empty.
    Tap("Button<");
    EXPECT_EQ(TextOf("inputText"), "0");
    for (const char* key : {"Button1", "Button.", "Button5"})
        Tap(key);
    // The first digit takes the place of the starting 0, and the three keys together read as 1.5.
    EXPECT_EQ(panel->GetValue<double>("rate"), 1.5);
    Tap("runButton");
    EXPECT_EQ(run, std::vector<double>{1.5});
    // Running hands over the number and then puts the input back to 0.
    EXPECT_EQ(TextOf("inputText"), "0");
    panel->RemoveAll();

    panel->AddIntegerSlider("count", 3, 0, 10, {});
    EXPECT_EQ(panel->GetValue<int>("count"), 3);
    std::vector<DateTime> dates;
    panel->AddInputDate("when", {this, [&](DateTime date) { dates.push_back(date); }});
    Step();
    Screenshot("panel");
    // It starts at the device's local time.
    EXPECT_EQ(panel->GetValue<DateTime>("when").Year(), DateTime::LocalNow().Year());
}

TEST(DebugInformation, LinesReadAsTheOverlayShowsThem)
{
    // The parentheses stay even when the second part is empty.
    EXPECT_EQ(BuildVersion("1.4.0", "").GetValue(), "1.4.0()");
    FrameCount frames;
    EXPECT_EQ(frames.GetValue().substr(0, 3), "00/");
    // The amounts depend on the machine, so only the fixed text around them is checked.
    EXPECT_TRUE(SystemMemory().GetValue().starts_with("s memory: "));
    EXPECT_TRUE(UsedMemory().GetValue().ends_with(" K"));
}

TEST_F(DebugContentHandlerTest, TheCollectionsCountedAreTheFramesThatTearDownWhatWasDestroyed)
{
    Step();
    const GCCount count;
    EXPECT_EQ(count.GetValue(), "GC count: 0");
    Step(3);
    EXPECT_EQ(count.GetValue(), "GC count: 0") << "frames with nothing to tear down";
    Node::Create("a")->Destroy();
    Node::Create("b")->Destroy();
    // This step tears down both nodes, and the count rises by 1 and not by 2.
    Step();
    EXPECT_EQ(count.GetValue(), "GC count: 1");
}

} // namespace Trellis::Develop
