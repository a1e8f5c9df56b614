/*
 * Keeps a list of the particle systems on its node and below, passes playback calls on to them and
 * draws them itself in the canvas's draw list. The list is gathered again on enabling and whenever
 * the children change, and gathering also hides the systems from cameras.
 */
#include "engine/ui/UiParticles.h"

#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

REGISTER_COMPONENT(UiParticles);

UiParticles::UiParticles()
{
    SetRaycastTarget(false);
}

UiParticles::~UiParticles() = default;

void UiParticles::Play()
{
    Stop();
    for (const Ref<ParticleSystem>& system : systems)
        system->Play();
}

void UiParticles::Stop()
{
    for (const Ref<ParticleSystem>& system : systems)
        system->Stop();
}

void UiParticles::Clear()
{
    for (const Ref<ParticleSystem>& system : systems)
        system->Clear();
}

bool UiParticles::IsAlive() const
{
    return std::ranges::any_of(systems, [](const Ref<ParticleSystem>& system) { return system->IsAlive(); });
}

void UiParticles::Draw(DrawList& list, Rgba8 tint)
{
    for (const Ref<ParticleSystem>& system : systems) {
        // The list holds inactive systems too, so whether one is to be drawn is decided anew each
        // time.
        if (system && system->IsActiveAndEnabled())
            system->DrawTinted(list, tint * Rgba8::From(GetColor()));
    }
    // Leaves the list with this node's matrix, whatever transform the systems drew with.
    list.SetTransform(GetNode().WorldMatrix());
}

void UiParticles::OnEnable()
{
    Graphic::OnEnable();
    AdoptSystems();
}

void UiParticles::AdoptSystems()
{
    // Inactive systems are included so that one activated later is already hidden from cameras and
    // gets drawn here.
    systems = GetNode().GetAllInChildren<ParticleSystem>(Search::IncludeInactive);
    for (const Ref<ParticleSystem>& system : systems)
        system->HideFromCameras();
}

} // namespace Engine
