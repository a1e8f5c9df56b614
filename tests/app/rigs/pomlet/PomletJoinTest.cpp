/*
 * Covers what joins a creature to other things: colours that follow other colours, an avatar
 * attached to it, and effects made from templates. The colour rules are tried on a bare rule
 * object, with no creature. Joining uses Attach and Detach, and the type set last decides the
 * parent bone and whether override clips apply. Effects depend on state that PomletCreator keeps
 * between calls, so PreloadDecorationItemAsync has to come before CreateDecorationEffect, and
 * Clear ends it.
 */
#include "app/rigs/color/HSV.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletTest.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Resources.h"

using namespace Engine;
using namespace Verant::Pomlet;

namespace {

class PomletJoins : public PomletTest {};

using Rule = PomletBodyColorExtend::ColorChangeRule;
using Change = PomletBodyColorExtend::ChangeColor;
using Follow = PomletBodyColorExtend::ChangeRule;

HSV HsvOf(const Color& color)
{
    return ColorExtension::ToHSV(color);
}

} // namespace

TEST_F(PomletJoins, DerivedColoursKeepTheirDistanceToTheColourTheyFollow)
{
    PomletBodyColorExtend rules;
    // Colours are written as HSV but kept as RGB, so the results are compared with a small
    // allowance for converting there and back.
    const BodyColors templateColors{HSV(0, 1, 1).ToRGB(), HSV(0.1f, 0.6f, 0.8f).ToRGB(), HSV(0.3f, 0.5f, 0.5f).ToRGB()};
    // With only a target and a link set, the hue follows the linked colour while saturation and
    // value stay those of the template.
    rules.colorChangeRules = {Rule{.target = Change::BcB, .linkTo = Change::BcA}};
    const BodyColors chosen{HSV(0.95f, 0.5f, 0.5f).ToRGB(), Color::Black(), HSV(0.5f, 0.5f, 0.5f).ToRGB()};
    // In the template B lies 0.1 of hue after A. The chosen A has 0.95, and 1.05 wraps round to
    // 0.05. The black passed for B plays no part.
    const HSV derived = HsvOf(rules.GetHsvColor(templateColors, chosen)[1]);
    EXPECT_NEAR(derived.h, 0.05f, 1e-4) << "the hue wraps";
    EXPECT_NEAR(derived.s, 0.6f, 1e-4) << "fixed: the template's";
    EXPECT_NEAR(derived.v, 0.8f, 1e-4);

    rules.colorChangeRules[0].saturationRule = Follow::Link;
    // Once linked, saturation is the chosen A's 0.6 plus the template's distance from A to B, also
    // 0.6. The sum of 1.2 is cut to this maximum.
    rules.colorChangeRules[0].saturationMax = 0.9f;
    const BodyColors saturated{HSV(0, 0.6f, 1).ToRGB(), Color::Black(), Color::Black()};
    EXPECT_NEAR(
        HsvOf(rules.GetHsvColor({HSV(0, 0, 1).ToRGB(), HSV(0, 0.6f, 1).ToRGB(), Color::Black()}, saturated)[1]).s, 0.9f,
        1e-4)
        << "0.6 + 0.6 is clamped";

    rules.colorChangeRules = {Rule{.target = Change::BcB, .linkTo = Change::BcA},
                              Rule{.target = Change::BcC, .linkTo = Change::BcB}};
    const BodyColors picked{HSV(0.5f, 1, 1).ToRGB(), HSV(0.2f, 0.6f, 0.8f).ToRGB(), Color::Black()};
    // In the template C lies 0.2 after B, and the chosen B has 0.2, which gives 0.4. Going through
    // the derived B, 0.5 + 0.1 = 0.6, would give 0.8 instead.
    const BodyColors result = rules.GetHsvColor(templateColors, picked);
    EXPECT_NEAR(HsvOf(result[2]).h, 0.4f, 1e-4) << "C follows the chosen B, not the derived one";
    // The same fact in two forms: B and C are derived, while A stays free to choose.
    EXPECT_EQ(rules.GetHsvIndices(), (std::vector<int>{1, 2}));
    EXPECT_EQ(rules.GetHsvColorFlags(), (std::array<bool, 3>{false, true, true}));
}

TEST_F(PomletJoins, TheAvatarRidesOnTheCreaturesBonesAndTheJoinDecidesWhatMoves)
{
    const Ref<Pomlet> rig = Create("003-m-000");
    std::vector<ExternalPomletAttachType> seen;
    rig->AttachTypeObservable().Subscribe(this, [&](ExternalPomletAttachType type) { seen.push_back(type); });
    const auto avatar = Node::Create("avatar");

    rig->Attach(avatar, {0.1f, 0.2f}, ExternalPomletAttachType::HomHug2, false);
    EXPECT_FALSE(avatar->Parent()) << "the avatar takes the creature instead";
    // The last argument of Attach is what CanMove answers from then on, whichever type is joined.
    EXPECT_FALSE(rig->CanMove());

    rig->Attach(avatar, {0.1f, 0.2f}, ExternalPomletAttachType::RidePomlet, true);
    EXPECT_EQ(avatar->Parent()->Name(), "b_hom2");
    // The offset has only x and y; the depth is set to 0.
    EXPECT_EQ(avatar->LocalPosition(), Vec3(0.1f, 0.2f, 0));
    // Compared exactly: 1 divided by the float 0.001 comes out just under 1000.
    EXPECT_EQ(avatar->LocalScale().z, 999.99994f) << "undoes the creature's depth scale";
    EXPECT_TRUE(rig->CanMove());
    // Taken off first, because destroying the bone would destroy the avatar under it as well.
    avatar->SetParent(nullptr);
    rig->GetChildNode("b_hom2")->DestroyImmediately();
    rig->Attach(avatar, {0, 0}, ExternalPomletAttachType::RidePomlet2, true);
    EXPECT_EQ(avatar->Parent()->Name(), "b_hom") << "without the skirt bone";

    rig->Attach(avatar, {0, 0}, ExternalPomletAttachType::Pomlet2, false);
    EXPECT_FALSE(rig->CanMove());
    rig->Detach();
    EXPECT_EQ(rig->AttachType(), ExternalPomletAttachType::None);
    using enum ExternalPomletAttachType;
    // The first None arrives on subscribing, as the current value, and the last one comes from
    // Detach.
    EXPECT_EQ(seen, (std::vector{None, HomHug2, RidePomlet, RidePomlet2, Pomlet2, None}));
}

TEST_F(PomletJoins, OverridesReplaceClipsOnlyWhileTheAvatarIsOnTheCreature)
{
    // Built by hand from a bare node instead of by PomletCreator, with the overrides filled in
    // before Init runs.
    const Ref<Node> body = Node::CreateDetached("body");
    const auto configs = body->Add<PomletAttachExtensible>();
    configs->m_animationOverrides = {{.pomletAnimation = static_cast<int>(PomletAnimationType::Idle)}};
    const auto walk = Resources::Load<AnimationClip>("Clips/Hop");
    configs->m_animationOverrides.push_back(
        {.pomletAnimation = static_cast<int>(PomletAnimationType::Walk), .animationClip = walk});
    const Ref<Pomlet> rig = body->Add<Pomlet>();
    rig->Init();
    EXPECT_EQ(rig->OverrideAttachAnimation(PomletAnimationType::Idle), PomletAnimationType::None)
        << "an override without a clip stops that animation";
    EXPECT_EQ(rig->OverrideAttachAnimation(PomletAnimationType::Walk), PomletAnimationType::Walk);
    EXPECT_EQ(rig->OverrideAttachAnimation(PomletAnimationType::Eat), PomletAnimationType::Eat);

    EXPECT_EQ(rig->GetOverrideAnimationPath(PomletAnimationType::Walk), "") << "not joined";
    // Joining without an avatar node is allowed and still counts as joined, which is enough for
    // the walk's override to apply.
    rig->Attach(nullptr, {0, 0}, ExternalPomletAttachType::Pomlet, false);
    EXPECT_EQ(rig->GetOverrideAnimationPath(PomletAnimationType::Walk), walk->Name());
    EXPECT_EQ(rig->GetOverrideAnimationPath(PomletAnimationType::Idle), "");

    // GetConfigs also accepts a node that carries only this older component. The type has to come
    // out as 21, whatever number the older enum uses for it.
    const auto older = Node::CreateDetached("older")->Add<PomletAttach>();
    older->attachConfigs = {{.type = static_cast<int>(PomletAttach::AttachType::RidePomlet), .offset = {1, 2}}};
    const std::vector<AttachConfig> converted = PomletAttachUtility::GetConfigs(older->GetNode());
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(converted[0].type, 21);
    // These nodes were created outside any scene, so the test destroys them itself.
    body->DestroyImmediately();
    older->GetNode().DestroyImmediately();
}

TEST_F(PomletJoins, EffectsComeFromTheirPreloadedTemplates)
{
    // Without a template the call returns nothing instead of loading one on demand.
    EXPECT_FALSE(PomletCreator::CreateDecorationEffect(PomletDecorationType::Feed)) << "not preloaded";
    Await(PomletCreator::PreloadDecorationItemAsync());
    for (const PomletDecorationType type : {PomletDecorationType::Feed, PomletDecorationType::Accessory,
                                            PomletDecorationType::NewYearFeed, PomletDecorationType::MysteryFeed})
        EXPECT_TRUE(PomletCreator::CreateDecorationEffect(type)) << static_cast<int>(type);
    EXPECT_EQ(PomletCreator::GetFeedEffectType(0), PomletDecorationType::Feed);
    EXPECT_EQ(PomletCreator::GetFeedEffectType(1), PomletDecorationType::NewYearFeed);
    EXPECT_EQ(PomletCreator::GetFeedEffectType(2), PomletDecorationType::MysteryFeed);
    // A number without an effect of its own falls back to the ordinary Feed.
    EXPECT_EQ(PomletCreator::GetFeedEffectType(7), PomletDecorationType::Feed);
    // Drops the preloaded templates, so the next request is empty again, just as before the
    // preload.
    PomletCreator::Clear();
    EXPECT_FALSE(PomletCreator::CreateDecorationEffect(PomletDecorationType::Feed));
}
