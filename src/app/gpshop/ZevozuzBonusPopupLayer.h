#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/gpshop/ZevozuzShopData.h"

#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// One reward of a bonus tier: its icon, a this-month or next-month tag, and its texts.
class ZevozuzBonusLayoutItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const ZevozuzBonusLayoutData& data);

private:
    Ref<Text> icon;
    Ref<Graphic> tagImage;
    Ref<Text> tagText;
    Ref<Text> titleText;
    Ref<Text> bigText;
    Ref<Text> smallText;
};

/// One bonus tier: its title, two messages, whether the player stands on it, and its rewards.
class ZevozuzBonusPopupLayer : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(bool achieved, const std::string& title, bool isCurrentStage, const std::string& message1,
               const std::string& message2, Callback<> closeAction);
    void UpdateList(const std::vector<ZevozuzBonusLayoutData>& rows);

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void CloseWithAction();

    Ref<Text> titleText;
    Ref<Node> currentStage;
    Ref<Text> messageText1;
    Ref<Text> messageText2;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Node> layout;
    Ref<ZevozuzBonusLayoutItem> rowTemplate;
    std::vector<Ref<ZevozuzBonusLayoutItem>> rows;
    Callback<> closeAction;
};

} // namespace Verant::Pomlet
