/*
 * Keeps the learnt tricks and the ids of the new ones as two separate lists, replaced together on
 * a load.
 */
#include "app/model/progress/UserZodOvodiModel.h"

#include "engine/core/Shared.h"
#include "trick/zodovodi.pb.h"

namespace Verant::Pomlet {

void UserZodOvodiModel::Updates(std::vector<Ref<const ::zodovodi::UserZodovodiEntry>> learnt,
                                std::vector<std::string> newSpellIds)
{
    userZodovodis = std::move(learnt);
    newZodOvodiSpellIds = std::move(newSpellIds);
}

void UserZodOvodiModel::AddZodOvodi(const std::string& spellId)
{
    ::zodovodi::UserZodovodiEntry entry;
    // The local entry carries the spell id alone; its other fields stay at their defaults.
    entry.set_mst_zodovodi_spell_id(spellId);
    userZodovodis.push_back(Share(std::move(entry)));
    newZodOvodiSpellIds.push_back(spellId);
}

} // namespace Verant::Pomlet
