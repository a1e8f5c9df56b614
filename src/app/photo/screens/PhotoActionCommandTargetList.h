#pragma once

#include "app/Prelude.h"
#include "app/photo/PhotoDef.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatureOperator;
class IUserModel;
class IslandHom;
class IslandPomlet;
class ProfileData;
class Q7Button;

/// One list of targets of a posing command: a heading with the command's name, a button for every target, one for
/// each avatar and one for each of four creatures. Every frame it greys the buttons whose target cannot take the
/// command now and keeps why; a tap hands the command, the target and that reason on.
class PhotoActionCommandTargetList final : public UiComponent {
public:
    using TapTarget = Callback<void(PhotoDef::ActionCommandType, PhotoDef::ActionTargetCategory,
                                    PhotoDef::ActionTargetType, PhotoDef::ActionNGType)>;

    /// One button of the list.
    struct CommandLayoutData {
        Ref<Node> owner;
        Ref<Q7Button> button;
        Ref<Graphic> icon;
        Ref<Text> text;
        Ref<Node> grayout;
        PhotoDef::ActionNGType ngType = PhotoDef::ActionNGType::Success;
        void Describe(Fields& fields);
    };

    /// `getOtherButtonListActive`, where given, is the other side's grade, which the every-target button may take.
    void Setup(Ref<CreatureOperator> creatureOperator, PhotoDef::ActionTargetCategory targetCategory,
               Callback<bool()> getTapBlock, TapTarget onTapTarget,
               Callback<PhotoDef::ActionNGType()> getOtherButtonListActive);
    /// Fills the list with the island's characters and shows it.
    void Open(const IUserModel& userModel, const Ref<ProfileData>& otherData, PhotoDef::ActionCommandType commandType,
              const std::string& typeName);
    /// Closes the list, then runs `afterward`; nothing when it is closed already.
    void PlayCloseAnim(Callback<> afterward = {});
    /// The best grade of the list's targets.
    PhotoDef::ActionNGType IsAllCtrl() const { return isAllCtrl; }

    void Describe(Fields& fields) override;

private:
    void Update() override;
    Task<> CloseAnimation(Callback<> afterward);
    void Bind(CommandLayoutData& data, PhotoDef::ActionTargetType target);
    void Grade(CommandLayoutData& data, PhotoDef::ActionNGType grade);
    PhotoDef::ActionNGType GradeHom(const IslandHom* hom) const;
    PhotoDef::ActionNGType GradePomlet(const IslandPomlet* pomlet) const;
    int CreatureCount() const;

    CommandLayoutData actionButton;
    CommandLayoutData allButton;
    CommandLayoutData homButton;
    CommandLayoutData otherHomButton;
    std::vector<CommandLayoutData> pomletList;
    Ref<Animator> actionCommandAnimator;

    Ref<CreatureOperator> creatureOperator;
    PhotoDef::ActionTargetCategory targetCategory = PhotoDef::ActionTargetCategory::My;
    PhotoDef::ActionCommandType commandType = PhotoDef::ActionCommandType::None;
    Callback<bool()> getTapBlock;
    TapTarget onTapTarget;
    Callback<PhotoDef::ActionNGType()> getOtherButtonListActive;
    PhotoDef::ActionNGType isAllCtrl = PhotoDef::ActionNGType::Max;
    bool closing = false;
};

} // namespace Verant::Pomlet
