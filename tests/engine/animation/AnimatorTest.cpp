/*
 * Drives an animator by hand or through the frame loop and checks what its clips write to nodes
 * and fields. Clips are parsed from inline XML and added as states; a step then moves time on, and
 * the tests read positions, field values, events and the current state. Later tests cover
 * transitions, notices that call back into the animator, templates, the built-in clips and
 * rounding to screen pixels. A step of zero seconds is used throughout to apply pending changes
 * without letting time pass.
 */
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Xml.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineTest.h"

#include <cmath>
#include <set>

namespace Engine {

namespace {

Ref<AnimationClip> ClipFrom(std::string_view xml)
{
    // Both the parser and the clip get the file name, so an error from either can name its source.
    return Make<AnimationClip>(ParseXml(xml, "test.anim"), "test.anim");
}

// Stands in for a game component: clips can write the two described fields, and each event heard
// is appended as name plus argument, so one string shows both order and repetition.
struct Face final : Component, ClipEventReceiver {
    void Describe(Fields& fields) override { FIELDS(eye, color); }
    void OnClipEvent(const ClipEvent& event) override { heard += event.name + event.argument; }

    int eye = 0;
    Color color;
    std::string heard;
};

} // namespace

class AnimatorTest : public EngineTest {
protected:
    void AddState(std::string name, std::string_view xml, std::string next = {})
    {
        animator->AddState({.name = std::move(name), .clip = ClipFrom(xml), .next = std::move(next)});
    }

    std::string StateAfter(float seconds)
    {
        // A transition is judged as a step begins, before time moves on. A time reached in one
        // step therefore changes the state in the following one, which is why tests ask again with
        // zero seconds.
        animator->Step(seconds);
        return animator->CurrentState().name;
    }

    Ref<Node> root = Node::Create("root");
    // The tail is a grandchild of the animator's node, so clips that name it show that nodes are
    // found at depth. Members are initialised in this order, and root has to come first.
    Ref<Node> tail = Node::Create("tail", Node::Create("body", root));
    Ref<Face> face = root->Add<Face>();
    Ref<Animator> animator = root->Add<Animator>();
};

TEST_F(AnimatorTest, CurvesSpreadTheirKeysAndEaseIntoEach)
{
    // Keys without a time are spread evenly between their neighbours. Over 4 seconds the third key
    // sits at 2, so the second falls at 1 and the last at 4. At 1.5 the curve is halfway from 4 to
    // (8, 2); the lone 4 fills both axes, which gives (6, 3). The Step key holds 8 until its own
    // time, and after that the last value stays.
    const Curve curve = Curve::Parse("0; 4; 50%: 8 2; 0 Step", 4);
    EXPECT_EQ(curve.At(0.5f).x, 2);
    EXPECT_EQ(Vec2(curve.At(1.5f)), Vec2(6, 3));
    EXPECT_EQ(curve.At(3.9f).x, 8);
    EXPECT_EQ(curve.At(9).x, 0);
}

TEST_F(AnimatorTest, AMalformedClipNamesItsFileAndLine)
{
    for (const char* line :
         {"<Set x=''/>", "<Set x='1: 0; 0.5: 1'/>", "<Set x='1 Wobbly'/>", "<Set x='1 2; 1 2 3'/>", "<Set x='-1: 0'/>",
          "<Key/>", "<Event time='2' name='Late'/>", "<Event time='0' nmae='A'/>"}) {
        try {
            ClipFrom(Format("<Clip length='1'>\n{0}</Clip>", line));
            ADD_FAILURE() << line;
        } catch (const AssetError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("test.anim:2:")) << error.what();
        }
    }
}

TEST_F(AnimatorTest, WritesTransformsAndFieldsAndLeavesTheRestAlone)
{
    tail->SetLocalPosition({1, 2, 3});
    tail->SetLocalScale({2, 2, -1});
    tail->SetLocalEuler({0, 180, 0});
    // At half time the offset adds 2 to the tail's own height of 2, the scale multiplies x and y
    // by 1.5 and leaves z at -1, and the angle adds 10 degrees about z. No node is called wing,
    // and that does not stop the tail from moving. Turning body off hides the tail beneath it.
    AddState("A", R"(<Clip length="1" ease="Linear">
        <Offset node="tail, wing" y="0; 4" scale="1; 2" angle="0; 20"/>
        <Set eye="0; 0.4: 3; 7" alpha="1; 0"/>
        <Set node="body" active="true; 0.5: false"/></Clip>)");
    animator->Step(0.5f);
    EXPECT_EQ(tail->LocalPosition(), Vec3(1, 4, 3));
    EXPECT_EQ(tail->LocalScale(), Vec3(3, 3, -1));
    EXPECT_NEAR(glm::distance(tail->LocalEuler(), Vec3(0, 180, 10)), 0, 1e-3);
    EXPECT_EQ(face->eye, 3);
    EXPECT_EQ(face->color, Color::White().WithAlpha(0.5f));
    EXPECT_FALSE(tail->IsActiveInHierarchy());

    // Without a loop the time still runs past 1, while the values stay at their last keys.
    animator->Step(1);
    EXPECT_EQ(animator->NormalizedTime(), 1.5f);
    EXPECT_EQ(face->eye, 7);
}

TEST_F(AnimatorTest, ACrossFadeBlendsAndReturnsAbandonedOffsetsToRest)
{
    AddState("A", R"(<Clip><Offset node="tail" x="8" y="8"/><Set eye="2"/></Clip>)");
    AddState("B", R"(<Clip><Offset node="tail" x="4"/></Clip>)");
    animator->Step(0);
    // Halfway through the fade x lies between 8 and 4, at 6. The second clip says nothing about y,
    // so y heads back to its rest of 0 and is at 4. The eye was set and not offset, so it keeps
    // its 2.
    animator->CrossFade("B", 1);
    animator->Step(0.5f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(tail->LocalPosition(), Vec3(6, 4, 0));
    animator->Step(0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(tail->LocalPosition(), Vec3(4, 0, 0));
    EXPECT_EQ(face->eye, 2);
}

TEST_F(AnimatorTest, OffsetsOfItsOwnNodeFollowWhereCodePutsIt)
{
    AddState("A", R"(<Clip length="1" ease="Linear"><Offset y="0; 4"/></Clip>)");
    animator->Step(0.25f);
    // The last offset written was 1. The new place must be taken as a new rest, not as one that
    // still includes that offset: three quarters through the clip the height is 100 plus 3.
    root->SetLocalPosition({0, 100, 0});
    animator->Step(0.25f);
    animator->Step(0.25f);
    EXPECT_EQ(root->LocalPosition().y, 103);
}

TEST_F(AnimatorTest, RaisesEachEventOncePerPassHoweverItIsStepped)
{
    AddState(
        "A",
        R"(<Clip length="1" loop="true"><Event time="0.5" name="b" argument="!"/><Event time="0" name="a"/></Clip>)");
    // The second step of zero must not raise the event at 0 again. The last step runs from 0.5 to
    // 2.25 and passes a at 1, b at 1.5 and a at 2, across two loop ends.
    for (const float seconds : {0.0f, 0.0f, 0.5f, 1.75f})
        animator->Step(seconds);
    EXPECT_EQ(face->heard, "ab!ab!a");

    face->heard.clear();
    animator->Play("A", 0.25f);
    animator->Step(0.5f);
    EXPECT_EQ(face->heard, "b!");
}

TEST_F(AnimatorTest, ANoticeMayStepItAndSwapInTheNextClip)
{
    AddState("One", R"(<Clip name="first" length="1"/>)");
    AddState("Two", R"(<Clip name="second" length="1"/>)");
    std::string notices;
    animator->stateEntered.Connect(root, [&](const AnimatorState& state) { notices += "+" + state.name; });
    animator->stateExited.Connect(root, [&](const AnimatorState& state) { notices += "-" + state.name; });
    bool hasLooped = false;
    // The handler steps the animator from inside a step, which raises this same notice again. The
    // flag is set before that happens and ends the recursion. The override goes by the clip's
    // name, second, and not by the state's name, Two. The new clip lasts 2 seconds, so half a
    // second later the time is 0.25.
    animator->stateUpdated.Connect(root, [&](const AnimatorState& state) {
        if (state.normalizedTime < 1 || std::exchange(hasLooped, true))
            return;
        animator->OverrideClip("second", ClipFrom(R"(<Clip length="2"><Set eye="5"/></Clip>)"));
        animator->Step(0);
        animator->CrossFade("Two", 0);
    });
    animator->Step(1);
    animator->Step(0.5f);
    EXPECT_EQ(notices, "+One-One+Two");
    EXPECT_EQ(animator->NormalizedTime(), 0.25f);
    EXPECT_EQ(face->eye, 5);
}

TEST_F(AnimatorTest, AClipThatGaveWayIsLetGoOfAndOneAskedForAgainPlaysAnew)
{
    AddState("A", R"(<Clip name="rest"><Set eye="1"/></Clip>)");
    animator->Step(0);
    Weak<AnimationClip> passing;
    for (const int eye : {2, 3, 2}) {
        // The reference ends with each turn of the loop, so afterwards only the animator could
        // keep a clip alive. The third clip repeats the first one's value and must still be
        // written.
        const Ref<AnimationClip> clip = ClipFrom(Format(R"(<Clip><Set eye="{0}"/></Clip>)", eye));
        passing = clip;
        animator->OverrideClip("rest", clip);
        animator->Step(0);
        EXPECT_EQ(face->eye, eye);
    }
    animator->OverrideClip("rest", nullptr);
    animator->Step(0);
    EXPECT_EQ(face->eye, 1);
    EXPECT_FALSE(passing) << "the animator's pose still holds a clip that nothing plays";
}

TEST_F(AnimatorTest, FollowsItsTransitions)
{
    AddState("idle", "<Clip length='1' loop='true'/>");
    AddState("start", "<Clip length='1'/>", "loop");
    AddState("loop", "<Clip length='1' loop='true'/>");
    // Two conditions on one transition must both hold, so isStart alone does not leave idle. The
    // star starts from whatever state is current. A trigger is used up by the transition it
    // causes, so again reads false afterwards.
    ParseField("idle -> start if isStart if level>1; loop -> idle if !isStart after 2; * -> start if again",
               *Fields::Of(*animator).Find("transitions")->As<TransitionList>());

    animator->SetBool("isStart", true);
    EXPECT_EQ(StateAfter(5), "idle");
    animator->SetInt("level", 2);
    EXPECT_EQ(StateAfter(1), "start");
    animator->SetBool("isStart", false);
    EXPECT_EQ(StateAfter(1), "loop");
    EXPECT_EQ(StateAfter(1), "loop");
    EXPECT_EQ(StateAfter(0), "idle");
    animator->SetTrigger("again");
    EXPECT_EQ(StateAfter(0), "start");
    EXPECT_FALSE(animator->GetBool("again"));
}

TEST_F(AnimatorTest, AWaitingTransitionIsTakenWhenItsTimeComesOrTheTransitionsAreWrittenAnew)
{
    AddState("idle", "<Clip length='1' loop='true'/>");
    AddState("start", "<Clip length='1' loop='true'/>");
    const auto transitions = [this] { return Fields::Of(*animator).Find("transitions")->As<TransitionList>(); };
    ParseField("idle -> start after 1.5", *transitions());

    EXPECT_EQ(StateAfter(1), "idle");
    EXPECT_EQ(StateAfter(0.4f), "idle");
    EXPECT_EQ(StateAfter(0.2f), "idle");
    EXPECT_EQ(StateAfter(0), "start");
    EXPECT_EQ(StateAfter(5), "start");
    // The state has already settled under the old list, so replacing the list must make it look
    // again. The parameter stay was not set and counts as false.
    ParseField("start -> idle if !stay", *transitions());
    EXPECT_EQ(StateAfter(0), "idle");
}

TEST_F(AnimatorTest, DisablingPausesWhileHidingStartsOverAndWakesTheWaiter)
{
    AddState("A", "<Clip length='1'/>");
    AddState("B", "<Clip length='1'/>");
    const Task<> played = animator->PlayToEnd("B");
    FrameLoop::Step(0.25);
    animator->SetEnabled(false);
    FrameLoop::Step(0.25);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->NormalizedTime(), 0.25f);
    EXPECT_FALSE(played.IsDone());

    // Disabling the component kept the time at 0.25 and the task waiting. Hiding the node ends the
    // task, and the animator starts over from the state added first.
    root->SetActive(false);
    FrameLoop::Step(0.25);
    root->SetActive(true);
    EXPECT_TRUE(played.IsDone());
    EXPECT_EQ(StateAfter(0), "A");
}

TEST_F(AnimatorTest, ATemplateRefusesStatesThatLeadNowhere)
{
    EXPECT_NO_THROW(LoadTemplate("<Node states='A; B: Clips/Pop speed 2 then A' transitions='A -> B if go fade 1'/>"));
    for (const char* attributes :
         {"states='A: Clips/Pop then B'", "states='A: Clips/Pop at nobody'", "states='A: Clips/Nope'",
          "states='A: Clips/Pop speed'", "states='A' transitions='A -> B'", "states='A' transitions='A to A'"})
        EXPECT_THROW(LoadTemplate(Format("<Node {0}/>", attributes)), AssetError) << attributes;
}

TEST_F(AnimatorTest, EveryStockClipLoadsAndLeavesAnInterfaceNodeWhole)
{
    const Ref<RectTransform> rectangle = RectTransform::Of(*tail);
    for (const std::string& path : Resources::BuiltIn().List("Clips")) {
        // Playing each clip from 0.5 leaves it cut off by the next one, so whatever it moved has
        // to be undone by the time Pop has ended.
        animator->AddState(
            {.name = path.substr(0, path.find('.')), .clip = Resources::Load<AnimationClip>(path), .node = "tail"});
        animator->Play(path.substr(0, path.find('.')), 0.5f);
    }
    animator->Play("Clips/Pop", 1);
    EXPECT_EQ(tail->LocalScale(), Vec3(1));
    EXPECT_EQ(tail->LocalEuler(), Vec3(0));
    EXPECT_EQ(rectangle->AnchoredPosition(), Vec2(0));
    EXPECT_EQ(tail->Get<CanvasGroup>()->Alpha(), 1);
}

TEST_F(AnimatorTest, AnElementOfACanvasMovesInWholePixelsOfTheScreen)
{
    // Two canvas units to a pixel.
    const Ref<Canvas> canvas = Canvas::Create("canvas");
    canvas->SetReferenceSize(Screen::Size() * 2.0f);
    Canvas::UpdateAll();
    ASSERT_EQ(canvas->ScaleFactor(), 0.5f);
    const Ref<Node> balloon = Node::Create("balloon", canvas->GetNode());
    const Ref<RectTransform> rectangle = RectTransform::Of(*balloon);
    rectangle->SetAnchoredPosition({3, 5});
    const Ref<Animator> drifting = balloon->Add<Animator>();
    drifting->AddState({.name = "Float", .clip = ClipFrom(R"(<Clip length="2.4" loop="true" ease="Linear">
        <Offset y="0; 12; 0"/></Clip>)")});
    drifting->Play("Float");

    // The 144 frames cover one full pass of 2.4 seconds. Heights from 5 to 17 are rounded to
    // multiples of two units, with halves going up, so 5 becomes 6 and 17 becomes 18. The clip
    // does not move x, which keeps its odd 3.
    std::set<float> heights;
    for (int frame = 0; frame < 144; ++frame) {
        FrameLoop::Step(1 / 60.0);
        const Vec2 at = rectangle->AnchoredPosition();
        EXPECT_EQ(at.x, 3);
        EXPECT_EQ(std::fmod(at.y, 2.0f), 0) << at.y;
        heights.insert(at.y);
    }
    // Up six pixels and down again: a step every few frames, and the same picture between them.
    EXPECT_EQ(heights, (std::set<float>{6, 8, 10, 12, 14, 16, 18}));

    // Off a canvas, or on one in a world that no camera sees, the clip writes what it gives.
    const Ref<Canvas> unseen = Canvas::Create("unseen");
    unseen->SetRenderMode(RenderMode::World);
    for (const Ref<Node>& parent : {root, Ref<Node>(&unseen->GetNode())}) {
        balloon->SetParent(parent);
        FrameLoop::Step(1 / 60.0);
        // The clip climbs ten units a second, or a sixth of a unit per frame, so an unrounded
        // height keeps a fraction.
        EXPECT_NE(std::fmod(rectangle->AnchoredPosition().y, 1.0f), 0) << parent->Name();
    }
}

} // namespace Engine
