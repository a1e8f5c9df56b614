#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ProfileData;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// The members' club card of the player's own profile: the name, the membership number and when it ends, with the
/// avatar and the main creature.
class VoxInfoLayer final : public AbstractSubLayer {
public:
    void Setup(const ProfileData& profile);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<RectTransform> background;
    Ref<Text> nameText;
    Ref<Text> memberIdText;
    Ref<Text> expireText;
    Ref<Q7RawImage> homImage;
    Ref<Q7RawImage> pomletImage;
    Ref<Q7Image> defaultPomletImage;
};

} // namespace Verant::Pomlet
