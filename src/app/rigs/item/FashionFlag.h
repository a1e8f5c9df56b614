#pragma once

#include "app/Prelude.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/item/ExternalFashionFlag.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The flags of an item template, with the two hair colours it brings.
///
///     <With.FashionFlag flagList="k_HR" colorHcA="#9A6A4A" colorHcB="#6E4630"/>
class FashionFlag : public Component {
public:
    const std::vector<ExternalFashionFlag>& Flags() const { return flagList.flags; }
    void SetFlags(std::vector<ExternalFashionFlag> flags) { flagList.flags = std::move(flags); }
    Color ColorHcA() const { return colorHcA; }
    Color ColorHcB() const { return colorHcB; }
    AvatarDef::ItemType ItemTypeFB() const { return itemTypeFB; }

    void Describe(Fields& fields) override;
    /// Refuses values that the fixed list cannot hold.
    void OnBuilt() override;

protected:
    FashionFlagList flagList;
    Color colorHcA{0.5f, 0.5f, 0.5f, 1};
    Color colorHcB = Color::Black();
    AvatarDef::ItemType itemTypeFB = AvatarDef::ItemType::NORMAL;
};

/// The same with an open list of numbers, for flags that the fixed list lacks. Read in preference.
class FashionFlagExtensible final : public FashionFlag {
public:
    void OnBuilt() override {}
};

/// Clips that an item plays in place of the rig's own, by the protocol's animation type.
///
///     <With.FashionActFlag actRunSpeed="1.2"><actInfoList act="1" anim="COMM_1_wait1_skirt"/></With.FashionActFlag>
class FashionActFlag final : public Component {
public:
    struct ActInfo {
        int act = 0;
        std::string anim;
        void Describe(Fields& fields);
    };

    /// Built on first use; a later entry for the same type replaces an earlier one.
    const std::map<int, std::string>& GetFashionActMap();
    float ActRunSpeed() const { return actRunSpeed; }
    float ActWalkSpeed() const { return actWalkSpeed; }

    void Describe(Fields& fields) override;

private:
    std::vector<ActInfo> actInfoList;
    float actRunSpeed = 1;
    float actWalkSpeed = 1;
    std::optional<std::map<int, std::string>> fashionActMap;
};

/// Where an item's mirrored part stands when the rig faces left.
class AsymmetryParam final : public Component {
public:
    float PositionX() const { return positionX; }
    float PositionY() const { return positionY; }
    float RotationZ() const { return rotationZ; }
    void SetPositionX(float value) { positionX = value; }
    void SetPositionY(float value) { positionY = value; }
    void SetRotationZ(float value) { rotationZ = value; }

    void Describe(Fields& fields) override;

private:
    float positionX = 0;
    float positionY = 0;
    float rotationZ = 0;
};

/// Data carried by some item parts for a right-facing variant; nothing reads it at run time.
class RightDirectionParam final : public Component {
public:
    bool IsRightDirection() const { return isRightDirection; }
    void Describe(Fields& fields) override;

private:
    bool isRightDirection = false;
    float positionX = 0;
    float positionY = 0;
    float rotationZ = 0;
};

/// Marks an item mesh that stays visible while the avatar carries a creature.
class UnmovedMesh final : public Component {};

} // namespace Verant::Pomlet
