/*
 * Adapts tricks to a field on which avatars are pictures in slots. The base handler makes a
 * trick's copy, and for the kinds listed in the conversion that copy is swapped for a variant on
 * the same node. A flower cast sends the own slot index where a cell would otherwise stand. An
 * arrow cast closes the trick panel and hands over to the base; one method lists the objects that
 * may be hit, and another turns the chosen object back into its player. The room's getters may be
 * unset, so they are tested before use.
 */
#include "app/park/massfield/MassFieldZodOvodiActionHandler.h"

#include "app/park/footer/ParkFooterLayerMassField.h"
#include "app/park/massfield/MassFieldParkPlayer.h"
#include "app/park/massfield/ParkMassFieldThumbnail.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "app/park/zodovodi/action/CupidArrowZodOvodiAction.h"
#include "app/park/zodovodi/action/FlowerZodOvodiAction.h"
#include "app/park/zodovodi/action/GhostZodOvodiAction.h"
#include "app/park/zodovodi/action/MoveZodOvodiActions.h"
#include "app/park/zodovodi/action/OneShotVisualEffectActionBase.h"
#include "app/park/zodovodi/action/StampZodOvodiAction.h"
#include "app/park/zodovodi/action/StoneZodOvodiAction.h"
#include "app/park/zodovodi/action/WordsBombZodOvodiAction.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet::Park {
namespace {

/// The variant of class `Variant` on the copy's node, with every field of the copy; the copy goes without its
/// disposal, which would end what both share.
template<typename Variant>
ZodOvodiActionHandler::Action Replace(const ZodOvodiActionHandler::Action& action)
{
    // The variant joins the node of the copy and must take over the fields before the copy is
    // destroyed.
    const Ref<Variant> variant = action->GetNode().template Add<Variant>();
    variant->Copy(*action);
    action->Destroy();
    return variant;
}

} // namespace

// The action passed in is destroyed when a variant replaces it, so callers must go on with the
// returned one. Null comes back as null.
ZodOvodiActionHandler::Action MassFieldZodOvodiActionHandler::ConvertZodOvodiForMass(Action action)
{
    if (!action)
        return action;
    switch (action->Type()) {
    case ZodOvodiActionType::Stamp:
        return Replace<StampZodOvodiActionForMass>(action);
    case ZodOvodiActionType::ScaleBig:
    case ZodOvodiActionType::ScaleSmall:
        return Replace<ScaleZodOvodiActionForMass>(action);
    case ZodOvodiActionType::CupidArrow:
        return Replace<CupidArrowZodOvodiActionForMass>(action);
    case ZodOvodiActionType::Ghost:
        return Replace<GhostZodOvodiActionForMass>(action);
    case ZodOvodiActionType::Flower:
        return Replace<FlowerZodOvodiActionForMass>(action);
    case ZodOvodiActionType::WordsBomb:
        return Replace<WordsBombZodOvodiActionForMass>(action);
    case ZodOvodiActionType::Freeze:
        return Replace<FreezeZodOvodiActionForMass>(action);
    case ZodOvodiActionType::Stone:
        return Replace<StoneZodOvodiActionForMass>(action);
    case ZodOvodiActionType::Balloon:
        return Replace<BalloonZodOvodiActionForMass>(action);
    case ZodOvodiActionType::Fire:
        return Replace<FireZodOvodiActionForMass>(action);
    // A kind without a case keeps its ordinary class, so a new mass-field variant has no effect
    // until it is listed above.
    default:
        return action;
    }
}

ZodOvodiActionHandler::Action MassFieldZodOvodiActionHandler::InstantiateZodOvodiAction(const ZodOvodiAction& prototype)
{
    // The base runs first, because the conversion needs a finished copy whose node and fields it
    // can take over.
    return ConvertZodOvodiForMass(ZodOvodiActionHandler::InstantiateZodOvodiAction(prototype));
}

std::vector<Ref<PotCellObject>> MassFieldZodOvodiActionHandler::GetCreaturesForScale() const
{
    const Ref<ParkPlayer> self = SelfPlayer();
    // An own player without a creature gives an empty list, just as a missing own player does.
    if (const Ref<ParkPomlet> pomlet = self ? self->Pomlet() : nullptr)
        return {pomlet};
    return {};
}

// Nothing is sent unless the own player is a mass-field one with a creature, because the message
// needs the creature's cell and level.
void MassFieldZodOvodiActionHandler::ActivateFlowerZodOvodi(const std::string& zodOvodiId, const std::string& command)
{
    const Ref<MassFieldParkPlayer> self = SelfPlayer().As<MassFieldParkPlayer>();
    const Ref<ParkPomlet> pomlet = self ? self->Pomlet() : nullptr;
    if (!pomlet)
        return;
    // A number in [0, 1] times 2^32, as the flower's sharing out is drawn from the whole unsigned range.
    const auto seed = static_cast<std::int64_t>(static_cast<double>(Random::Shared().Value()) * 4294967296.0);
    // Own slot 4 travels as {4, 0, 0}. The seed goes along in 64 bits: a draw of 0.5 already gives
    // 2147483648, one more than a signed 32-bit integer can hold.
    SendWithEcho(ZodOvodiActionParameters::CreateForFlower(zodOvodiId, OwnMycode(), command,
                                                           CellPosition{self->PlayerIndex(), 0, 0},
                                                           pomlet->GetCellPosition(), pomlet->Level(), seed));
}

void MassFieldZodOvodiActionHandler::ActivateCupidArrowZodOvodi(const std::string& zodOvodiId,
                                                                const std::string& command)
{
    const Ref<ParkFooterLayerBase> footer = GetRoom().getFooter ? GetRoom().getFooter() : nullptr;
    const Ref<ParkFooterLayerMassField> massFooter = footer.As<ParkFooterLayerMassField>();
    // With no getter, or with another kind of footer, the cast ends here and the base is not
    // called.
    if (!massFooter)
        return;
    massFooter->ShowZodOvodiPanel(false);
    ZodOvodiActionHandler::ActivateCupidArrowZodOvodi(zodOvodiId, command);
}

std::vector<Ref<PotObject>> MassFieldZodOvodiActionHandler::GetCupidArrowTarget() const
{
    std::vector<Ref<PotObject>> targets;
    const std::string& own = OwnMycode();
    const auto players = GetRoom().getAllPlayers ? GetRoom().getAllPlayers() : std::vector<Ref<ParkPlayer>>();
    for (const Ref<ParkPlayer>& player : players) {
        // A player who is not ready or has no creature is left out together with its slot, even if
        // its picture is up.
        if (!player->Ready() || !player->Pomlet())
            continue;
        targets.push_back(player->Pomlet());
        // The own creature may be chosen but the own picture may not. With the own player and two
        // others ready, and all pictures up, the list has five entries: three creatures and two
        // pictures.
        if (player->MyCode() == own)
            continue;
        if (const Ref<MassFieldParkPlayer> mass = player.As<MassFieldParkPlayer>())
            if (const Ref<ParkMassFieldThumbnail> thumbnail = mass->GetHomThumbnail(false);
                thumbnail && thumbnail->GetPotObject())
                targets.push_back(thumbnail->GetPotObject());
    }
    return targets;
}

// Reverses GetCupidArrowTarget by identity: the chosen object is compared with each player's
// creature, then with its picture, and the first match wins. Readiness is not tested again, so a
// player who became busy since the list was made is still found. Null means that no mass-field
// player matched.
Ref<ParkPlayer> MassFieldZodOvodiActionHandler::GetTargetPlayerForCupidArrow(const Ref<PotObject>& selected) const
{
    const std::string& own = OwnMycode();
    const auto players = GetRoom().getAllPlayers ? GetRoom().getAllPlayers() : std::vector<Ref<ParkPlayer>>();
    for (const Ref<ParkPlayer>& player : players) {
        const Ref<MassFieldParkPlayer> mass = player.As<MassFieldParkPlayer>();
        if (!mass)
            continue;
        if (selected.Get() == mass->Pomlet().Get())
            return player;
        // The flag says whether the own picture is wanted, so it follows the player being
        // compared. GetCupidArrowTarget can pass a plain false because it has skipped the own
        // player by then.
        const Ref<ParkMassFieldThumbnail> thumbnail = mass->GetHomThumbnail(mass->MyCode() == own);
        if (thumbnail && selected.Get() == thumbnail->GetPotObject().Get())
            return player;
    }
    return nullptr;
}

} // namespace Verant::Pomlet::Park
