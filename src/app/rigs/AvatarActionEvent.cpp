/*
 * Turns the named events of a rig's clips into actions on the rig's owner, on a table of props and
 * on three sound outputs. OnClipEvent locks the owner first and then routes by event name, so
 * nothing happens until SetActionEventActor has been called, and sounds also need Setup. Props
 * live in `objectList` under the key the clip gave them, which is how a later event finds the prop
 * to remove. The owner and its root are held weakly, so this component keeps neither alive.
 */
#include "app/rigs/AvatarActionEvent.h"

#include "engine/assets/Resources.h"
#include "engine/core/Error.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AvatarActionEvent);

void AvatarActionEvent::Setup(SoundCallback se, SoundCallback systemSe, SoundCallback voice)
{
    playSe = std::move(se);
    playSystemSe = std::move(systemSe);
    playVoice = std::move(voice);
}

void AvatarActionEvent::SetActionEventActor(ActionEventActor* newActor)
{
    // The root is read once here, so an owner whose root object changes must be set again before
    // new props find the new root.
    actor = Weak<ActionEventActor>(newActor);
    rootObject = newActor ? Weak<Node>(newActor->RootObject()) : Weak<Node>();
}

Ref<Node> AvatarActionEvent::FindObject(std::string_view name) const
{
    // The map is ordered by key, so among props of the same name the one with the lowest key is
    // returned.
    for (const auto& [key, object] : objectList)
        if (object && object->Name() == name)
            return object;
    return nullptr;
}

bool AvatarActionEvent::IsShown() const
{
    const Ref<ActionEventActor> owner = actor.Lock();
    return owner && owner->SafeActiveSelf();
}

void AvatarActionEvent::Play(const SoundCallback& output, const std::string& text) const
{
    if (!text.empty() && output && IsShown())
        output(text);
}

void AvatarActionEvent::OnClipEvent(const ClipEvent& event)
{
    // This strong reference lasts for the whole call, so the branches below can use the owner
    // without checking it again.
    const Ref<ActionEventActor> owner = actor.Lock();
    if (!owner)
        return;
    const std::string& name = event.name;
    if (name == "AddObject") {
        if (IsShown())
            AddObject(event.argument);
    } else if (name == "DelObject") {
        // Removal skips the IsShown check, so a clip can still clear its props while the owner is
        // hidden.
        DelObject(event.Number());
    } else if (name == "PlaySE") {
        Play(playSe, event.argument);
    } else if (name == "PlaySystemSE") {
        Play(playSystemSe, event.argument);
    } else if (name == "PlayVoice") {
        Play(playVoice, event.argument);
    } else if (name == "PlayVoiceInterval") {
        if (IsShown())
            PlayVoiceInterval(event.argument);
    } else if (name == "ExcreteDd") {
        if (IsShown())
            OnExcreteDd.Emit();
    } else if (name == "StandUp" || name == "SitDown") {
        owner->updateSittedFlag(name == "SitDown");
    } else if (name == "Direction") {
        // MAX means that the text was not recognised; the owner then keeps its present direction.
        const AvatarDef::Direction direction = AvatarDef::GetDirectionFromString(event.argument);
        if (direction != AvatarDef::Direction::MAX)
            owner->SetDirection(direction);
    } else if (name == "FlipDirectionLR") {
        // Any direction other than LEFT_DOWN, MAX included, becomes LEFT_DOWN.
        owner->SetDirection(owner->GetDirection() == AvatarDef::Direction::LEFT_DOWN ? AvatarDef::Direction::RIGHT_DOWN
                                                                                     : AvatarDef::Direction::LEFT_DOWN);
    } else if (name == "PauseSpring") {
        owner->PauseSpringBones();
    } else if (name == "ResumeSpring") {
        owner->ResumeSpringBones();
    } else if (name == "PauseTweening") {
        owner->PauseTweening();
    } else if (name == "ResumeTweening") {
        owner->ResumeTweening();
    }
}

void AvatarActionEvent::AddObject(const std::string& argument)
{
    // "3@hand@props/cup" would put the template "props/cup" under the node "hand" and file it
    // under key 3. A wrong number of pieces is dropped silently, whereas a key that is not a
    // number or an unknown resource throws.
    const std::vector<std::string> pieces = Split(argument, "@");
    if (pieces.size() != 3)
        return;
    const std::optional<int> key = ParseInt(pieces[0]);
    if (!key)
        throw Error("The prop key \"{0}\" is not a number.", pieces[0]);
    // Key 0 can't name a prop because DelObject takes it to mean all of them. A key already in use
    // keeps its first prop, so a looping clip doesn't pile up copies.
    if (*key <= 0 || objectList.contains(*key))
        return;
    // Stays null when the root has gone or has no descendant of that name.
    Ref<Node> parent;
    if (const Ref<Node> root = rootObject.Lock())
        parent = root->FindDescendant(pieces[1]);
    const Ref<Template> prop = Resources::TryLoad<Template>(pieces[2]);
    if (!prop)
        throw Error("Resource not found:{0}", pieces[2]);
    const Ref<Node> object = prop->Instantiate(parent);
    // Overrides whatever transform the template carries, so the prop sits exactly at its parent's
    // origin with the parent's rotation and scale.
    object->SetLocalScale(1);
    object->SetLocalPosition({0, 0, 0});
    object->SetLocalRotation({1, 0, 0, 0});
    // Stored before the signal is emitted, so that listeners already find the prop through
    // FindObject and Objects.
    objectList[*key] = object;
    OnActionObjectLoaded.Emit(object);
}

void AvatarActionEvent::DelObject(int key)
{
    if (key == 0) {
        // The table is emptied before anything is destroyed, so code that runs during Destroy sees
        // no old entries and can't disturb this loop.
        const auto all = std::exchange(objectList, {});
        for (const auto& [ignored, object] : all)
            if (object)
                object->Destroy();
        return;
    }
    const auto found = objectList.find(key);
    if (found == objectList.end())
        return;
    // Takes its own reference first, because erasing the entry drops the one held by the map and
    // invalidates `found`.
    const Ref<Node> object = found->second;
    objectList.erase(found);
    if (object)
        object->Destroy();
}

void AvatarActionEvent::PlayVoiceInterval(const std::string& argument)
{
    const std::vector<std::string> pieces = Split(argument, ",");
    if (pieces.size() != 2 || pieces[0].empty() || !playVoice)
        return;
    const std::optional<int> interval = ParseInt(pieces[1]);
    if (!interval || *interval < 1)
        return;
    // Only a changed interval restarts the count and draws a new offset; another voice with the
    // same interval carries on with the running count.
    if (*interval != voiceInterval) {
        voiceCounter = 0;
        voiceInterval = *interval;
        voiceOffset = Random::Shared().Range(0, *interval);
    }
    // With interval 3 and offset 1, the sums for the first three calls are 1, 2 and 3, so the
    // third call plays, and then every third one after it. Interval 1 plays on each call.
    if ((voiceOffset + voiceCounter) % *interval == 0)
        playVoice(pieces[0]);
    // Silent calls count too; otherwise the sum would never reach the next multiple.
    ++voiceCounter;
}

} // namespace Verant::Pomlet
