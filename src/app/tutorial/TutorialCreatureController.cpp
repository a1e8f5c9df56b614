/*
 * Narrows the home island's creature code for the tutorial. The hooks are cut down before the base
 * class sees them, and once the base has created the creatures or finished a jump, HoldStill takes
 * over and leaves them idling. The hit test and the thumbnail upload stand apart from that and
 * build on the base's Diz and upload calls.
 */
#include "app/tutorial/TutorialCreatureController.h"

#include "app/creatures/IslandPomletAgent.h"
#include "app/model/account/PomletProperty.h"

#include "fashion/fashion.pb.h"

namespace Verant::Pomlet {

TutorialCreatureController::TutorialCreatureController(ICellMap& potMap, std::string layerName,
                                                       float creatureDefaultScale, Ref<Node> parent,
                                                       ISoundHandler* soundHandler, Hooks hooks)
    : IslandCreatureController(potMap, std::move(layerName), creatureDefaultScale, std::move(parent), soundHandler,
                               WithoutNamePlates(std::move(hooks)))
{}

// Runs while the base's constructor arguments are made, before the object exists, so it is static
// and works on its own copy of the hooks.
IslandCreatureController::Hooks TutorialCreatureController::WithoutNamePlates(Hooks hooks)
{
    hooks.namePlates = false;
    // The lesson tells the creature where to be: it never goes off to a toy or away from its record.
    hooks.isShownBioRecord = {};
    hooks.getActionItem = {};
    return hooks;
}

void TutorialCreatureController::HoldStill(IslandPomlet& pomlet)
{
    // A creature without an agent has nothing to stop, but still gets the looping idle.
    if (pomlet.Agent())
        pomlet.Agent()->Stop();
    pomlet.PlayAnimation(PomletAnimationType::Idle, true, {});
}

Task<> TutorialCreatureController::CreateCreatureAsync(IslandHom::CreateParameter homCreateParam,
                                                       std::vector<IslandPomlet::CreateParameter> pomletCreateParams)
{
    // The base must finish before the loop, which needs the creatures it has made to be in
    // PomletList.
    co_await IslandCreatureController::CreateCreatureAsync(std::move(homCreateParam), std::move(pomletCreateParams));
    for (const Ref<IslandPomlet>& pomlet : PomletList())
        HoldStill(*pomlet);
}

void TutorialCreatureController::JumpInMyCreature(const std::string& pomletUid, Callback<> onFinish)
{
    // The uid and the callback are copied because this runs after the call has returned. The
    // creature is stilled before onFinish, so an animation that the lesson starts there isn't
    // replaced by the idle.
    IslandCreatureController::JumpInMyCreature(pomletUid, {this, [this, pomletUid, onFinish] {
                                                               for (const Ref<IslandPomlet>& pomlet : PomletList())
                                                                   if (pomlet->PomletUid() == pomletUid)
                                                                       HoldStill(*pomlet);
                                                               if (onFinish)
                                                                   onFinish();
                                                           }});
}

Ref<IslandHom> TutorialCreatureController::TryGetHitHom(const Camera& camera, Vec2 screenPoint) const
{
    const Ref<IslandHom>& hom = Diz();
    return hom && !hom->IsDisposed() && hom->IsHit(camera, screenPoint) ? hom : nullptr;
}

Task<> TutorialCreatureController::UploadThumbnail(Ref<PomletProperty> pomletProperty,
                                                   Ref<const ::fashion::Coordinate> homCoordinate)
{
    // Without a creature neither picture is uploaded, since the Diz's needs the creature's colours
    // too.
    if (!pomletProperty)
        co_return;
    // An upload that fails leaves the old picture; the profile shows the new one from the next upload on.
    co_await UploadPomletThumbnail(pomletProperty);
    // Starts only after the creature's upload has ended; an exception from that one leaves this
    // one undone.
    co_await UploadHomThumbnail(std::move(homCoordinate), pomletProperty->Colors());
}

} // namespace Verant::Pomlet
