#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet {

/// The pile of tickets on the purchase screen: below a hundred single tickets fly onto it or off it as the count
/// moves, from a hundred on one of five larger pictures stands in its place.
class LuckyJumboTicketAnimation final : public UiComponent {
public:
    enum class AnimState { NONE = 0, EqMore1, EqMore100, EqMore200, EqMore300, EqMore400, EqMore500 };

    /// `playSe` plays a system sound by its name.
    void Setup(Callback<void(const std::string&)> playSe);
    /// The count went to `value`; `increment` when it grew.
    void OnValueChanged(float value, bool increment);
    /// While off, a change moves the pile without a flight or a sound.
    bool Active() const { return active; }
    void SetActive(bool value) { active = value; }

    static AnimState GetAnimState(float value);
    /// The animator's state that shows a large pile; empty for the small one.
    static std::string_view StateName(AnimState state);

    void Describe(Fields& fields) override;

private:
    void DropOneTicket(float value, bool increment);
    Task<> PlayOneCardSe(bool increment);

    Ref<RectTransform> stayTicket;
    Ref<RectTransform> dropTicketTemplate;
    Ref<RectTransform> thickness;
    float thicknessRate = 0.5f;
    Vec2 dropStartPos{0, 300};
    float dropSpeed = 0.2f;
    int dropInstanceNum = 8;
    Ref<Node> dropParent;
    Ref<Animator> animator;

    AnimState currentPlayingAnim = AnimState::NONE;
    std::vector<Ref<RectTransform>> dropTicketInstances;
    int dropCounter = 0;
    bool allowPlaySe = true;
    bool active = true;
    Callback<void(const std::string&)> playSe;
};

} // namespace Verant::Pomlet
