#pragma once

#include "app/photo/PhotoDef.h"
#include "app/photo/screens/PhotoActionCommandTargetList.h"
#include "app/ui/footer/PomletMainFooterSubMenu.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class CreatureOperator;
class IUserModel;
class ProfileData;
class Q7Button;

/// The panel that poses the characters for a photo: carry, smaller and bigger. A command's button gives way to its
/// target lists, one for the player's characters and, on a visited island, one for the owner's.
class PhotoActionCommandLayer final : public PomletMainFooterSubMenu {
public:
    using OnActionCommand = PhotoActionCommandTargetList::TapTarget;

    /// One command's row.
    struct ActionLayoutData {
        Ref<Node> buttonOwner;
        Ref<Q7Button> button;
        Ref<Text> text;
        Ref<PhotoActionCommandTargetList> myTarget;
        Ref<PhotoActionCommandTargetList> otherTarget;
        Ref<PhotoActionCommandTargetList> combiTarget;
        void Describe(Fields& fields);
    };

    /// `otherData` is the visited island's owner, none at home.
    void Setup(const IUserModel& userModel, Ref<ProfileData> otherData, Ref<CreatureOperator> creatureOperator,
               Callback<bool()> getTapBlock, OnActionCommand onActionCommand);

    PhotoDef::ActionCommandType SelectedCommand() const { return prevSelectType; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    void OnBack(BackReason) override {}
    std::vector<Ref<Node>> GetButtonList() const override;

private:
    void SetUpRow(ActionLayoutData& row, PhotoDef::ActionCommandType type);
    void OpenTargetList(PhotoDef::ActionCommandType type, const std::string& typeName);
    void OnTapTarget(PhotoDef::ActionCommandType command, PhotoDef::ActionTargetCategory category,
                     PhotoDef::ActionTargetType target, PhotoDef::ActionNGType grade);
    ActionLayoutData* RowOf(PhotoDef::ActionCommandType type);
    static void ShowButtonWhenClosed(ActionLayoutData& row);

    ActionLayoutData bigButton;
    ActionLayoutData smallButton;
    ActionLayoutData combiButton;

    Ref<CreatureOperator> creatureOperator;
    const IUserModel* userModel = nullptr;
    Ref<ProfileData> otherData;
    PhotoDef::ActionCommandType prevSelectType = PhotoDef::ActionCommandType::None;
    Callback<bool()> getTapBlock;
    OnActionCommand onActionCommand;
};

} // namespace Verant::Pomlet
