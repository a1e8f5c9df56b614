#pragma once

#include "app/rigs/AvatarDef.h"

namespace Verant::Pomlet {

/// What turns a wandering food to the way it goes.
class IFoodDirectionSetter {
public:
    virtual void SetDirection(AvatarDef::Direction direction) = 0;

protected:
    ~IFoodDirectionSetter() = default;
};

} // namespace Verant::Pomlet
