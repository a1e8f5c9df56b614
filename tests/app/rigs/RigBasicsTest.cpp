/*
 * Checks the small helpers that rigs rely on: colour palettes, direction names and turns, touch
 * rectangles, clip events, item sounds and the watcher that reports the end of a loop. In the clip
 * event tests a receiver on a child node acts on a recording owner at the root. Raise hands that
 * receiver an event directly, so no clip has to play, and the test then reads the owner, the
 * voices or the list of props.
 */
#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/AvatarDirectionUtils.h"
#include "app/rigs/DurizodaStateMachine.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/RigSoundEvents.h"
#include "engine/core/Time.h"
#include "engine/core/Xml.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {

using namespace AvatarDef;
namespace Utils = AvatarDirectionUtils;

namespace {

// Takes the place of the rig that the events act on. Sit, stand and spring calls are appended to
// one string, so a single comparison checks both which calls came and their order.
struct Owner final : Component, ActionEventActor {
    Node& RootObject() override { return GetNode(); }
    bool SafeActiveSelf() const override { return shown; }
    void updateSittedFlag(bool sitting) override { heard += sitting ? "sit " : "stand "; }
    Direction GetDirection() const override { return direction; }
    void SetDirection(Direction value) override { direction = value; }
    void PauseSpringBones() override { heard += "pause "; }
    void ResumeSpringBones() override { heard += "resume "; }
    void PauseTweening() override {}
    void ResumeTweening() override {}

    bool shown = true;
    Direction direction = Direction::RIGHT_DOWN;
    std::string heard;
};

} // namespace

class RigBasicsTest : public EngineTest {
protected:
    RigBasicsTest() { events->SetActionEventActor(owner.Get()); }

    void Raise(const std::string& name, const std::string& argument = {})
    {
        events->OnClipEvent({.name = name, .argument = argument});
    }

    // Declaration order matters: the owner and the receiver's node are both made from root, so
    // root has to come first.
    Ref<Node> root = Node::Create("rig");
    Ref<Owner> owner = root->Add<Owner>();
    Ref<AvatarActionEvent> events = Node::Create("bone", root)->Add<AvatarActionEvent>();
};

TEST_F(RigBasicsTest, PalettesKeepTheirWireOrder)
{
    EXPECT_EQ(PaletteRow(ColorType::BODY, 0),
              (std::vector{Color::FromRgb(0xFFE2C6), Color::FromRgb(0xFFC599), Color::FromRgb(0xFEBE90)}));
    EXPECT_EQ(PaletteRow(ColorType::BODY, 19)[2], Color::Black());
    EXPECT_EQ(PaletteRow(ColorType::EYEBROW, 66), std::vector{Color::White()});
    EXPECT_EQ(PaletteRow(ColorType::MOUTH, 42).size(), 2u);
    EXPECT_EQ(PaletteRow(ColorType::CHEEK, 33), std::vector{Color::FromRgb(0xE2E6AE)});
    // Row numbers start at 0, so the count is itself the first number past the end: with 79 body
    // rows, 79 and -1 both give an empty row instead of an error.
    for (const auto [type, rows] : {std::pair{ColorType::BODY, 79},
                                    {ColorType::EYE, 39},
                                    {ColorType::EYEBROW, 89},
                                    {ColorType::MOUTH, 56},
                                    {ColorType::CHEEK, 34}}) {
        EXPECT_EQ(PaletteSize(type), rows);
        EXPECT_TRUE(PaletteRow(type, rows).empty());
        EXPECT_TRUE(PaletteRow(type, -1).empty());
    }
    EXPECT_TRUE(PaletteRow(ColorType::MAINPOMLET, 0).empty());
}

TEST_F(RigBasicsTest, DirectionsReadOnlyTheirExactNames)
{
    EXPECT_EQ(GetDirectionFromString("left_down"), Direction::LEFT_DOWN);
    EXPECT_EQ(GetDirectionFromString("right_down"), Direction::RIGHT_DOWN);
    // Case counts, and a name that is not known reads as MAX.
    EXPECT_EQ(GetDirectionFromString("LEFT_DOWN"), Direction::MAX);
    EXPECT_EQ(GetDirectionFromString(""), Direction::MAX);
    EXPECT_EQ(GetDirectionFromEnum(Direction::MAX), "");
}

TEST_F(RigBasicsTest, SearchesDepthFirstAndTurnsByAHalfTurn)
{
    // The deep match lies under the first child, and the shallow one comes later as a sibling of
    // that child. A search by levels would meet m_EYE_L_1 first; going down one branch before the
    // next finds m_EYE_L_2.
    const auto first = Node::Create("first", root);
    const auto deep = Node::Create("m_EYE_L_2", Node::Create("inner", first));
    Node::Create("m_EYE_L_1", root);
    EXPECT_EQ(Utils::FindChildNode(*root, "m_EYE_L_", Utils::Match::Contains), deep);
    EXPECT_FALSE(Utils::FindChildNode(*root, "m_EYE_L_"));
    EXPECT_EQ(Utils::FindChildrenNodes(*root, "m_EYE_L_", Utils::Match::Contains).size(), 2u);

    const auto food = Node::Create("food");
    Node::Create("right_down", Node::Create("mesh", food));
    Node::Create("right_down", Node::Create("bone", food));
    food->SetLocalScale({2, 3, 1});
    // Turning left rewrites the scale as well as the angle: (2, 3, 1) becomes (2, 2, -0.001), so y
    // takes the value of x, and z becomes the third argument with its sign reversed.
    Utils::SetDirection(*food, Direction::LEFT_DOWN, 0.001f);
    EXPECT_EQ(food->LocalScale(), Vec3(2, 2, -0.001f));
    EXPECT_NEAR(food->LocalEuler().y, 180, 1e-4);
    EXPECT_TRUE(Utils::IsHalfTurn(food->WorldEuler().y));
    EXPECT_FALSE(Utils::IsHalfTurn(179.9));

    // The angle comes back as the same turn counted the other way round: 30 - 360 = -330.
    Utils::SetLocalRotate(*root, 0, 0, 30);
    EXPECT_NEAR(Utils::GetLocalRotateVector(*root).z, -330, 1e-3);
}

TEST_F(RigBasicsTest, ATouchRectangleScalesMirrorsAndHitsOnItsLowerEdges)
{
    const auto holder = root->Add<RectHolder>();
    holder->SetOriginalSize({2, 4});
    holder->SetOriginalOffset({1, 2});
    root->SetLocalScale(0.5f);
    EXPECT_EQ(holder->Size(), Vec3(1, 2, 0));
    // The node's scale of 0.5 is below the minimum, so 0.8 is used in its place: 2 * 0.8 = 1.6 and
    // 4 * 0.8 = 3.2.
    holder->SetTouchSizeMinScale(0.8f);
    EXPECT_EQ(holder->Size(), Vec3(1.6f, 3.2f, 0));

    holder->SetTouchSizeMinScale(0);
    root->SetLocalScale(1);
    root->SetLocalEuler({0, 180, 0});
    EXPECT_NEAR(holder->Offset().x, -1, 1e-6);
    root->SetLocalEuler({0, 179.9f, 0});
    EXPECT_NEAR(holder->Offset().x, 1, 1e-6);

    root->SetLocalEuler({0, 0, 0});
    const auto camera = Node::Create("camera")->Add<Camera>();
    camera->SetSize(10);
    // The rectangle runs from (0, 0) to (2, 4); a unit is 1334 / 20 pixels of the screen.
    const auto at = [&](float x, float y) { return Vec2(camera->WorldToScreen({x, y, 0})); };
    // The lower and left edges belong to the rectangle; the upper and right ones do not.
    EXPECT_TRUE(holder->IsHit(*camera, at(0, 0)));
    EXPECT_TRUE(holder->IsHit(*camera, at(1, 2)));
    EXPECT_FALSE(holder->IsHit(*camera, at(2, 2)));
    EXPECT_FALSE(holder->IsHit(*camera, at(1, 4)));
}

TEST_F(RigBasicsTest, ATouchRectangleFollowsEveryMoveAboveItAndEveryChangeOfItsSettings)
{
    const auto parent = Node::Create("parent", root);
    const auto holder = Node::Create("object", parent)->Add<RectHolder>();
    holder->SetOriginalSize({2, 4});
    holder->SetOriginalOffset({1, 2});
    const auto expect = [&](Rect wanted) {
        const Rect area = holder->GetHitAreaRect();
        EXPECT_NEAR(area.x, wanted.x, 1e-5);
        EXPECT_NEAR(area.y, wanted.y, 1e-5);
        EXPECT_NEAR(area.width, wanted.width, 1e-5);
        EXPECT_NEAR(area.height, wanted.height, 1e-5);
    };
    expect({0, 0, 2, 4});
    expect({0, 0, 2, 4});
    root->SetLocalPosition({10, 0, 0});
    expect({10, 0, 2, 4});
    parent->SetLocalScale(0.5f);
    expect({10, 0, 1, 2});
    // A half turn far above mirrors the offset.
    root->SetLocalEuler({0, 180, 0});
    // The halved offset of 0.5 now points left: the centre is at 10 - 0.5 = 9.5, and the left edge
    // at 9.5 - 0.5 = 9.
    expect({9, 0, 1, 2});
    root->SetLocalEuler({0, 0, 0});
    holder->SetOriginalSize({4, 4});
    expect({9.5f, 0, 2, 2});
    holder->SetOriginalOffset({0, 0});
    expect({9, -1, 2, 2});
    // The minimum of 1 overrides the parent's 0.5, so the full size of 4 lies around (10, 0) and
    // starts at (8, -2).
    holder->SetTouchSizeMinScale(1);
    expect({8, -2, 4, 4});
}

TEST_F(RigBasicsTest, PropsComeOnceByKeyAndGoByKeyOrAll)
{
    Node::Create("b_ARHand", Node::Create("right_down", root));
    // The argument holds a key, a node name and a prop's path, parted by @. Of these four events
    // one adds a prop: the second repeats key 2, the third has key 0, and the last has a field too
    // many.
    Raise("AddObject", "2@b_ARHand@Avatar/Props/Flower");
    Raise("AddObject", "2@b_ARHand@Avatar/Props/Flower");
    Raise("AddObject", "0@b_ARHand@Avatar/Props/Flower");
    Raise("AddObject", "3@b_ARHand@Avatar/Props/Flower@x");
    ASSERT_EQ(events->Objects().size(), 1u);
    EXPECT_EQ(events->FindObject("flower")->Parent()->Name(), "b_ARHand");

    EXPECT_THROW(Raise("AddObject", "4@x@Props/None"), Error);
    EXPECT_EQ(events->Objects().size(), 1u);

    Raise("DelObject", "5");
    EXPECT_EQ(events->Objects().size(), 1u);
    Raise("AddObject", "3@nowhere@Avatar/Props/Flower");
    // Key 0 stands for the whole list here, and no prop can have been added under it.
    Raise("DelObject", "0");
    EXPECT_TRUE(events->Objects().empty());

    owner->shown = false;
    Raise("AddObject", "2@b_ARHand@Avatar/Props/Flower");
    EXPECT_TRUE(events->Objects().empty());
}

TEST_F(RigBasicsTest, EventsTurnSitAndSpeakThroughTheOwner)
{
    std::vector<std::string> voices;
    events->Setup(nullptr, nullptr, {this, [&](const std::string& key) { voices.push_back(key); }});
    Raise("Direction", "up");
    EXPECT_EQ(owner->direction, Direction::RIGHT_DOWN);
    Raise("FlipDirectionLR");
    EXPECT_EQ(owner->direction, Direction::LEFT_DOWN);
    Raise("Direction", "right_down");
    EXPECT_EQ(owner->direction, Direction::RIGHT_DOWN);
    Raise("SitDown");
    Raise("StandUp");
    Raise("PauseSpring");
    EXPECT_EQ(owner->heard, "sit stand pause ");

    Raise("PlaySE", "tap"); // No output for it.
    // The argument is a voice key and an interval. Zero, a word in place of the number, an empty
    // key and a missing interval are passed over without a voice.
    for (const char* ignored : {"happy,0", "happy,x", ",2", "happy"})
        Raise("PlayVoiceInterval", ignored);
    EXPECT_TRUE(voices.empty());
    for (int i = 0; i < 3; ++i)
        Raise("PlayVoiceInterval", "happy,1");
    EXPECT_EQ(voices.size(), 3u);
    voices.clear();
    // An interval of 3 lets one event in three speak, so nine events give three voices.
    for (int i = 0; i < 9; ++i)
        Raise("PlayVoiceInterval", "yawn,3");
    EXPECT_EQ(voices, std::vector<std::string>(3, "yawn"));

    events->SetActionEventActor(nullptr);
    Raise("FlipDirectionLR");
    EXPECT_EQ(owner->direction, Direction::RIGHT_DOWN);
}

TEST_F(RigBasicsTest, AnItemSoundStopsTheOneBefore)
{
    const auto item = Node::Create("1001", root);
    const auto source = Node::Create("sound", item)->Add<TimelineSoundEvent>();
    std::string log;
    // Names reach the callbacks as the item's id, an underscore and the event's argument. Sound b
    // first stops a, the first StopSound stops b, and the second finds nothing playing and stays
    // silent.
    const auto sounds = Make<ItemSoundController>(
        ItemSoundController::SoundCallback{this, [&](const std::string& name) { log += "+" + name; }},
        ItemSoundController::SoundCallback{this, [&](const std::string& name) { log += "-" + name; }}, "1001", *item);
    source->OnClipEvent({.name = "PlaySE", .argument = "a"});
    source->OnClipEvent({.name = "PlaySE", .argument = "b"});
    sounds->StopSound();
    sounds->StopSound();
    EXPECT_EQ(log, "+1001_a-1001_a+1001_b-1001_b");
}

TEST_F(RigBasicsTest, TheLoopEndComesOnceAFrameBeforeTheFirstPassEnds)
{
    Time::SetTargetFrameRate(60);
    const auto animator = root->Add<Animator>();
    animator->AddState({.name = "VariableAction1",
                        .clip = Make<AnimationClip>(ParseXml("<Clip length='2' loop='true'/>", "a.anim"), "a.anim")});
    const auto watcher = DurizodaStateMachine::Of(*animator);
    EXPECT_EQ(DurizodaStateMachine::Of(*animator), watcher);
    int ends = 0;
    watcher->OnLoopEndObservable().Subscribe(this, [&] { ++ends; });
    animator->Step(0);
    // A frame is 1/60 s and the clip lasts 2 s. This step stops two frames short of the end, and
    // the next one, at one frame short, raises the event.
    animator->Step(2 - 2.0f / 60);
    EXPECT_EQ(ends, 0);
    animator->Step(1.0f / 60);
    EXPECT_EQ(ends, 1);
    animator->Step(1.0f / 60);
    animator->Step(2);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(watcher->NormalizedTime(), 2, 1e-4);
    // Playing the state again arms the event once more, and it comes even though one step of 2 s
    // jumps past its moment.
    animator->Play("VariableAction1");
    animator->Step(2);
    EXPECT_EQ(ends, 2);
}

} // namespace Verant::Pomlet
