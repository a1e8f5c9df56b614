#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The tricks that the avatar has learnt.
class IUserZodOvodiModel {
public:
    virtual ~IUserZodOvodiModel() = default;

    virtual std::vector<Ref<const ::zodovodi::UserZodovodiEntry>> UserZodovodis() const = 0;
    /// The spells learnt since the player last looked.
    virtual std::vector<std::string> NewZodOvodiSpellIds() const = 0;
};

} // namespace Verant::Pomlet
