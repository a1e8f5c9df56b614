#include "framework/layer/LayerHandler.h"

#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/layer/SafeAreaHandler.h"
#include "framework/ui/RectTransformExtension.h"
#include "support/UiTest.h"

namespace Trellis {

namespace {

enum class Canvases { Back, Front };
enum class Screens { Plain, Dimmed, Sticky };

/// Everything that the screens of a test were told, in order.
std::vector<std::string>& Diary()
{
    static std::vector<std::string> lines;
    return lines;
}

/// A screen whose answers and transitions a template sets.
class DiaryLayer final : public AbstractSubLayer<Canvases, Screens> {
public:
    void Describe(Fields& fields) override
    {
        UiComponent::Describe(fields);
        OPTIONAL_FIELDS(ignoreBack, ignoreCurtainBack, useCurtain, openFrames, closeFrames, openFails);
    }

    using SubLayerCore::GetId;

protected:
    bool IgnoreBack() const override { return ignoreBack; }
    bool IgnoreCurtainBack() const override { return ignoreCurtainBack; }
    bool UseCurtain() const override { return useCurtain; }
    Task<> OnOpen() override
    {
        co_await DelayFrames(openFrames);
        if (openFails)
            throw Error("{0} could not open", GetNode().Name());
    }
    Task<> OnClose(CloseMode mode) override
    {
        if (mode == CloseMode::Normal)
            co_await DelayFrames(closeFrames);
    }
    void OnBack(BackReason reason) override
    {
        Diary().push_back(GetNode().Name() + (reason == BackReason::BackKey ? " back key" : " curtain"));
        SubLayerCore::OnBack(reason);
    }
    void OnChangeSiblingIndex(int distanceFromFront) override
    {
        Diary().push_back(GetNode().Name() + " " + std::to_string(distanceFromFront));
    }

private:
    bool ignoreBack = false;
    bool ignoreCurtainBack = false;
    bool useCurtain = false;
    int openFrames = 0;
    int closeFrames = 0;
    bool openFails = false;
};

REGISTER_COMPONENT(DiaryLayer);

class SubLayerStackTest : public UiTest {
protected:
    using Handler = LayerHandler<Canvases, Screens>;

    SubLayerStackTest()
    {
        Diary().clear();
        handler->AddLayer(Canvases::Back, 10, *root, SafeArea::Fit);
        handler->AddLayer(Canvases::Front, 30, *root, SafeArea::Fit);
    }

    /// Opens a screen made from a template's attributes, named after its screen.
    Ref<DiaryLayer> Open(Canvases canvas, Screens key, std::string_view name, std::string_view settings = {},
                         Overlap overlap = Overlap::No)
    {
        const Ref<Template> made =
            LoadTemplate(Format("<DiaryLayer name=\"{0}\" width=\"300\" height=\"300\" {1}/>", name, settings));
        templates.push_back(made);
        return handler->Add(canvas, key, made->Root<DiaryLayer>(), overlap).As<DiaryLayer>();
    }

    /// The names of the screens of a canvas from the back, with the curtain where it lies.
    std::vector<std::string> Stack(Canvases canvas)
    {
        std::vector<std::string> names;
        for (const Ref<Node>& child : handler->GetLayerCanvasTransform(canvas)->GetNode().Children()) {
            if (child)
                names.push_back(child->Name());
        }
        return names;
    }

    int Curtains() { return static_cast<int>(FindAll("curtain").size()); }

    Ref<Node> root = Node::Create("Interface");
    Ref<Handler> handler = Make<Handler>(Screen::Size());
    std::vector<Ref<Template>> templates;
};

class SafeAreaHandlerTest : public EngineTest {};

} // namespace

TEST_F(SubLayerStackTest, OneScreenAKeyUnlessAskedToOverlapAndClosingTwiceEndsAtOnce)
{
    const auto first = Open(Canvases::Front, Screens::Plain, "first");
    EXPECT_EQ(Open(Canvases::Front, Screens::Plain, "again"), first);
    const auto second = Open(Canvases::Front, Screens::Plain, "second", {}, Overlap::Yes);
    EXPECT_NE(second, first);
    EXPECT_EQ(handler->GetFirst(Canvases::Front, Screens::Plain), second);

    // Two of one key lie side by side: one call closes both.
    Step(2);
    Await(handler->Remove(CloseMode::Normal, Canvases::Front, {Screens::Plain}));
    EXPECT_FALSE(handler->Exists(Canvases::Front, Screens::Plain));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);

    int actions = 0;
    const auto slow = Open(Canvases::Front, Screens::Sticky, "slow", "closeFrames=\"30\"");
    slow->OnCloseAction({this, [&actions] { ++actions; }});
    Step(2);
    slow->Close();
    const Task<> again = slow->CloseWait();
    EXPECT_TRUE(again.IsDone()) << "a screen that is closing is no longer open";
    EXPECT_FALSE(handler->Exists(Canvases::Front, Screens::Sticky));
    EXPECT_TRUE(slow) << "it fades out all the same";
    Step(40);
    EXPECT_FALSE(slow);
    EXPECT_EQ(actions, 1);
}

// While a screen opens its controls take no tap, nor does what lies behind it: a tap there would open a second screen
// over the one on its way in. Once it has opened its controls take taps; beside it, taps reach what is behind all
// along.
TEST_F(SubLayerStackTest, AnOpeningScreenHoldsBackATapFromWhatLiesBehindIt)
{
    int belowTaps = 0;
    int screenTaps = 0;
    const auto below = Open(Canvases::Back, Screens::Plain, "below", "anchor=\"fill\"");
    below->GetNode().Add<Button>()->OnClick(this, [&belowTaps] { ++belowTaps; });
    Step(2);
    // Smaller than the screen behind, so that a tap can land beside it.
    const Ref<Template> made = LoadTemplate(R"(<DiaryLayer name="screen" width="100" height="100" openFrames="30"/>)");
    const auto screen = handler->Add(Canvases::Front, Screens::Plain, made->Root<DiaryLayer>(), Overlap::No);
    const auto button = RectTransform::Create("button", screen->GetNode());
    RectTransformExtension::Stretch(*button);
    button->GetNode().Add<Button>()->OnClick(this, [&screenTaps] { ++screenTaps; });
    Step(2);
    ASSERT_FALSE(screen->HasOpened());
    EXPECT_FALSE(screen->Interactable());
    TapAt(BoundsOf("screen").Center());
    Step(2);
    EXPECT_EQ(belowTaps, 0) << "a tap on the opening screen reached the screen behind it";
    EXPECT_EQ(screenTaps, 0) << "the opening screen's control took a tap";
    TapAt({BoundsOf("screen").x - 20, BoundsOf("screen").Center().y});
    Step(2);
    EXPECT_EQ(belowTaps, 1) << "a tap beside the opening screen did not reach the screen behind";

    RunUntil([&] { return screen->HasOpened(); }, "the screen open");
    EXPECT_TRUE(screen->Interactable());
    TapAt(BoundsOf("screen").Center());
    Step(2);
    EXPECT_EQ(screenTaps, 1);
    EXPECT_EQ(belowTaps, 1);
}

TEST_F(SubLayerStackTest, AScreenClosedWhileItOpensNeverTakesTouches)
{
    const auto screen = Open(Canvases::Front, Screens::Plain, "screen", "openFrames=\"3\" closeFrames=\"10\"");
    EXPECT_FALSE(screen->Interactable());
    screen->Close();
    Step(6);
    ASSERT_TRUE(screen) << "still closing";
    EXPECT_FALSE(screen->Interactable());
    Step(10);
    EXPECT_FALSE(screen);
}

// A screen whose open step fails is told of as an error, and is still one that the player can use and leave: it takes
// touches, and a tap on its curtain is a back step.
TEST_F(SubLayerStackTest, AScreenWhoseOpenStepFailsStillTakesTouchesAndItsCurtainATap)
{
    AllowError("could not open");
    const auto screen = Open(Canvases::Front, Screens::Dimmed, "broken", "useCurtain=\"true\" openFails=\"true\"");
    Step(2);
    EXPECT_TRUE(screen->HasOpened());
    EXPECT_TRUE(screen->Interactable());
    Tap("curtain");
    EXPECT_EQ(Diary().back(), "broken curtain");
    Step(2);
    EXPECT_FALSE(screen);
}

TEST_F(SubLayerStackTest, TheBackKeyPassesOverScreensThatIgnoreItToTheCanvasesBelow)
{
    Open(Canvases::Back, Screens::Plain, "below");
    Open(Canvases::Front, Screens::Sticky, "sticky", "ignoreBack=\"true\"");
    Step(2);
    Diary().clear();

    EXPECT_TRUE(handler->OnBack());
    EXPECT_EQ(Diary(), std::vector<std::string>{"below back key"});
    Step(2);
    EXPECT_FALSE(handler->Exists(Canvases::Back, Screens::Plain));
    EXPECT_FALSE(handler->OnBack()) << "only a screen that ignores it is left";
}

TEST_F(SubLayerStackTest, TheOneCurtainLiesBehindTheFrontMostScreenThatWantsIt)
{
    Open(Canvases::Back, Screens::Dimmed, "below", "useCurtain=\"true\"");
    const auto above = Open(Canvases::Front, Screens::Dimmed, "above", "useCurtain=\"true\"");
    Open(Canvases::Front, Screens::Plain, "plain");
    Step(2);
    EXPECT_EQ(Curtains(), 1);
    EXPECT_EQ(Stack(Canvases::Front), (std::vector<std::string>{"curtain", "above", "plain"}));
    EXPECT_EQ(Stack(Canvases::Back), std::vector<std::string>{"below"});

    // A tap on it is a back press for the screen in front of it; the curtain then goes below.
    Tap("curtain");
    EXPECT_FALSE(above);
    EXPECT_EQ(Curtains(), 1);
    EXPECT_EQ(Stack(Canvases::Back), (std::vector<std::string>{"curtain", "below"}));
    EXPECT_TRUE(handler->Exists(Canvases::Front, Screens::Plain));
}

TEST_F(SubLayerStackTest, ACurtainThatIgnoresTapsStillBlocksWhatIsBehind)
{
    int taps = 0;
    const auto below = Open(Canvases::Back, Screens::Plain, "below");
    below->GetNode().Add<Button>()->OnClick(this, [&taps] { ++taps; });
    const auto above = Open(Canvases::Front, Screens::Dimmed, "above",
                            "useCurtain=\"true\" ignoreCurtainBack=\"true\" anchor=\"top\"");
    Step(2);
    TapAt(BoundsOf("below").Center());
    Step(2);
    EXPECT_TRUE(above);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(std::ranges::count(Diary(), "above curtain"), 0);
}

// A screen on its way out leaves its curtain in sight, but a tap there is meant for what lies under it: the closing
// screen, which may answer a back step by asking something, hears nothing of it.
TEST_F(SubLayerStackTest, AClosingScreensCurtainHandsATapToWhatLiesUnder)
{
    int taps = 0;
    const auto below = Open(Canvases::Back, Screens::Plain, "below", "anchor=\"fill\"");
    below->GetNode().Add<Button>()->OnClick(this, [&taps] { ++taps; });
    const auto above = Open(Canvases::Front, Screens::Dimmed, "above", "useCurtain=\"true\" closeFrames=\"30\"");
    Step(2);
    // A corner of the screen, beside the closing one.
    const Vec2 curtain = BoundsOf("below").Min() + Vec2(10);
    above->Close();
    Step(2);
    ASSERT_EQ(Curtains(), 1) << "the curtain stays while the screen goes";
    TapAt(curtain);
    Step(2);
    EXPECT_EQ(std::ranges::count(Diary(), "above curtain"), 0);
    EXPECT_EQ(taps, 1);
}

// A screen whose opaque backdrop spans it hides what is behind, and takes every touch within it, also where none of
// its controls lies; a screen that paints only a part of itself lets the rest through.
TEST_F(SubLayerStackTest, AScreenThatHidesWhatIsBehindTakesTheTapsOnItsBlankParts)
{
    int taps = 0;
    const auto below = Open(Canvases::Back, Screens::Plain, "below", "anchor=\"fill\"");
    below->GetNode().Add<Button>()->OnClick(this, [&taps] { ++taps; });
    const Ref<Template> covering = LoadTemplate(R"(
        <DiaryLayer name="covering" anchor="fill">
          <Panel anchor="fill" fill="#FFF8E7" raycastTarget="false"/>
        </DiaryLayer>)");
    const Ref<Template> partial = LoadTemplate(R"(
        <DiaryLayer name="partial" anchor="fill">
          <Panel anchor="fill" margin="400 0 0 0" fill="#FFF8E7" raycastTarget="false"/>
          <Panel anchor="fill" fill="#FFF8E780" raycastTarget="false"/>
        </DiaryLayer>)");
    const Vec2 blank = BoundsOf("below").Center();

    const auto shown = handler->Add(Canvases::Front, Screens::Plain, partial->Root<DiaryLayer>(), Overlap::No);
    Step(2);
    TapAt(blank);
    Step(2);
    EXPECT_EQ(taps, 1) << "a screen that hides only a part of what is behind took a tap elsewhere";
    shown->Close();
    Step(2);

    const auto cover = handler->Add(Canvases::Front, Screens::Plain, covering->Root<DiaryLayer>(), Overlap::No);
    Step(2);
    TapAt(blank);
    Step(2);
    EXPECT_EQ(taps, 1) << "a tap on the blank part of a screen that hides what is behind reached it";

    // Its backdrop put away while it stays open, as a try-on does to show the preview behind: the taps go through.
    cover->GetNode().Children().front()->SetActive(false);
    Step(2);
    TapAt(blank);
    Step(2);
    EXPECT_EQ(taps, 2) << "a screen whose backdrop is gone kept the taps on what it shows behind";
}

TEST_F(SubLayerStackTest, ReorderingTellsEachScreenItsDistanceFromTheFront)
{
    const auto a = Open(Canvases::Front, Screens::Plain, "a");
    const auto b = Open(Canvases::Front, Screens::Dimmed, "b");
    const auto c = Open(Canvases::Front, Screens::Sticky, "c");
    Diary().clear();

    a->MoveFrontOfTargetLayer(*b);
    EXPECT_EQ(Stack(Canvases::Front), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(Diary(), (std::vector<std::string>{"b 2", "a 1", "c 0"}));

    Diary().clear();
    c->MoveFront();
    EXPECT_TRUE(Diary().empty()) << "the front-most stays where it is, and nothing is put in order again";
    b->MoveFront();
    EXPECT_EQ(Stack(Canvases::Front), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(SubLayerStackTest, MistakesInTheLayerSystemSayWhatWasWrong)
{
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("nothing thrown");
    };
    const auto lone = Make<Handler>(Screen::Size());
    lone->AddLayer(Canvases::Back, 10, *root, SafeArea::Ignore);

    EXPECT_EQ(message([&] { lone->AddLayer(Canvases::Back, 20, *root, SafeArea::Ignore); }),
              "[LayerHandler] same key already exists. key => Back");
    EXPECT_EQ(message([&] { lone->Add(Canvases::Back, Screens::Dimmed, nullptr, Overlap::No); }),
              "[LayerHandler] prefab is null. key => Dimmed");
    EXPECT_EQ(message([&] { lone->Exists(Canvases::Front, Screens::Plain); }),
              "[LayerHandler] not found Front layer canvas.");
    EXPECT_FALSE(lone->GetLayerCanvasTransform(Canvases::Front));
}

TEST_F(SafeAreaHandlerTest, InsetsComeFromTheScreenInCanvasUnits)
{
    struct Case {
        Rect safeArea;
        SafeAreaSize insets;
        Vec2 anchorMin;
        Vec2 anchorMax;
    };
    // A screen of 500 x 1000 pixels under a canvas of 375 x 667: 0.75 units a pixel.
    const Case cases[] = {
        {{0, 40, 500, 900}, {.top = 45, .bottom = 30, .rigth = 0, .left = 0}, {0, 0.04f}, {1, 0.94f}},
        {{0, 0, 500, 1000}, {}, {0, 0}, {1, 1}},
        {{20, 0, 460, 1000}, {.top = 0, .bottom = 0, .rigth = 15, .left = 15}, {0.04f, 0}, {0.96f, 1}},
        // An empty safe area leaves rectangles as they are.
        {{0, 0, 0, 0}, {.top = 750, .bottom = 0, .rigth = 375, .left = 0}, {0, 0}, {1, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.safeArea.x << "," << test.safeArea.y << " " << test.safeArea.width);
        const SafeAreaHandler handler({375, 667}, {500, 1000}, test.safeArea);
        const SafeAreaSize& insets = handler.GetSafeAreaSize();
        EXPECT_FLOAT_EQ(insets.top, test.insets.top);
        EXPECT_FLOAT_EQ(insets.bottom, test.insets.bottom);
        EXPECT_FLOAT_EQ(insets.rigth, test.insets.rigth);
        EXPECT_FLOAT_EQ(insets.left, test.insets.left);

        const Ref<RectTransform> area = RectTransform::Create("area", nullptr);
        area->SetAnchors({0, 0}, {1, 1});
        handler.Reduction(*area);
        EXPECT_NEAR(area->AnchorMin().x, test.anchorMin.x, 1e-5);
        EXPECT_NEAR(area->AnchorMin().y, test.anchorMin.y, 1e-5);
        EXPECT_NEAR(area->AnchorMax().x, test.anchorMax.x, 1e-5);
        EXPECT_NEAR(area->AnchorMax().y, test.anchorMax.y, 1e-5);
        area->GetNode().DestroyImmediately();
    }
}

TEST_F(SafeAreaHandlerTest, AScaledRectangleStillReachesTheScreensEdge)
{
    const SafeAreaHandler handler({375, 667}, {500, 1000}, {20, 40, 460, 900});
    const Ref<Canvas> canvas = Canvas::Create("canvas");
    const Ref<RectTransform> bar = RectTransform::Create("bar", canvas->GetNode());
    bar->SetAnchors({0, 0}, {1, 1});
    bar->GetNode().SetLocalScale({2, 1, 1});

    handler.Expansion(*bar, ExpansionDirection::Top);
    EXPECT_EQ(bar->OffsetMax(), Vec2(0, 45));
    handler.Expansion(*bar, ExpansionDirection::Right);
    EXPECT_EQ(bar->OffsetMax(), Vec2(7.5f, 45));
    handler.Expansion(*bar, ExpansionDirection::None);
    handler.Expansion(*bar, ExpansionDirection::All);
    EXPECT_EQ(bar->OffsetMax(), Vec2(15, 90)) << "each call moves it again";
    EXPECT_EQ(bar->OffsetMin(), Vec2(-7.5f, -30));
    canvas->GetNode().DestroyImmediately();
}

} // namespace Trellis
