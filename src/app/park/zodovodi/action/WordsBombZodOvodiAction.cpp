/*
 * Waits for a target to say the planted word, then plays a flash and a bomb on that player. Setup
 * collects the word, the targets, the templates and the scene observables; ActivateInternal tells
 * the players involved and then waits on the finish flag. CheckWord sets that flag and plays the
 * effects, with PlayHomEffect virtual so that the mass field can show the avatar's part on a
 * thumbnail. OnCancel announces the defusing, and OnDispose takes down the subscription and the
 * caster's notice.
 */
#include "app/park/zodovodi/action/WordsBombZodOvodiAction.h"

#include "app/park/massfield/MassFieldParkPlayer.h"
#include "app/park/massfield/ParkMassFieldThumbnail.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotObjectOverlapColorFader.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/header/ParkZodOvodiToastLayer.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/ui/OthersText.h"
#include "engine/async/After.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"

#include "chatgen1/chatuser/chatuser.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

constexpr double NoticeSeconds = 3;
/// How long after a defusing the scene may still go, taking the toast with it.
constexpr double UnloadWatchSeconds = 0.5;
/// How much nearer the camera than the head the bomb bursts.
constexpr float BombNearer = 2;

/// What outlives the room: the watch that shows the defusing toast again in the next scene.
struct DefuseToastKeeper {
    void Shutdown() { owner->Destroy(); }
    // Owns the subscriptions and the timer made in OnCancel, so that they are not tied to the
    // action, which is ending at that point.
    Ref<Object> owner = Make<Object>();
};

std::string DefusedText()
{
    return Localize("しかけた爆弾が解除されました");
}

} // namespace

REGISTER_COMPONENT(WordsBombZodOvodiAction);

void WordsBombZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(homBombEffectName, pomletBombEffectName, maxWordCount);
    OPTIONAL_FIELDS(explosionColor, explosionColorDuration, explosionColorFadeOutDuration, useUniquePrefabOnMassField);
}

void WordsBombZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* bomb = dynamic_cast<const WordsBombZodOvodiAction*>(&source)) {
        homBombEffectName = bomb->homBombEffectName;
        pomletBombEffectName = bomb->pomletBombEffectName;
        maxWordCount = bomb->maxWordCount;
        explosionColor = bomb->explosionColor;
        explosionColorDuration = bomb->explosionColorDuration;
        explosionColorFadeOutDuration = bomb->explosionColorFadeOutDuration;
        useUniquePrefabOnMassField = bomb->useUniquePrefabOnMassField;
        keyword = bomb->keyword;
        targetMycodes = bomb->targetMycodes;
        finish = bomb->finish;
        layerHandler = bomb->layerHandler;
        homBombEffectPrefab = bomb->homBombEffectPrefab;
        pomletBombEffectPrefab = bomb->pomletBombEffectPrefab;
        sceneLoadObservable = bomb->sceneLoadObservable;
        sceneUnloadObservable = bomb->sceneUnloadObservable;
        room = bomb->room;
    }
    ZodOvodiAction::Copy(source);
}

bool WordsBombZodOvodiAction::IsSameWord(std::string_view word, std::string_view text)
{
    // Compares the whole text without trimming or searching: "Apple" matches "apple", but "apple
    // pie" and "apple " do not.
    return ToLowerCase(word) == ToLowerCase(text);
}

Task<bool> WordsBombZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> givenRoom)
{
    room = std::move(givenRoom);
    keyword = Parameters().GetText();
    // An empty word would equal an empty chat text, so it is refused before anything is loaded.
    if (keyword.empty())
        co_return false;
    layerHandler = room->layerHandler;
    targetMycodes = Parameters().TargetPlayerMycodeList();
    // A null template does not make Setup fail. SpawnEffect then returns nothing, and the flash
    // still plays without the bomb.
    homBombEffectPrefab = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homBombEffectName);
    pomletBombEffectPrefab =
        co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), pomletBombEffectName);
    sceneLoadObservable = room->sceneLoadObservable;
    sceneUnloadObservable = room->sceneUnloadObservable;
    co_return true;
}

bool WordsBombZodOvodiAction::IsInvolved(const std::string& mycode) const
{
    return mycode == ActivatorMycode() || std::ranges::find(targetMycodes, mycode) != targetMycodes.end();
}

Ref<ParkHeaderLayerBase> WordsBombZodOvodiAction::FindHeader() const
{
    if (!layerHandler)
        return nullptr;
    if (Ref<ParkHeaderLayerBase> header =
            layerHandler->GetLayer<ParkHeaderLayerBase>(LayerType::Back, SubLayerType::ParkHeader))
        return header;
    return layerHandler->GetLayer<ParkHeaderLayerBase>(LayerType::Back, SubLayerType::ParkHeaderVox);
}

Task<> WordsBombZodOvodiAction::ActivateInternal(CancellationToken token)
{
    // The caster and every target must be in the room at the start. If one is absent the action
    // ends here, before it subscribes or shows anything.
    std::vector<std::string> everyone = targetMycodes;
    everyone.push_back(ActivatorMycode());
    for (const std::string& mycode : everyone) {
        if (!room->getPlayer(mycode))
            co_return;
    }
    // Covers departures after the check above. Players who are neither caster nor target may come
    // and go without effect on the bomb.
    disposable = room->playerLeaveObservable.Subscribe(this, [this](const Ref<ParkPlayer>& leaver) {
        if (leaver && IsInvolved(leaver->MyCode()))
            Dispose();
    });

    // Runs on a target's own client. The toast names the caster but not the word, and the name
    // stays empty if the caster's user data is not there.
    if (layerHandler && std::ranges::find(targetMycodes, OwnMyCode()) != targetMycodes.end()) {
        const Ref<ParkPlayer> caster = room->getPlayer(ActivatorMycode());
        const std::string name = caster && caster->UserData() ? caster->UserData()->hm_eq().hom_name() : std::string();
        AddZodOvodiToast(*layerHandler, Localize("{0}さんが\n爆弾をしかけました", OthersText(name)),
                         ZodOvodiActionType::WordsBomb);
    }
    // Only the caster's client shows the word, and only there is headerLayer set.
    if (IsSelfActivator()) {
        if (const Ref<ParkHeaderLayerBase> header = FindHeader()) {
            headerLayer = header;
            // The notice shows the word as it was typed, and makes it safe to show itself.
            header->ShowBombNotice(keyword);
            After(NoticeSeconds, this, [this] {
                // By now the header may be gone or the action over. In the latter case OnDispose
                // has its own way of hiding the notice, so the closing animation is skipped.
                if (const Ref<ParkHeaderLayerBase> shown = headerLayer.Lock(); shown && !Lifetime().IsCancelled())
                    shown->PlayBombNoticeCloseAnimation();
            });
        }
    }
    // Keeps the action alive while the word is unsaid. CheckWord ends the wait by setting finish.
    co_await WaitUntil(this, [this] { return finish; }, token);
}

bool WordsBombZodOvodiAction::CheckWord(const Ref<ParkPlayer>& speaker, const std::string& text)
{
    // The caster's own words are ignored unless the caster is also listed as a target.
    if (!speaker || std::ranges::find(targetMycodes, speaker->MyCode()) == targetMycodes.end())
        return false;
    // The bomb goes off once. When one target has said the word, the same word from another target
    // returns false.
    if (finish || !IsSameWord(keyword, text))
        return false;
    finish = true;
    PlayHomEffect(*speaker);
    PlayPomletEffect(*speaker);
    return true;
}

void WordsBombZodOvodiAction::Flash(PotObject& figure) const
{
    // Holds the full colour for the first duration, then fades the same colour to alpha 0 over the
    // second. With the defaults these are 0.15 and 0.6. A figure without a fader is left as it is.
    if (PotObjectOverlapColorFader* fader = figure.OverlapColorFader())
        fader->DoFadeSequence(explosionColor, {explosionColor, explosionColor.WithAlpha(0)},
                              {explosionColorDuration, explosionColorFadeOutDuration}, {Ease::Linear, Ease::Linear});
}

void WordsBombZodOvodiAction::PlayHomEffect(ParkPlayer& speaker) const
{
    const Ref<ParkHom> hom = speaker.Diz();
    if (!hom)
        return;
    // The flash comes before the entity check because it needs only the figure, while the bomb
    // needs the entity's node as its parent.
    Flash(*hom);
    if (!hom->Entity())
        return;
    if (const auto bomb = SpawnEffect(homBombEffectPrefab, Ref<Node>(hom->Entity()->GetNode()))) {
        // A smaller z is nearer the camera: a head at z 5 puts the bomb at z 3.
        bomb->GetNode().SetWorldPosition(hom->GetHeadPosition() - Vec3(0, 0, BombNearer));
        bomb->Play();
        bomb->SetTargetPotObject(*hom);
    }
}

void WordsBombZodOvodiAction::PlayPomletEffect(ParkPlayer& speaker) const
{
    const Ref<ParkPomlet> pomlet = speaker.Pomlet();
    if (!pomlet)
        return;
    // As with the avatar, a creature without an entity still flashes but gets no bomb.
    Flash(*pomlet);
    if (!pomlet->Entity())
        return;
    if (const auto bomb = SpawnEffect(pomletBombEffectPrefab, Ref<Node>(pomlet->Entity()->GetNode()))) {
        bomb->GetNode().SetWorldPosition(pomlet->GetHeadPosition() - Vec3(0, 0, BombNearer));
        bomb->Play();
        // Drawn in the creature's own order, or the creature covers it.
        bomb->SetTargetPotObject(*pomlet);
    }
}

void WordsBombZodOvodiAction::OnCancel()
{
    // The handler is unset until Setup has accepted a word, so a cancel before that shows no
    // toast.
    if (!layerHandler)
        return;
    // A local copy lets the callbacks below capture the handler instead of this action.
    ILayerHandler* layers = layerHandler;
    layers->AddToast(ToastType::Bomb, DefusedText());
    // The toast goes with a scene that unloads just now: it is told once more in the next one. Nothing of the room
    // is held for it.
    const Ref<Object> keeper = Global<DefuseToastKeeper>().owner;
    const Observable<Unit> loaded = sceneLoadObservable;
    // The load is subscribed to only once an unload has come, so that the toast is repeated in the
    // scene that follows. First() limits both to a single event.
    const Subscription watch = sceneUnloadObservable.First().Subscribe(keeper, [keeper, loaded, layers](Unit) {
        loaded.First().Subscribe(keeper, [layers](Unit) { layers->AddToast(ToastType::Bomb, DefusedText()); });
    });
    // Ends the wait for an unload. One after 0.3 seconds still leads to a second toast, one after
    // 0.8 seconds does not. A load subscription made in time is separate from this watch and stays
    // in place.
    After(UnloadWatchSeconds, keeper, [watch] { watch.Dispose(); });
}

void WordsBombZodOvodiAction::OnDispose()
{
    // Stops the reaction to leaving players before the notice is hidden.
    disposable.Dispose();
    if (const Ref<ParkHeaderLayerBase> header = headerLayer.Lock())
        header->HideBombNotice();
}

Task<bool> WordsBombZodOvodiActionForMass::Setup(Ref<const ZodOvodiActionRoom> room)
{
    // The base fills in the word, the targets and the creature's template, and its refusal is
    // passed on. It also loads the avatar's ordinary template, which is dropped below.
    if (!co_await WordsBombZodOvodiAction::Setup(room))
        co_return false;
    // The avatar's bomb only where the slot is to show it, its own "_mass" one first.
    homBombEffectPrefab = nullptr;
    // Still a success: without an avatar template PlayHomEffect returns early, while the word and
    // the creature's effect work as before.
    if (!ShouldShowHomEffectAtMassField())
        co_return true;
    if (useUniquePrefabOnMassField)
        homBombEffectPrefab =
            co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homBombEffectName + "_mass");
    // Reached with no template when the unique one is switched off or did not load; the ordinary
    // one then takes its place.
    if (!homBombEffectPrefab)
        homBombEffectPrefab = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), homBombEffectName);
    co_return true;
}

void WordsBombZodOvodiActionForMass::PlayHomEffect(ParkPlayer& speaker) const
{
    auto* mass = dynamic_cast<MassFieldParkPlayer*>(&speaker);
    const Ref<ParkMassFieldThumbnail> thumbnail = mass ? mass->GetHomThumbnail(speaker.Self()) : nullptr;
    // Without a template the flash is skipped too, unlike in the base class, so a slot that is not
    // to show the effect stays unchanged.
    if (!homBombEffectPrefab || !thumbnail || !thumbnail->ZodOvodiParent())
        return;
    thumbnail->StartOverlapColorFade(explosionColor, 0, explosionColorDuration, explosionColorFadeOutDuration, {});
    if (const auto bomb = SpawnEffect(homBombEffectPrefab, Ref<Node>(thumbnail->ZodOvodiParent()))) {
        PlaceOnThumbnail(*bomb, *thumbnail);
        bomb->Play();
    }
}

} // namespace Verant::Pomlet::Park
