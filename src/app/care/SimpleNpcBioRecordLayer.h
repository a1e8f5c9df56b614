/*
 * Declares a sub layer that slides in from the bottom and out the same way, and shows one NPC
 * creature's record. Setup gives it its content and its curtain choice, and the overrides below
 * answer the base layer's questions about how to present it.
 */
#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/profile/ProfileData.h"

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class VerificationIconSpriteHolder;
class Q7Button;
class Q7Image;
class Q7RawImage;
struct PomletSkinSetting;

/// The reduced record of a creature that no player owns, such as the visiting researcher's: name, owner, birth date,
/// species, breeding start and comment.
class SimpleNpcBioRecordLayer : public AbstractSubLayer {
public:
    /// Without a curtain, taps beside the record reach the island.
    void Setup(const ProfilePomletData::SimpleNpcPomletData& npcPomlet, bool useCurtain, const PomletSkinSetting* skin);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return useCurtain; }
    // Alpha 0 keeps the curtain invisible: when used, it holds back taps without darkening the
    // island.
    Color CurtainColor() const override { return Color{0, 0, 0, 0}; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void SetTexts(const ProfilePomletData::SimpleNpcPomletData& npc);
    void SetVerificationIcon(::profile_enum::VerificationIconType type);
    void SetThumbnail(const ProfilePomletData& pomlet);
    void SetBirthdayIcon(const ProfilePomletData::SimpleNpcPomletData& npc);
    void SetSkin(const PomletSkinSetting& skin);

    Ref<Q7Button> closeButton;
    Ref<RectTransform> background;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
    Ref<Text> pomletNameText;
    // Shows the texture loaded from the creature's URL; it takes over from `defaultPomletImage`
    // once that load calls back.
    Ref<Q7RawImage> pomletImage;
    Ref<Q7Image> defaultPomletImage;
    Ref<Text> homNameText;
    Ref<Text> birthDateText;
    Ref<Text> speciesNameText;
    Ref<Text> bleedingStartDateText;
    Ref<Text> commentText;
    Ref<Q7Image> verificationIcon;
    Ref<Node> birthdayIcon;
    // These five lists are optional in the template, and SetSkin gives all graphics in one list
    // the same colour.
    std::vector<Ref<Graphic>> bgColorTargets;
    std::vector<Ref<Graphic>> baseColorTargets;
    std::vector<Ref<Graphic>> captionColorTargets;
    std::vector<Ref<Graphic>> textColorTargets;
    std::vector<Ref<Graphic>> dotLines;
    // Stays false until Setup stores the opener's choice.
    bool useCurtain = false;
};

} // namespace Verant::Pomlet
