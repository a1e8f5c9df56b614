/*
 * Holds the caster's avatar and creature still for a set time, turned to stone or frozen in ice,
 * with a variant of each for the mass field. Setup stores weak references to the figures and, for
 * the freeze, loads the ice templates; ActivateInternal pauses the figures, shows the look, waits
 * and fades it out. Restarting the figures is left to OnDispose. A figure can vanish during a
 * wait, so the stone tricks look theirs up again after it. The mass field variants put the
 * avatar's look on the caster's slot and pause just the creature.
 */
#include "app/park/zodovodi/action/StoneZodOvodiAction.h"

#include "app/park/massfield/ParkMassFieldThumbnail.h"

#include "app/field/PotObjectOverlapColorFader.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "app/park/zodovodi/effect/ZodOvodiActionAnimatorEffectComponent.h"
#include "engine/async/Wait.h"
#include "engine/core/Math.h"
#include "engine/scene/Fields.h"

#include <array>

namespace Verant::Pomlet::Park {

namespace {

using Zod = ZodOvodiActionType;
// Serves the freeze as well as the stone. With both Freeze and Stone in the list, each of the two
// tricks blocks the other as well as a second one of its own kind.
constexpr std::array StoneBlockedInSelf{Zod::Gas, Zod::Freeze, Zod::Gift, Zod::Stone, Zod::Pair};
constexpr float FlashAlpha = 0.3f;

// Cuts off the fraction instead of rounding: 5 gives 5000, but 0.7f gives 699, because the nearest
// float lies just below 0.7 and the product is taken in double.
int Milliseconds(float seconds)
{
    return TruncateToInt(static_cast<double>(seconds) * 1000);
}

/// Stops or restarts a figure where it stands, with its stone look on or off.
void Still(PotObject* figure, bool still, std::optional<bool> stone = std::nullopt)
{
    // A null figure fails both casts and nothing happens, so callers can pass the result of a
    // failed Lock straight in.
    if (auto* hom = dynamic_cast<ParkHom*>(figure))
        still ? hom->Pause() : hom->Resume();
    else if (auto* pomlet = dynamic_cast<ParkPomlet*>(figure))
        still ? pomlet->Pause() : pomlet->Resume();
    // With no value given, the stone look stays as it is; the freeze relies on that.
    if (figure && stone)
        figure->SetStoneEffectActive(*stone);
}

} // namespace

REGISTER_COMPONENT(StoneZodOvodiAction);
REGISTER_COMPONENT(FreezeZodOvodiAction);

ZodOvodiAction::Types StillnessZodOvodiActionBase::BlockZodOvodiActionTypesInSelf() const
{
    return StoneBlockedInSelf;
}

// The references are weak and don't keep the figures alive. Without a caster both end up empty,
// which makes CheckCreatureReady fail.
void StillnessZodOvodiActionBase::TakeFigures()
{
    const Ref<ParkPlayer> caster = Activator();
    hom = caster ? caster->Diz() : nullptr;
    pomlet = caster ? caster->Pomlet() : nullptr;
}

void StillnessZodOvodiActionBase::FadeOverlay(PotObject& figure, Color first, std::vector<Color> colours,
                                              std::vector<float> seconds, Ease ease, Callback<> onFinish)
{
    PotObjectOverlapColorFader* fader = figure.OverlapColorFader();
    // A figure without a fader counts as finished at once, so a caller waiting for onFinish isn't
    // held up.
    if (!fader) {
        onFinish();
        return;
    }
    // Sized before the colours are moved away on the next line. There is one ease per colour, and
    // the seconds have to match the colours in number too.
    std::vector<Ease> eases(colours.size(), ease);
    fader->DoFadeSequence(first, std::move(colours), std::move(seconds), std::move(eases), std::move(onFinish));
}

void StoneZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(duration, fadeOutDuration);
    OPTIONAL_FIELDS(seName);
}

// The figures are copied along with the settings, so the copy acts on the same avatar and creature
// without calling TakeFigures itself.
void StoneZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* stone = dynamic_cast<const StoneZodOvodiAction*>(&source)) {
        duration = stone->duration;
        fadeOutDuration = stone->fadeOutDuration;
        seName = stone->seName;
        hom = stone->hom;
        pomlet = stone->pomlet;
    }
    ZodOvodiAction::Copy(source);
}

Task<bool> StoneZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom>)
{
    TakeFigures();
    co_return CheckCreatureReady();
}

Task<> StoneZodOvodiAction::ActivateInternal(CancellationToken token)
{
    if (!seName.empty())
        PlaySe(seName, false);
    const Color clear = Color::White().WithAlpha(0);
    const Color flash = Color::White().WithAlpha(FlashAlpha);
    // Each figure is handled by itself, so one that is missing doesn't keep the other from turning
    // to stone. The overlay goes from white at 0.3 alpha to fully clear in half a second.
    for (const Ref<PotObject>& figure : {Ref<PotObject>(pomlet.Lock()), Ref<PotObject>(hom.Lock())}) {
        if (!figure)
            continue;
        Still(figure.Get(), true, true);
        FadeOverlay(*figure, flash, {clear}, {FadeInDuration}, Ease::InOutSine);
    }
    // Counted from the start of the flash, not from its end: with the default values the stone
    // look begins to fade at 5 seconds and is gone at 6.
    co_await DelayMilliseconds(Milliseconds(duration), token);
    // Both figures are used below, so if either has left, the fade is dropped and OnDispose takes
    // the stone look off the one that remains.
    if (!CheckCreatureReady())
        co_return;
    co_await WhenAll(pomlet.Lock()->FadeStoneEffect(fadeOutDuration, 1, 0),
                     hom.Lock()->FadeStoneEffect(fadeOutDuration, 1, 0));
}

void StoneZodOvodiAction::OnDispose()
{
    Still(pomlet.Lock().Get(), false, false);
    Still(hom.Lock().Get(), false, false);
}

// The avatar isn't required here, since the slot stands in for it; the slot has to be ready,
// though.
Task<bool> StoneZodOvodiActionForMass::Setup(Ref<const ZodOvodiActionRoom>)
{
    TakeFigures();
    const Ref<ParkMassFieldThumbnail> thumbnail = CasterThumbnail();
    co_return pomlet.Lock() && thumbnail && thumbnail->Ready();
}

Task<> StoneZodOvodiActionForMass::ActivateInternal(CancellationToken token)
{
    if (!seName.empty())
        PlaySe(seName, false);
    const Color clear = Color::White().WithAlpha(0);
    const Color flash = Color::White().WithAlpha(FlashAlpha);
    if (const Ref<ParkPomlet> figure = pomlet.Lock()) {
        Still(figure.Get(), true, true);
        FadeOverlay(*figure, flash, {clear}, {FadeInDuration}, Ease::InOutSine);
    }
    if (const Ref<ParkMassFieldThumbnail> thumbnail = ShouldShowHomEffectAtMassField() ? CasterThumbnail() : nullptr) {
        thumbnail->StartStoneEffect(FadeInDuration);
        // Set only when this trick gave the slot its stone look, so the ending touches nothing it
        // didn't start.
        stoned = thumbnail;
    }
    co_await DelayMilliseconds(Milliseconds(duration), token);
    // If the creature has gone, stoned stays set on return, and OnDispose then clears the slot's
    // look.
    const Ref<ParkPomlet> figure = pomlet.Lock();
    if (!figure)
        co_return;
    // The slot's look ends first and the creature's fade follows, not side by side as in the base
    // trick. The strong reference in figure is held across both awaits.
    if (const Ref<ParkMassFieldThumbnail> thumbnail = stoned.Lock())
        co_await thumbnail->EndStoneEffect(fadeOutDuration);
    // The slot is finished with, so OnDispose has nothing left to end there.
    stoned = nullptr;
    co_await figure->FadeStoneEffect(fadeOutDuration, 1, 0);
}

void StoneZodOvodiActionForMass::OnDispose()
{
    Still(pomlet.Lock().Get(), false, false);
    // A stone cut short leaves no stone look on the slot.
    if (const Ref<ParkMassFieldThumbnail> thumbnail = stoned.Lock(); thumbnail && thumbnail->IsStone())
        thumbnail->EndStoneEffect(0).Forget();
}

void FreezeZodOvodiAction::PomletEffectConfig::Describe(Fields& fields)
{
    FIELDS(PomletSize, EffectName);
}

void FreezeZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(homEffectName, pomletEffectConfigs, color, duration);
    OPTIONAL_FIELDS(useUniquePrefabOnMassField);
}

// The loaded templates are copied but the spawned effects are not, so a copy can skip loading and
// still spawns ice of its own.
void FreezeZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* freeze = dynamic_cast<const FreezeZodOvodiAction*>(&source)) {
        homEffectName = freeze->homEffectName;
        pomletEffectConfigs = freeze->pomletEffectConfigs;
        color = freeze->color;
        duration = freeze->duration;
        useUniquePrefabOnMassField = freeze->useUniquePrefabOnMassField;
        homEffectAsset = freeze->homEffectAsset;
        pomletEffectAsset = freeze->pomletEffectAsset;
        hom = freeze->hom;
        pomlet = freeze->pomlet;
    }
    ZodOvodiAction::Copy(source);
}

// The first entry of a size wins if there are duplicates. The pointer leads into
// pomletEffectConfigs and holds only while that list isn't changed.
const FreezeZodOvodiAction::PomletEffectConfig* FreezeZodOvodiAction::ConfigFor(int pomletSize) const
{
    for (const PomletEffectConfig& config : pomletEffectConfigs) {
        if (config.PomletSize == pomletSize)
            return &config;
    }
    return nullptr;
}

Task<bool> FreezeZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom>)
{
    TakeFigures();
    const Ref<ParkPomlet> creature = pomlet.Lock();
    if (!CheckCreatureReady())
        co_return false;
    const PomletEffectConfig* config = ConfigFor(static_cast<int>(creature->GetPomletSize()));
    // A creature size with no entry refuses the whole trick, avatar included.
    if (!config)
        co_return false;
    const Task<Ref<Template>> homLoad = ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homEffectName);
    const Task<Ref<Template>> pomletLoad =
        ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), config->EffectName);
    // Both loads are awaited together, and their results may be read only after this. Unlike the
    // stamp, the freeze needs both templates to go ahead.
    co_await WhenAll(homLoad, pomletLoad);
    homEffectAsset = homLoad.GetResult();
    pomletEffectAsset = pomletLoad.GetResult();
    co_return homEffectAsset&& pomletEffectAsset;
}

Task<> FreezeZodOvodiAction::ActivateInternal(CancellationToken token)
{
    if (!CheckCreatureReady())
        co_return;
    const Ref<ParkHom> avatar = hom.Lock();
    const Ref<ParkPomlet> creature = pomlet.Lock();
    homEffect = SpawnEffect<ZodOvodiActionAnimatorEffectComponent>(homEffectAsset, Ref<Node>(avatar->GetNode()));
    if (homEffect) {
        homEffect->GetNode().SetWorldPosition(avatar->GetRectBounds().first +
                                              Vec3(0, 0, avatar->GetNode().WorldPosition().z));
        avatar->SetOrder(avatar->SortOrder(), true);
    }
    pomletEffect =
        SpawnEffect<ZodOvodiActionAnimatorEffectComponent>(pomletEffectAsset, Ref<Node>(creature->GetNode()));
    if (pomletEffect) {
        FitToPomletScale(pomletEffect->GetNode(), true);
        pomletEffect->GetNode().SetWorldPosition(creature->GetRectBounds().first +
                                                 Vec3(0, 0, creature->GetNode().WorldPosition().z));
        creature->SetOrder(creature->SortOrder(), true);
    }
    // Collected now but awaited only after the "Finish" trigger has been sent, so the ice can play
    // while the figures stand frozen.
    std::vector<Task<>> melting;
    for (const auto& effect : {homEffect, pomletEffect}) {
        if (effect)
            melting.push_back(effect->Play(token));
    }
    avatar->Pause();
    creature->Pause();

    const Color initial = color.WithAlpha(0);
    // Has to be reset before the fade starts: on an avatar without a fader the callback runs
    // inside FadeOverlay, and a later reset would wipe out its answer and leave the final wait
    // hanging.
    coloured = false;
    // The repeated colour makes a hold. With the default values the tint is full at once (0 s),
    // stays for 5 s and clears in 0.3 s, so it ends at 5.3 s, after the "Finish" trigger sent at 5
    // s.
    const std::vector<Color> colours{color, color, initial};
    const std::vector<float> seconds{FadeInDuration, duration, FadeOutDuration};
    FadeOverlay(*avatar, initial, colours, seconds, Ease::Linear, {this, [this] { coloured = true; }});
    // No callback here: the end of the trick waits for the avatar's tint alone.
    FadeOverlay(*creature, initial, colours, seconds, Ease::Linear);

    co_await DelayMilliseconds(Milliseconds(duration), token);
    for (const auto& effect : {homEffect, pomletEffect}) {
        if (effect)
            effect->SetTrigger("Finish");
    }
    co_await WhenAll(std::move(melting));
    // A tint whose avatar went never reports its end.
    co_await WaitUntil(this, [this] { return coloured || !hom; }, token);
}

void FreezeZodOvodiAction::OnDispose()
{
    DisposeEffect(homEffect);
    DisposeEffect(pomletEffect);
    for (const Ref<PotObject>& figure : {Ref<PotObject>(hom.Lock()), Ref<PotObject>(pomlet.Lock())}) {
        if (!figure)
            continue;
        // No stone argument, so the figure is restarted and its stone look left alone.
        Still(figure.Get(), false);
        figure->SetOrder(figure->SortOrder(), true);
    }
}

Task<bool> FreezeZodOvodiActionForMass::Setup(Ref<const ZodOvodiActionRoom>)
{
    TakeFigures();
    const Ref<ParkPomlet> creature = pomlet.Lock();
    const Ref<ParkMassFieldThumbnail> thumbnail = CasterThumbnail();
    if (!creature || !thumbnail || !thumbnail->Ready())
        co_return false;
    const PomletEffectConfig* config = ConfigFor(static_cast<int>(creature->GetPomletSize()));
    if (!config)
        co_return false;
    Ref<Template> homLoaded;
    if (useUniquePrefabOnMassField)
        homLoaded = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homEffectName + "_mass");
    // Also the fallback when the "_mass" template was asked for and not found.
    if (!homLoaded)
        homLoaded = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homEffectName);
    homEffectAsset = homLoaded;
    pomletEffectAsset = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), config->EffectName);
    // The avatar's ice is required even if the slot turns out not to show it, as that is decided
    // only on activation.
    co_return homEffectAsset&& pomletEffectAsset;
}

Task<> FreezeZodOvodiActionForMass::ActivateInternal(CancellationToken token)
{
    const Ref<ParkPomlet> creature = pomlet.Lock();
    const Ref<ParkMassFieldThumbnail> thumbnail = CasterThumbnail();
    // Checked again because the creature or the slot may have gone since Setup.
    if (!creature || !thumbnail || !thumbnail->Ready())
        co_return;
    if (ShouldShowHomEffectAtMassField() && thumbnail->ZodOvodiParent()) {
        homEffect =
            SpawnEffect<ZodOvodiActionAnimatorEffectComponent>(homEffectAsset, Ref<Node>(thumbnail->ZodOvodiParent()));
        if (homEffect)
            PlaceOnThumbnail(*homEffect, *thumbnail);
    }
    pomletEffect =
        SpawnEffect<ZodOvodiActionAnimatorEffectComponent>(pomletEffectAsset, Ref<Node>(creature->GetNode()));
    if (pomletEffect) {
        FitToPomletScale(pomletEffect->GetNode(), true);
        pomletEffect->GetNode().SetWorldPosition(creature->GetRectBounds().first +
                                                 Vec3(0, 0, creature->GetNode().WorldPosition().z));
        creature->SetOrder(creature->SortOrder(), true);
    }
    std::vector<Task<>> melting;
    for (const auto& effect : {homEffect, pomletEffect})
        if (effect)
            melting.push_back(effect->Play(token));
    creature->Pause();

    const Color initial = color.WithAlpha(0);
    coloured = false;
    // The slot's tint takes the place of the avatar's and reports its end the same way. Without
    // ice on the slot there is no tint to wait for, so coloured is set at once to let the final
    // wait pass.
    if (homEffect)
        thumbnail->StartOverlapColorFade(color, FadeInDuration, duration, FadeOutDuration,
                                         {this, [this] { coloured = true; }});
    else
        coloured = true;
    FadeOverlay(*creature, initial, {color, color, initial}, {FadeInDuration, duration, FadeOutDuration}, Ease::Linear);

    co_await DelayMilliseconds(Milliseconds(duration), token);
    for (const auto& effect : {homEffect, pomletEffect})
        if (effect)
            effect->SetTrigger("Finish");
    co_await WhenAll(std::move(melting));
    co_await WaitUntil(this, [this] { return coloured; }, token);
}

} // namespace Verant::Pomlet::Park
