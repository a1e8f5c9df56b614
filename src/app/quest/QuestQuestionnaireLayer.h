#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/quest/QuestData.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// One answer of a quiz. A wrong one shakes, once a shake has ended.
class QuestQuestionnaireButton : public UiComponent {
public:
    void Setup(const std::string& text, Callback<> onTapped);
    void PlayIncorrectAnimation();
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> button;
    Ref<Text> label;
    Ref<Node> animator;
    double shakenAt = -1;
};

/// A quiz quest's question, with a button for each answer. Only the right answer is passed on, after the question has
/// closed; wrong ones leave it open for another try.
class QuestQuestionnaireLayer : public AbstractSubLayer {
public:
    void Setup(const QuestData& quest, Callback<void(const std::string& elementCode)> onSelected);
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Q7RawImage> image;
    Ref<Node> placeholder;
    Ref<Node> buttonParent;
    Ref<QuestQuestionnaireButton> buttonTemplate;
    Ref<Q7Button> closeButton;
    Callback<void(const std::string&)> onSelected;
};

/// The server's reaction to a right answer, with a picture.
class QuestCorrectPopupLayer : public AbstractSubLayer {
public:
    void Setup(const std::string& imageUrl, const std::string& description);
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7RawImage> correctImage;
    Ref<Node> placeholder;
    Ref<Text> descriptionText;
    Ref<Q7Button> okButton;
};

/// The server's reaction to a right answer, as text.
class QuestQuestionnaireCompleteLayer : public AbstractSubLayer {
public:
    void Setup(const std::string& comment);
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Text> comment;
    Ref<Q7Button> okButton;
};

} // namespace Verant::Pomlet
