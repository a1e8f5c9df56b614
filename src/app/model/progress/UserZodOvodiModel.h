#pragma once

#include "app/model/progress/IUserZodOvodiModel.h"

namespace Verant::Pomlet {

/// The tricks as the model operator writes them.
class UserZodOvodiModel final : public Object, public IUserZodOvodiModel {
public:
    std::vector<Ref<const ::zodovodi::UserZodovodiEntry>> UserZodovodis() const override { return userZodovodis; }
    std::vector<std::string> NewZodOvodiSpellIds() const override { return newZodOvodiSpellIds; }

    void Updates(std::vector<Ref<const ::zodovodi::UserZodovodiEntry>> learnt, std::vector<std::string> newSpellIds);
    /// Adds it to both lists, also when it is there already.
    void AddZodOvodi(const std::string& spellId);
    void ClearNewZodOvodiSpellIds() { newZodOvodiSpellIds.clear(); }
    void Reset() { Updates({}, {}); }

private:
    std::vector<Ref<const ::zodovodi::UserZodovodiEntry>> userZodovodis;
    std::vector<std::string> newZodOvodiSpellIds;
};

} // namespace Verant::Pomlet
