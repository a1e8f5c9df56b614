#include "app/field/overhead/VizirivOverhead.h"

#include "app/core/extensions/AnimatorExtension.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

#include <algorithm>
#include <array>

namespace Verant::Pomlet {

REGISTER_COMPONENT(VizirivOverhead);
REGISTER_COMPONENT(PomletLevelUpAnimation);
REGISTER_COMPONENT(PomletGasSoundAnimation);

void VizirivOverhead::Describe(Fields& fields)
{
    FIELDS(canvas, text, namePlate, birthIcon, birthYamiIcon, canvasGroup);
}

void VizirivOverhead::Initialize(const std::string& name, int directionIndex, int colorIndex, bool birthday, bool yami,
                                 float feedScale)
{
    GetNode().SetLocalScale(Vec3(CanvasScale));
    Node& plate = namePlate->GetNode();
    if (feedScale > 0)
        plate.SetLocalScale(plate.LocalScale() / feedScale);
    if (const auto rectangle = plate.Get<RectTransform>()) {
        const Vec2 position = rectangle->AnchoredPosition();
        rectangle->SetAnchoredPosition(position + Vec2(directionIndex != 0 ? DirectionShift : -DirectionShift, 0));
    }
    namePlate->SetColor(colorIndex == 0 ? OwnColor : OthersColor);
    text->SetColor(colorIndex == 0 ? OthersColor : OwnColor);
    isBirthday = birthday;
    birthIcon->SetActive(birthday && !yami);
    birthYamiIcon->SetActive(birthday && yami);
    SetName(name);
}

void VizirivOverhead::SetName(const std::string& name)
{
    if (name.empty()) {
        namePlate->SetActive(false);
        return;
    }
    text->SetText(name);
    FadeInName();
}

void VizirivOverhead::KeepUpright()
{
    rotationDisposable.Dispose();
    rotationDisposable = Streams::EveryFrame().Subscribe(this, [this](Unit) { UpdateRotation(); });
}

void VizirivOverhead::FadeInName()
{
    KeepUpright();
    Tweens::Kill(canvasGroup);
    namePlate->SetActive(true);
    Tweens::Fade(canvasGroup, 1, FadeSeconds);
}

void VizirivOverhead::FadeOutName(Callback<> onFinish)
{
    FadeOut(std::move(onFinish)).Forget();
}

Task<> VizirivOverhead::FadeOut(Callback<> onFinish)
{
    KeepUpright();
    if (isBirthday)
        co_await DelayMilliseconds(BirthdayLingerMilliseconds, Lifetime());
    Tweens::Kill(canvasGroup);
    co_await Tweens::Fade(canvasGroup, 0, FadeSeconds);
    rotationDisposable.Dispose();
    if (namePlate)
        namePlate->SetActive(false);
    if (onFinish)
        onFinish();
}

void VizirivOverhead::UpdateRotation()
{
    if (IsActiveAndEnabled())
        GetNode().SetWorldRotation(Rotation(1, 0, 0, 0));
}

void VizirivOverhead::OnZoom(float zoomScale)
{
    const float scale = std::clamp(1 - zoomScale, 0.4f, 1.0f) * PhysiologyIconScale;
    Node& node = GetNode();
    const auto& children = node.Children();
    const Vec3 anchor = children.empty() ? node.WorldPosition() : children.front()->WorldPosition();
    node.SetLocalScale({scale, scale, node.LocalScale().z});
    if (!children.empty())
        children.front()->SetWorldPosition(anchor);
}

void VizirivOverhead::SetSortOrder()
{
    canvas->SetSortingLayer(SortingLayerName);
    canvas->SetSortingOrder(SortingOrder);
}

void PomletLevelUpAnimation::Describe(Fields& fields)
{
    FIELDS(levelThousandsPlace, levelHundredsPlace, levelTensPlace, levelOnesPlace, levelSprites, levelUpAnimator);
}

void PomletLevelUpAnimation::Initialize(int level, Vec2 position)
{
    levelUpAnimator->SetEnabled(false);
    GetNode().SetLocalPosition({position.x, position.y, -10});
    SetLevel(level);
}

void PomletLevelUpAnimation::SetLevel(int level)
{
    level = std::clamp(level, 0, 9999);
    const auto show = [this](const Ref<SpriteRenderer>& place, int digit, bool active) {
        place->SetActive(active);
        if (active && static_cast<std::size_t>(digit) < levelSprites.size())
            place->SetSprite(levelSprites[static_cast<std::size_t>(digit)]);
    };
    show(levelThousandsPlace, level / 1000 % 10, level > 999);
    show(levelHundredsPlace, level / 100 % 10, level > 99);
    show(levelTensPlace, level / 10 % 10, level > 9);
    show(levelOnesPlace, level % 10, true);
    // A label before the digits, when the art has one, stands just left of the first digit shown.
    const Ref<Node> label = GetNode().FindDescendant("lv");
    if (!label)
        return;
    const std::array places{levelThousandsPlace, levelHundredsPlace, levelTensPlace, levelOnesPlace};
    const auto first =
        std::ranges::find_if(places, [](const Ref<SpriteRenderer>& place) { return place->IsActiveSelf(); });
    const float step =
        levelHundredsPlace->GetNode().LocalPosition().x - levelThousandsPlace->GetNode().LocalPosition().x;
    Vec3 position = label->LocalPosition();
    position.x = (*first)->GetNode().LocalPosition().x - step * LabelGapInSteps;
    label->SetLocalPosition(position);
}

void PomletLevelUpAnimation::PlayAnimation(Callback<> onFinish)
{
    levelUpAnimator->SetEnabled(true);
    AnimatorExtension::Play(levelUpAnimator, StateName, 0, {}, std::move(onFinish));
}

void PomletGasSoundAnimation::Describe(Fields& fields)
{
    FIELDS(gasSpriteMeshInstances, gasAnimator);
}

void PomletGasSoundAnimation::Initialize(Color colour)
{
    gasAnimator->SetEnabled(false);
    for (const auto& mesh : gasSpriteMeshInstances) {
        if (mesh)
            mesh->SetColor(colour);
    }
}

void PomletGasSoundAnimation::PlayAnimation(Callback<> onFinish)
{
    gasAnimator->SetEnabled(true);
    AnimatorExtension::Play(gasAnimator, AnimationName, 0, {}, std::move(onFinish));
}

} // namespace Verant::Pomlet
