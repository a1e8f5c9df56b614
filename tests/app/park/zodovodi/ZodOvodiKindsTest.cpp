/*
 * Checks the rules that set the individual tricks apart: choices drawn from a seed, sizes that
 * grow within bounds, word matching, merging with a running trick, flight paths and rounding. Most
 * tests build one component from a small XML template and call its calculation directly; the arrow
 * and ghost tests also run frames to see where things end up. Seeded results are compared with a
 * repeat of the same call and not with fixed values, since what matters is that the same seed
 * gives the same outcome.
 */
#include "support/EngineTest.h"

#include "app/field/PotObject.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/action/AreaStateZodOvodiActions.h"
#include "app/park/zodovodi/action/CupidArrow.h"
#include "app/park/zodovodi/action/CupidArrowZodOvodiAction.h"
#include "app/park/zodovodi/action/FlowerZodOvodiAction.h"
#include "app/park/zodovodi/action/GhostEffectComponent.h"
#include "app/park/zodovodi/action/GiftZodOvodiAction.h"
#include "app/park/zodovodi/action/OneShotVisualEffectActionBase.h"
#include "app/park/zodovodi/action/SpotVisualEffectZodOvodiActionBase.h"
#include "app/park/zodovodi/action/TimeZodOvodiAction.h"
#include "app/park/zodovodi/action/WordsBombZodOvodiAction.h"
#include "app/park/zodovodi/effect/FlowerParticleEffectComponent.h"
#include "app/park/zodovodi/effect/ZodOvodiExtension.h"
#include "app/rigs/RectHolder.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/item_type.pb.h"

#include <map>

namespace Verant::Pomlet::Park {
namespace {

class ZodOvodiKindsTest : public EngineTest {
protected:
    ZodOvodiKindsTest() { SortingLayer::Define({"Default", "Pot"}); }

    template<typename T>
    Ref<T> Build(std::string xml)
    {
        return LoadTemplate(std::move(xml))->Instantiate(scene)->template Get<T>();
    }

    // The parameters carry an activator of their own, apart from the caster argument. The two may
    // differ: the weather test passes "me" here while its parameters name "a" or "b".
    template<typename T>
    Ref<T> Trick(std::string xml, std::string caster, ZodOvodiActionParameters parameters)
    {
        const Ref<T> trick = Build<T>(std::move(xml));
        trick->SetCommonParameters(nullptr, std::move(parameters), {}, {}, {}, false, {}, nullptr, std::move(caster),
                                   1);
        return trick;
    }

    Ref<Node> scene = Node::Create("scene");
};

TEST_F(ZodOvodiKindsTest, SeededDrawsAreTheSameEverywhereAndLeaveTheSharedSourceAlone)
{
    // A copy of the shared generator's state. Equality at the end shows that the seeded draws
    // neither advanced nor reseeded it, which would disturb other users of the shared source.
    const Random before = Random::Shared();
    for (const std::int64_t seed : {0LL, 1LL, 2147483646LL}) {
        const int drawn = FireZodOvodiAction::VariantIndex(seed, 3);
        EXPECT_GE(drawn, 0);
        EXPECT_LT(drawn, 3);
    }
    // 4294967297 is 2 to the 32nd plus 1, so its low 32 bits are 1.
    EXPECT_EQ(FireZodOvodiAction::VariantIndex(4294967297LL, 3), FireZodOvodiAction::VariantIndex(1, 3))
        << "only the low 32 bits count";

    const auto ghost = Build<GhostEffectComponent>(R"(
      <GhostEffectComponent image="#face" imageTransform="#face" images="Effect/Particles#dot, Effect/Particles#star">
        <SpriteRenderer id="face"/>
      </GhostEffectComponent>)");
    EXPECT_EQ(ghost->GetRandomIndex(12345), ghost->GetRandomIndex(12345));
    EXPECT_EQ(Random::Shared(), before);
}

TEST_F(ZodOvodiKindsTest, GiftWeightsDecideTheDesignAndAWeightOfNothingNeverShows)
{
    const auto gift = Build<GiftZodOvodiAction>(R"(<GiftZodOvodiAction>
        <skins GiftBoxAssetName="Pomlet/one" Weight="1"/>
        <skins GiftBoxAssetName="Pomlet/none" Weight="0"/>
        <skins GiftBoxAssetName="Pomlet/three" Weight="3"/>
      </GiftZodOvodiAction>)");
    // With weights 1, 0 and 3, about 100 of the 400 seeds should give the first design and 300 the
    // third. Asking for more than twice as many leaves room for uneven draws.
    std::map<std::string, int> shown;
    for (std::int64_t seed = 0; seed < 400; ++seed)
        ++shown[gift->GetSkin(seed)->GiftBoxAssetName];
    // Uses count because indexing the map would insert the very entry whose absence is checked.
    EXPECT_EQ(shown.count("Pomlet/none"), 0u);
    EXPECT_GT(shown["Pomlet/three"], 2 * shown["Pomlet/one"]);
    EXPECT_EQ(gift->GetSkin(77)->GiftBoxAssetName, gift->GetSkin(77)->GiftBoxAssetName);
}

TEST_F(ZodOvodiKindsTest, FlowersGrowWithTheLevelBetweenTheirBounds)
{
    const auto flower = Build<FlowerZodOvodiAction>(R"(<FlowerZodOvodiAction homEffectName="Diz/a"
        pomletEffectName="Pomlet/a" baseParticleCount="3" incrementalParticleCount="2" maxParticleCount="20"
        baseRadius="0" incrementalRadius="0.5" maxRadius="3" duration="1"/>)");
    // The count is 3 plus 2 per level, capped at 20: level 5 gives 13, while level 10 would give
    // 23 and is cut to 20.
    const std::vector<std::pair<int, int>> counts{{0, 3}, {5, 13}, {10, 20}, {30, 20}};
    for (const auto& [level, count] : counts)
        EXPECT_EQ(flower->GetParticleCount(level), count) << level;
    // The radius is 0.5 per level, kept between 1 and 3: level 0 is raised to 1, level 3 gives
    // 1.5, and level 20 would give 10 but stops at 3.
    EXPECT_EQ(flower->GetParticleRadius(0), 1) << "never narrower than one";
    EXPECT_EQ(flower->GetParticleRadius(3), 1.5f);
    EXPECT_EQ(flower->GetParticleRadius(20), 3);

    const auto none = Build<FlowerZodOvodiAction>(R"(<FlowerZodOvodiAction homEffectName="Diz/a"
        pomletEffectName="Pomlet/a" baseParticleCount="0" incrementalParticleCount="0" maxParticleCount="20"
        baseRadius="1" incrementalRadius="0" maxRadius="3" duration="1"/>)");
    // With base and growth both zero the formula yields 0, so the 2 comes from the lower bound
    // alone.
    EXPECT_EQ(none->GetParticleCount(0), 2) << "never fewer than two";
}

TEST_F(ZodOvodiKindsTest, AFlowerBedIsSharedOutAndSeededAlikeEverywhere)
{
    const std::string xml = R"(
      <FlowerParticleEffectComponent particle="#bed">
        <ParticleSystem id="bed" autoPlay="false">
          <ParticleSystem id="flowerEmitters" autoPlay="false"/>
          <ParticleSystem id="flowerEmitters" autoPlay="false"/>
          <ParticleSystem id="flowerEmitters" autoPlay="false"/>
        </ParticleSystem>
      </FlowerParticleEffectComponent>)";
    // Builds a new bed for each call, so equal results come from the seed and not from values left
    // in the emitters. It returns each emitter's share in order, and checks on the way that the
    // radius reaches every emitter unchanged.
    const auto shareOut = [&](std::int64_t seed) {
        const auto bed = Build<FlowerParticleEffectComponent>(xml);
        const Random before = Random::Shared();
        bed->SetMaxParticleCount(13, seed);
        EXPECT_EQ(Random::Shared(), before);
        bed->SetRadius(2);
        std::vector<int> maxima;
        for (const auto& emitter : bed->FlowerEmitters()) {
            maxima.push_back(emitter->Settings().maxParticles);
            EXPECT_EQ(emitter->Settings().radius, 2);
        }
        return maxima;
    };
    const std::vector<int> first = shareOut(-42);
    EXPECT_EQ(first, shareOut(-42));
    // The split itself depends on the seed and is not fixed here, but no flower may be lost or
    // added: the three shares must make up the 13.
    EXPECT_EQ(first[0] + first[1] + first[2], 13);
}

// On a slot of the meadow a bed shrinks as its extension says through its emitters too, which keep scales of their own,
// lies flat, and moves by the offset alone.
TEST_F(ZodOvodiKindsTest, AFlowerBedOnASlotShrinksThroughItsEmitters)
{
    for (const bool mirrored : {false, true}) {
        const auto bed = Build<FlowerParticleEffectComponent>(R"(
          <FlowerParticleEffectComponent particle="#bed" scale="2">
            <With.ZodOvodiExtension offsetPosition="0 0.5 0" scaleMultiplier="0.5 0.25 3"/>
            <ParticleSystem id="bed" autoPlay="false" scale="2">
              <ParticleSystem id="flowerEmitters" autoPlay="false" scale="4"/>
            </ParticleSystem>
          </FlowerParticleEffectComponent>)");
        // Each authored scale is multiplied by 0.5 in x and 0.25 in y, and z becomes 0 whatever
        // its multiplier: the root goes from 2 to (1, 0.5, 0) and the emitter from 4 to (2, 1, 0).
        // Mirroring negates x on the root alone, because the children inherit it and a second
        // negation would undo it.
        FlowerZodOvodiActionForMass::FitToSlot(*bed, *bed->GetNode().Get<ZodOvodiExtension>(), mirrored);
        EXPECT_EQ(bed->GetNode().LocalScale(), Vec3(mirrored ? -1 : 1, 0.5f, 0));
        EXPECT_EQ(bed->Particle()->GetNode().LocalScale(), Vec3(1, 0.5f, 0));
        EXPECT_EQ(bed->FlowerEmitters().front()->GetNode().LocalScale(), Vec3(2, 1, 0));
        EXPECT_EQ(bed->GetNode().LocalPosition(), Vec3(0, 0.5f, 0));
    }
}

TEST_F(ZodOvodiKindsTest, TheWordsBombHearsTheWholeWordInAnyCase)
{
    // Case is ignored beyond ASCII too, in full-width and Greek letters. Hiragana and katakana are
    // different characters and not two cases of one, so they do not match, and extra punctuation
    // or words make it a different utterance.
    const std::vector<std::tuple<std::string, std::string, bool>> cases{
        {"Apple", "apple", true},   {"Apple", "APPLE", true}, {"Apple", "apple!", false}, {"Apple", "an apple", false},
        {"ＡＢＣ", "ａｂｃ", true}, {"Ωmega", "ωMEGA", true}, {"りんご", "りんご", true}, {"りんご", "リンゴ", false}};
    for (const auto& [word, said, explodes] : cases)
        EXPECT_EQ(WordsBombZodOvodiAction::IsSameWord(word, said), explodes) << word << " / " << said;
}

TEST_F(ZodOvodiKindsTest, ALaterCountdownTakesOverAndASoonerOneIsDropped)
{
    // Takes the full length of the countdown and the seconds still left on arrival; the difference
    // has already elapsed. With 10 and 7, the countdown starts at 3.
    const auto countdown = [&](int seconds, int left) {
        ZodOvodiActionParameters parameters("trick-time", "caster");
        parameters.AdditionalParameters().SetTime(seconds);
        parameters.SetTtlSeconds(left);
        const auto time =
            Trick<TimeZodOvodiAction>(R"(<TimeZodOvodiAction minTime="5" maxTime="60"/>)", "me", std::move(parameters));
        EXPECT_TRUE(Await(time->Setup(Make<ZodOvodiActionRoom>())));
        return time;
    };
    const auto running = countdown(10, 7);
    EXPECT_NEAR(running->GetElapsedTime(), 3, 0.05) << "it reached us three seconds late";
    Advance(1);
    // After one more second the running countdown has 6 left, so one with 5 left ends sooner and
    // is refused. The one with 30 left ends later and replaces both the start and the end.
    const auto sooner = countdown(5, 5);
    EXPECT_FALSE(running->Merge(*sooner));
    const auto later = countdown(30, 30);
    EXPECT_TRUE(running->Merge(*later));
    EXPECT_NEAR(running->GetElapsedTime(), 0, 0.05);
    EXPECT_NEAR(running->GetEndTime(), later->GetEndTime(), 1e-9);
}

TEST_F(ZodOvodiKindsTest, AWeatherCastAgainByItsCasterLastsUntilTheLaterEnd)
{
    const auto weather = [&](std::string caster, int seconds) {
        ZodOvodiActionParameters parameters("trick-snow", std::move(caster));
        parameters.SetTtlSeconds(seconds);
        const auto snow = Trick<SnowZodOvodiAction>(R"(<SnowZodOvodiAction effectNames=""/>)", "me", parameters);
        const Ref<ZodOvodiActionRoom> room = Make<ZodOvodiActionRoom>();
        EXPECT_TRUE(Await(snow->Setup(room)));
        return snow;
    };
    const auto first = weather("a", 10);
    Advance(5);
    const auto again = weather("a", 10);
    // This snow has the latest end of the three, so its refusal can come only from the different
    // caster.
    const auto another = weather("b", 30);
    EXPECT_FALSE(first->Merge(*another)) << "another caster's snow falls beside it";
    // After five seconds the first snow has 5 left and the repeat has 10, so the merged one takes
    // over the repeat's end.
    EXPECT_TRUE(first->Merge(*again));
    EXPECT_NEAR(first->EndTime(), again->EndTime(), 1e-9);
}

TEST_F(ZodOvodiKindsTest, ACupidsArrowLandsOnItsTargetWhenItsTimeRunsOut)
{
    // Near targets are shot five times faster and bent upward; from five units on, at the authored speed.
    const std::vector<std::pair<Vec3, float>> shots{{{0.5f, 0, 0}, 5 * 4.0f}, {{8, 0, 0}, 4}, {{-6, 3, 0}, 4}};
    for (const auto& [offset, speed] : shots) {
        const Vec3 velocity = CupidArrowZodOvodiAction::LaunchVelocity(offset, 4);
        EXPECT_NEAR(glm::length(velocity), speed, 1e-4) << offset.x;
        // For a level target any upward speed shows the bend. The target that lies higher gets
        // only the loose lower bound of -1.
        EXPECT_GT(velocity.y, offset.y == 0 ? 0 : -1) << "the path bends upward";
    }

    const Ref<Node> targetNode = Node::Create("target", scene);
    const Ref<PotObject> target = targetNode->Add<PotObject>();
    const Ref<Node> rectNode = Node::Create("rect", targetNode);
    target->Setup(item_type_enum::ItemType::ITEM_TYPE_NONE, "", "Pot", 1);
    // The holder sits on a child node, so the bounds the arrow aims at move along when the target
    // does.
    target->AddRectHolder(rectNode->Add<RectHolder>());
    targetNode->SetWorldPosition({6, 2, 0});

    const auto arrow = Build<CupidArrow>("<CupidArrow/>");
    bool landed = false;
    const Vec3 launch{0, 0, 0};
    // The launch velocity is worked out for the target's first position. Landing near the later
    // one therefore requires the arrow to correct its course in flight.
    arrow->Emit(target, CupidArrowZodOvodiAction::LaunchVelocity(target->GetRectBounds().first - launch, 4), launch, 1,
                {this, [&landed] { landed = true; }});
    Advance(0.5);
    targetNode->SetWorldPosition({4, 3, 0}); // It walks away in mid-flight.
    RunUntil([&] { return landed; }, "the landing", 2);
    EXPECT_NEAR(glm::distance(Vec2(arrow->GetNode().WorldPosition()), Vec2(target->GetRectBounds().first)), 0, 0.2f);

    // The mass field's arrow at a Diz flies to where the Diz's slot stood when it was shot, wherever it goes after.
    const auto authored = Build<CupidArrow>("<CupidArrow/>");
    const Ref<MassFieldCupidArrow> atDiz = authored->GetNode().Add<MassFieldCupidArrow>();
    // The mass field's arrow is added to the node of an authored arrow and takes over that arrow's
    // settings before it is used.
    atDiz->Copy(*authored);
    // Has to be set before Emit, since the place to hit is fixed at the moment of the shot.
    atDiz->SetTargetIsHom(true);
    const Vec3 shotAt = target->GetRectBounds().first;
    bool hit = false;
    atDiz->Emit(target, CupidArrowZodOvodiAction::LaunchVelocity(shotAt - launch, 4), launch, 1,
                {this, [&hit] { hit = true; }});
    Advance(0.5);
    targetNode->SetWorldPosition({7, 1, 0});
    RunUntil([&] { return hit; }, "the landing at the slot", 2);
    // Compared with the place saved before the shot and not with the current bounds, as the target
    // has since moved to (7, 1). The check above does the opposite for an arrow that follows.
    EXPECT_NEAR(glm::distance(Vec2(atDiz->GetNode().WorldPosition()), Vec2(shotAt)), 0, 0.2f);
}

TEST_F(ZodOvodiKindsTest, AStoredPilesDelayGoesToTheNearestMillisecondAndHalvesToTheEvenOne)
{
    // 0.0025 s is 2.5 ms and goes down to 2, while 0.0035 s is 3.5 ms and goes up to 4. Ordinary
    // rounding of halves upward would give 3 for the first.
    const std::vector<std::pair<double, std::int64_t>> delays{{1.5, 1500}, {0.0025, 2}, {0.0035, 4}, {0, 0}};
    for (const auto& [seconds, milliseconds] : delays)
        EXPECT_EQ(VerEraZodOvodiAction::DelayMilliseconds(seconds), milliseconds) << seconds;
}

TEST_F(ZodOvodiKindsTest, AReleasedGhostGlidesHomeAndAGhostAtRestStaysPut)
{
    const Ref<Node> owner = Node::Create("owner", scene);
    const auto ghost = LoadTemplate(R"(<GhostPositionController trackingSpeed="0.1"/>)")
                           ->Instantiate(owner)
                           ->Get<GhostPositionController>();
    using Mode = GhostPositionController::TrackingMode;
    // Sets the home position the ghost returns to, relative to its owner. The next line puts the
    // ghost exactly there, so a request to glide falls straight back to Liner.
    ghost->Init({1, 1, 0});
    ghost->GetNode().SetLocalPosition({1, 1, 0});
    ghost->SetTracking(Mode::Smooth);
    EXPECT_EQ(ghost->Mode(), Mode::Liner) << "nothing to glide";

    ghost->GetNode().SetLocalPosition({-2, 0, 0});
    ghost->SetTracking(Mode::Smooth);
    EXPECT_EQ(ghost->Mode(), Mode::Smooth);
    Step(5);
    const Vec3 early = ghost->GetNode().LocalPosition();
    // Home is 3 away in x and 1 in y. On a straight line x would gain exactly three times as much
    // as y, so a larger share shows that x runs ahead.
    EXPECT_GT(early.x - -2, 3 * (early.y - 0)) << "the longer way goes first";
    EXPECT_EQ(ghost->GetNode().LocalEuler().y, 0) << "moving right, it faces right";
    Step(40);
    // On arrival the controller leaves Smooth by itself, without another call to SetTracking.
    EXPECT_EQ(ghost->Mode(), Mode::Liner);
    EXPECT_NEAR(glm::distance(ghost->GetNode().LocalPosition(), Vec3(1, 1, 0)), 0, 1e-3);
}

} // namespace
} // namespace Verant::Pomlet::Park
