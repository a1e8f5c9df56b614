/*
 * Holds the cells and facings where island scenes place their creatures, and builds the care
 * messages, one of which is picked at random. The tables are maps built during static
 * initialization, so initializers of statics in other source files must not read them.
 */
#include "app/creatures/IslandDefine.h"

#include "app/localization/LocalizeManager.h"
#include "engine/core/Random.h"

namespace Verant::Pomlet::Pot {

using D = AvatarDef::Direction;

const Define::Cells Define::MyPotPosition{{1, {36, 46}}, {2, {33, 31}}, {3, {63, 31}}};
// Key 3 has a cell above but no facing here, so at(3) would throw.
const Define::Directions Define::MyPotDirection{{1, D::RIGHT_DOWN}, {2, D::LEFT_DOWN}};
const Define::Cells Define::PotLayoutRambleMiniPomletPosition{{1, {30, 40}}, {2, {29, 33}}, {3, {28, 26}}};

const Define::Cells Define::OtherPotMyPosition{{1, {36, 46}}, {2, {32, 36}}};
const Define::Directions Define::OtherPotMyDirection{{1, D::RIGHT_DOWN}, {2, D::RIGHT_DOWN}};
// The owner's cells mirror the visitor's with x and y swapped: {36, 46} faces {46, 36}.
const Define::Cells Define::OtherPotOtherPosition{{1, {46, 36}}, {2, {36, 32}}};
const Define::Directions Define::OtherPotOtherDirection{{1, D::LEFT_DOWN}, {2, D::LEFT_DOWN}};

const Define::Cells Define::PairWorkMyPosition{{1, {32, 48}}};
const Define::Directions Define::PairWorkMyDirection{{1, D::RIGHT_DOWN}};
// Key 2 exists only on this side.
const Define::Cells Define::PairWorkOtherPosition{{1, {48, 32}}, {2, {46, 46}}};
const Define::Directions Define::PairWorkOtherDirection{{1, D::LEFT_DOWN}, {2, D::RIGHT_DOWN}};

std::vector<std::string> Define::GetCareMessages(CareStatus careStatus)
{
    switch (careStatus) {
    case CareStatus::Feed: {
        const std::string hungry(T::_("お腹が空いているみたい..."));
        return {hungry, hungry, hungry};
    }
    case CareStatus::Shower: {
        const std::string dirty(T::_("きれいにしてほしいみたい"));
        return {dirty, dirty, dirty};
    }
    case CareStatus::Toilet:
        return {std::string(T::_("トイレに行きたいみたい")), std::string(T::_("なんだか落ち着かないみたい")),
                std::string(T::_("なんだかもじもじしてるよ"))};
    // Normal lands here too, so the list is never empty and the random pick always has an entry.
    default:
        return {std::string(T::_("まだお世話できません"))};
    }
}

std::string Define::GetCareMessage(CareStatus careStatus)
{
    const std::vector<std::string> messages = GetCareMessages(careStatus);
    return Random::Shared().Pick(messages);
}

} // namespace Verant::Pomlet::Pot
