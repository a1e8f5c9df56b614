/*
 * Drives plain, particle and animator effects through play, stop, finish and disposal, and checks
 * which signal comes out at each point: the state, the end of the task that Play returned, or the
 * onFinish and onDestroyEvent events. Effects are built from XML, by default under a shared scene
 * node, and a test moves time on with Advance or Step to look on either side of a delay or
 * lifetime. Sounds are not played but collected by name in a list the fixture owns.
 */
#include "support/EngineTest.h"

#include "app/field/PotObject.h"
#include "app/park/zodovodi/effect/ZodOvodiActionAnimatorEffectComponent.h"
#include "app/park/zodovodi/effect/ZodOvodiActionParticleEffectComponent.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet::Park {
namespace {

using State = ZodOvodiActionEffectComponent::EffectState;

class ZodOvodiActionEffectComponentTest : public EngineTest {
protected:
    ZodOvodiActionEffectComponentTest()
    {
        SortingLayer::Define({"Default", "Pot"});
        // The sound hook is static and so shared by all effects. Each fixture points it at its own
        // list, or a test would still report to the list of an earlier one.
        ZodOvodiActionEffectComponent::SetPlaySeAction(
            {this, [this](const std::string& name) { sounds.push_back(name); }});
    }

    template<typename T>
    Ref<T> Build(std::string xml, const Ref<Node>& parent = nullptr)
    {
        return LoadTemplate(std::move(xml))->Instantiate(parent ? parent : scene)->template Get<T>();
    }

    // The two systems end at different times: the outer one emits for 0.1 s and its particles live
    // 0.5 s, so it is empty by 0.6 s, while the sparks live 1 s and can last until 1.1 s. With
    // autoPlay off on both, these times count from Play.
    Ref<ZodOvodiActionParticleEffectComponent> MakeBurst(const Ref<Node>& parent = nullptr)
    {
        return Build<ZodOvodiActionParticleEffectComponent>(R"(
          <ZodOvodiActionParticleEffectComponent particle="#burst">
            <ParticleSystem id="burst" autoPlay="false" loop="false" duration="0.1" burst="5" lifetime="0.5">
              <ParticleSystem name="sparks" autoPlay="false" loop="false" duration="0.1" burst="3" lifetime="1"/>
            </ParticleSystem>
          </ZodOvodiActionParticleEffectComponent>)",
                                                            parent);
    }

    Ref<Node> scene = Node::Create("scene");
    std::vector<std::string> sounds;
};

TEST_F(ZodOvodiActionEffectComponentTest, APlainEffectEndsOnlyWhenItsCallerEndsIt)
{
    const auto effect = Build<ZodOvodiActionEffectComponent>(
        R"(<ZodOvodiActionEffectComponent seName="se_020_01_flower" seDelaySec="0.5"/>)");
    int finished = 0;
    effect->onFinish.Connect(this, [&finished] { ++finished; });

    const Task<> playing = effect->Play(CancellationToken());
    Advance(0.3);
    EXPECT_EQ(effect->State(), State::Playing);
    EXPECT_TRUE(sounds.empty()) << "the sound waits for its delay";
    Advance(0.3);
    EXPECT_EQ(sounds, std::vector<std::string>{"se_020_01_flower"});

    // Stop lets the awaiting play end within a step but raises no onFinish and leaves the node in
    // the scene, so disposal stays with the caller.
    effect->Stop();
    Step();
    EXPECT_TRUE(playing.IsDone());
    EXPECT_EQ(finished, 0) << "a stop is not a finish";
    EXPECT_FALSE(effect->GetNode().IsDestroyed());
}

TEST_F(ZodOvodiActionEffectComponentTest, AnEffectThatGoesBeforeItsSoundPlaysNone)
{
    const auto effect =
        Build<ZodOvodiActionEffectComponent>(R"(<ZodOvodiActionEffectComponent seName="se_hit" seDelaySec="0.5"/>)");
    const Task<> playing = effect->Play(CancellationToken());
    // The effect goes while its 0.5 s sound delay is still running. The full second after it
    // passes the moment the sound was due, so an empty list means the pending sound was dropped
    // and not just late.
    effect->Dispose();
    Advance(1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(playing.IsDone()) << "the wait ends with the node";
}

TEST_F(ZodOvodiActionEffectComponentTest, FinishingAnEffectThatGoesAtItsEndDisposesOfItOnce)
{
    const auto effect =
        Build<ZodOvodiActionEffectComponent>(R"(<ZodOvodiActionEffectComponent destroyOnFinish="true"/>)");
    int destroyed = 0;
    effect->onDestroyEvent.Connect(this, [&destroyed] { ++destroyed; });
    effect->Play();
    // With destroyOnFinish the first Finish already leads to disposal, so the second Finish and
    // the Dispose meet an effect that is on its way out. Both must be harmless, which the single
    // onDestroyEvent shows.
    effect->Finish();
    effect->Finish();
    effect->Dispose();
    Step(2);
    EXPECT_TRUE(effect->IsDisposed());
    EXPECT_TRUE(effect->GetNode().IsDestroyed());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ZodOvodiActionEffectComponentTest, AParticleEffectFinishesWhenItsLastParticleIsGone)
{
    const auto effect = MakeBurst();
    const Task<> playing = effect->Play(CancellationToken());
    // At 0.7 s the outer particles have gone and the sparks have not; at 1.2 s both have. The
    // effect has to watch the whole tree of systems, since watching the outer one alone would
    // finish it too early.
    Advance(0.7);
    EXPECT_EQ(effect->State(), State::Playing) << "the sparks below still live";
    Advance(0.5);
    EXPECT_EQ(effect->State(), State::Finish);
    EXPECT_TRUE(playing.IsDone());
}

TEST_F(ZodOvodiActionEffectComponentTest, AParticleFadeCanBeStartedAgainButNotOnceItHasEnded)
{
    const auto effect = Build<ZodOvodiActionParticleEffectComponent>(R"(
      <ZodOvodiActionParticleEffectComponent particle="#snow">
        <ParticleSystem id="snow" autoPlay="false" rate="10">
          <ParticleSystem name="flakes" autoPlay="false" rate="10"/>
        </ParticleSystem>
      </ZodOvodiActionParticleEffectComponent>)");
    // The path starts below the effect's own node; the id that the particle attribute refers to
    // also serves as the node name here.
    const auto flakes = effect->GetNode().Find("snow/flakes")->Get<ParticleSystem>();
    effect->Play();
    // Finish takes the fade time in seconds, so halfway through one second the alpha is near 0.5.
    // The effect stays unfinished until the fade is over.
    effect->Finish(1);
    Advance(0.5);
    EXPECT_NEAR(flakes->Tint().a, 0.5f, 0.05f) << "every system below fades";
    effect->Finish(1);
    EXPECT_EQ(flakes->Tint().a, 1) << "a second fade starts from full";
    Advance(1.1);
    EXPECT_EQ(effect->State(), State::Finish);
    EXPECT_EQ(flakes->Tint().a, 0);

    // A fade that started again would put the alpha back to 1, as the second Finish did above. It
    // stays at 0, so the finished state is checked before the tint is touched.
    effect->FadeIn(1);
    effect->Finish(1);
    EXPECT_EQ(flakes->Tint().a, 0) << "a finished effect ignores a further fade";
}

TEST_F(ZodOvodiActionEffectComponentTest, SeedsAreTakenModuloOneLessThanTwoToTheThirtyTwo)
{
    // The divisor is 4294967295, so that value gives 0 and the next one gives 1. A negative seed
    // keeps its sign in the remainder and then wraps to unsigned: -4294967296 leaves -1, which
    // becomes 4294967295 and not the 4294967294 of a mathematical modulo.
    const std::vector<std::pair<std::int64_t, std::uint32_t>> cases{
        {7, 7}, {4294967295, 0}, {4294967296, 1}, {-1, 4294967295}, {-4294967296, 4294967295}};
    for (const auto& [seed, expected] : cases)
        EXPECT_EQ(ZodOvodiActionParticleEffectComponent::ParticleSeedOf(seed), expected) << seed;
}

TEST_F(ZodOvodiActionEffectComponentTest, AGoneParticleEffectLeavesTheFigureItWasBoundTo)
{
    const auto figure = Node::Create("pomlet", scene);
    const auto potObject = figure->Add<PotObject>();
    potObject->Setup(item_type_enum::ItemType::ITEM_TYPE_NONE, "", "Pot", 40);
    const auto effect = MakeBurst(figure);
    effect->SetTargetPotObject(*potObject);
    // Two renderers are the outer system and its sparks, so binding takes in the systems below as
    // well. The order 40 comes from the figure's Setup.
    EXPECT_EQ(potObject->ParticleRenderers().size(), 2u);
    EXPECT_EQ(effect->Particle()->SortingOrder(), 40) << "the effect draws in the figure's order";

    bool told = false;
    effect->onDestroyEvent.Connect(this, [&told] { told = true; });
    effect->Dispose();
    Step(2);
    EXPECT_TRUE(told) << "a particle effect goes through the common end as well";
    EXPECT_TRUE(potObject->ParticleRenderers().empty()) << "the figure gathers its renderers anew";
}

TEST_F(ZodOvodiActionEffectComponentTest, AnEffectOutlivingItsFigureLeavesItAlone)
{
    const auto figure = Node::Create("pomlet", scene);
    const auto potObject = figure->Add<PotObject>();
    potObject->Setup(item_type_enum::ItemType::ITEM_TYPE_NONE, "", "Pot", 40);
    // The effect is built under the scene and not under the figure, so destroying the figure
    // leaves it alive with a binding to something gone. Its own disposal must then cope without
    // the figure.
    const auto effect = MakeBurst();
    effect->SetTargetPotObject(*potObject);
    figure->Destroy();
    Step();
    effect->Dispose();
    Step(2);
    EXPECT_TRUE(effect->GetNode().IsDestroyed());
}

TEST_F(ZodOvodiActionEffectComponentTest, AnAnimatorEffectWaitsForItsEndState)
{
    // Both states use the same clip, so the finish trigger alone moves the animator from In to
    // End.
    const auto effect = Build<ZodOvodiActionAnimatorEffectComponent>(R"(
      <ZodOvodiActionAnimatorEffectComponent animator="#board">
        <Node id="board" states="In: Clips/Pop; End: Clips/Pop" transitions="In -> End if finish"/>
      </ZodOvodiActionAnimatorEffectComponent>)");
    Step(3);
    EXPECT_EQ(effect->GetAnimator()->NormalizedTime(), 0) << "nothing moves before the play";

    const Task<> playing = effect->Play(CancellationToken());
    Advance(0.5);
    EXPECT_GT(effect->GetAnimator()->NormalizedTime(), 0);
    effect->Stop();
    effect->SetTrigger("finish");
    Advance(0.5);
    EXPECT_FALSE(playing.IsDone()) << "a stopped animator stands still and does not finish";

    // The trigger was set while the animator stood still and is not set again, so it has to
    // survive until this second play, which then carries the animator to End.
    const Task<> again = effect->Play(CancellationToken());
    Advance(0.2);
    EXPECT_EQ(effect->State(), State::Finish);
    EXPECT_TRUE(again.IsDone());
}

TEST_F(ZodOvodiActionEffectComponentTest, DisposingAnAnimatorEffectReleasesItsWaiters)
{
    const auto effect = Build<ZodOvodiActionAnimatorEffectComponent>(R"(
      <ZodOvodiActionAnimatorEffectComponent animator="#board">
        <Node id="board" states="In: Clips/Pop; End: Clips/Pop"/>
      </ZodOvodiActionAnimatorEffectComponent>)");
    int finished = 0;
    effect->onFinish.Connect(this, [&finished] { ++finished; });
    const Task<> playing = effect->Play(CancellationToken());
    Advance(1);
    EXPECT_FALSE(playing.IsDone()) << "an animator that never reaches its end keeps the play waiting";
    // There is no transition to End, so disposal is the one thing that can release the play. It
    // counts as a finish here and raises onFinish once, unlike Stop on a plain effect.
    effect->Dispose();
    Step(2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(playing.IsDone());
}

} // namespace
} // namespace Verant::Pomlet::Park
