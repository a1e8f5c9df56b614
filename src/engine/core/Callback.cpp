/*
 * Sets a flag beside the weak owner, so that a freed owner differs from none.
 */
#include "engine/core/Callback.h"

namespace Engine::Detail {

void CallbackBody::SetOwner(const Object* given)
{
    owner = given;
    hasOwner = true;
}

} // namespace Engine::Detail
