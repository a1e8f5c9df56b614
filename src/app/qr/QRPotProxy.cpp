/*
 * Reaches the island through a weak reference that is locked in each call, so once the island has
 * gone the setters do nothing and the tap block reads false. The player's name and code come from
 * the user model instead, which is held by plain reference and has to outlive this object.
 */
#include "app/qr/QRPotProxy.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHom.h"
#include "app/field/PotLayouter.h"
#include "app/island/PotOperator.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"

namespace Verant::Pomlet {

QRPotProxy::QRPotProxy(Weak<Pot::PotOperator> potOperator, IUserModel& userModel)
    : potOperator(std::move(potOperator)), userModel(userModel)
{
    // The scale is read once, here, so later size commands don't move the base they step from. It
    // stays 1 when there is no avatar or the avatar has no entity yet.
    if (const Ref<CreatureOperator> creatures = GetCreatureOperator())
        if (creatures->MyHom() && creatures->MyHom()->Entity())
            homDefaultScale = creatures->MyHom()->Entity()->GetScale();
}

std::string QRPotProxy::HomName() const
{
    return userModel.Account().HomName().Value();
}

const std::string& QRPotProxy::Mycode() const
{
    return userModel.Account().Mycode();
}

Ref<CreatureOperator> QRPotProxy::GetCreatureOperator() const
{
    const Ref<Pot::PotOperator> pot = potOperator.Lock();
    return pot ? pot->GetCreatureOperator() : nullptr;
}

void QRPotProxy::SetVisibleIsland(bool isShow)
{
    if (const Ref<Pot::PotOperator> pot = potOperator.Lock())
        if (pot->Layouter())
            pot->Layouter()->SetHidden(!isShow);
    if (const Ref<CreatureOperator> creatures = GetCreatureOperator())
        creatures->RambleMiniPomletViewOnOff(isShow);
}

void QRPotProxy::SetVisibleCharacters(bool isShowHom, bool isShowPomlet)
{
    if (const Ref<CreatureOperator> creatures = GetCreatureOperator())
        creatures->CharacterViewOnOff(isShowHom, isShowPomlet);
}

bool QRPotProxy::GetPotTapBlock() const
{
    const Ref<Pot::PotOperator> pot = potOperator.Lock();
    return pot && pot->tapBlock;
}

void QRPotProxy::SetPotTapBlock(bool block)
{
    if (const Ref<Pot::PotOperator> pot = potOperator.Lock())
        pot->tapBlock = block;
}

} // namespace Verant::Pomlet
