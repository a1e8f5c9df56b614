/*
 * Registers the components that item templates carry and describes their fields to the scene
 * loader. Flags are checked once the component is built, and the clip overrides are turned into a
 * map when first asked for.
 */
#include "app/rigs/item/FashionFlag.h"

#include "engine/core/Error.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FashionFlag);
REGISTER_COMPONENT(FashionFlagExtensible);
REGISTER_COMPONENT(FashionActFlag);
REGISTER_COMPONENT(AsymmetryParam);
REGISTER_COMPONENT(RightDirectionParam);
REGISTER_COMPONENT(UnmovedMesh);

void FashionFlag::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(flagList, colorHcA, colorHcB, itemTypeFB);
}

// FashionFlagExtensible overrides this with an empty body, which is how values such as 1003 get
// through there.
void FashionFlag::OnBuilt()
{
    for (const ExternalFashionFlag flag : flagList.flags)
        if (!IsFixedFashionFlag(flag))
            throw Error("The flag {0} needs a FashionFlagExtensible", FashionFlagName(flag));
}

void FashionActFlag::ActInfo::Describe(Fields& fields)
{
    FIELDS(act, anim);
}

void FashionActFlag::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(actInfoList, actRunSpeed, actWalkSpeed);
}

// The map is created before the loop, so an empty list also counts as built. Entries (1, a) and
// (1, b) leave b under 1.
const std::map<int, std::string>& FashionActFlag::GetFashionActMap()
{
    if (!fashionActMap) {
        fashionActMap.emplace();
        for (const ActInfo& info : actInfoList)
            (*fashionActMap)[info.act] = info.anim;
    }
    return *fashionActMap;
}

void AsymmetryParam::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(positionX, positionY, rotationZ);
}

void RightDirectionParam::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(isRightDirection, positionX, positionY, rotationZ);
}

} // namespace Verant::Pomlet
