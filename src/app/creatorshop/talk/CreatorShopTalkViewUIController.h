#pragma once

#include "app/creatorshop/talk/CreatorShopTalkScript.h"
#include "engine/animation/Tween.h"
#include "engine/ui/UiComponent.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopColorSettings;
class CreatorShopObjectLayoutDataHolder;
class CreatorShopTalkViewBalloonController;
class ILayerHandler;
class Q7Button;

/// Hears which answer the player chose.
class ICreatorShopTalkViewSelectHandler {
public:
    virtual void OnSelect(const std::string& text, int index) = 0;

protected:
    ~ICreatorShopTalkViewSelectHandler() = default;
};

/// Hears that the answers' panel has stopped moving.
class ICreatorShopTalkViewUIMoveHandler {
public:
    virtual void OnCompleteMove() = 0;

protected:
    ~ICreatorShopTalkViewUIMoveHandler() = default;
};

/// The panel at the bottom of the talk that rises with the answers and sinks again; touches wait while it moves.
class CreatorShopTalkViewUITransitionController final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    /// Sinks the panel out of sight, a frame after the layout has placed it.
    void Init(Weak<ICreatorShopTalkViewUIMoveHandler> handler);
    void StartMove(float height);
    void MoveToUp();
    void MoveToDefault(bool animated);
    float DefaultPosition() const { return defaultPosition; }
    float MovedPosition() const { return movedPosition; }
    bool IsMoving() const { return tween && tween->IsActive(); }

private:
    Task<> Prepare();

    Ref<Node> target;
    Ref<Node> inputBlocker;
    float distance = 480;
    float duration = 0.3f;
    Weak<ICreatorShopTalkViewUIMoveHandler> moveHandler;
    float defaultPosition = 0;
    float movedPosition = 0;
    bool prepared = false;
    std::optional<Engine::Tween> tween;
};

/// The three answers of a choice, and the wait after one is chosen before the talk goes on, which a skip pauses or
/// stops.
class CreatorShopTalkViewSelectController final : public UiComponent, public ICreatorShopTalkCommandCancelHandler {
public:
    void Describe(Fields& fields) override;

    void Init(Ref<CreatorShopTalkProxy> proxy, Weak<ICreatorShopTalkViewSelectHandler> handler);
    void SetTexts(const std::array<std::string, CreatorShopTalkCommandSelect::SelectTextCount>& texts);
    void SetVisible(bool visible);
    bool IsVisible() const;
    /// After the seconds, the chosen answer's block; nothing when the answers were cleared meanwhile.
    void StartAutoProgress(float seconds);

    void Cancel() override;
    void Pause() override { isPaused = true; }
    void Restart() override { isPaused = false; }

private:
    Task<> AutoProgress(float seconds, CancellationToken token);

    std::vector<Ref<Q7Button>> buttons;
    std::vector<Ref<Engine::Text>> texts;
    Ref<CreatorShopTalkProxy> proxy;
    Weak<ICreatorShopTalkViewSelectHandler> selectHandler;
    std::optional<CancellationSource> cancellationTokenSource;
    bool isPaused = false;
};

/// The talk's controls: the two balloons, the tap anywhere that goes on once a balloon has appeared, the answers'
/// panel and the skip button, which asks first. It is the screen that the talk's commands speak to.
class CreatorShopTalkViewUIController final : public UiComponent,
                                              public ICreatorShopTalkView,
                                              public ICreatorShopTalkViewSelectHandler,
                                              public ICreatorShopTalkViewUIMoveHandler {
public:
    void Describe(Fields& fields) override;

    /// `layers` opens the skip's question; `playBalloonSound` sounds as a balloon appears.
    void Init(Ref<CreatorShopTalkProxy> proxy, const CreatorShopObjectLayoutDataHolder& layout,
              const CreatorShopColorSettings& colors, bool isVip, Weak<ILayerHandler> layers,
              const Callback<>& playBalloonSound);

    void ShowText(const std::string& name, const std::string& text) override;
    void HideText() override;
    void ShowSelect(const std::array<std::string, CreatorShopTalkCommandSelect::SelectTextCount>& texts) override;
    void HideSelect() override;
    void SetModeVip(bool vip) override { isModeVip = vip; }
    bool IsModeVip() const { return isModeVip; }

    void OnSelect(const std::string& text, int index) override;
    void OnCompleteMove() override {}

    const Ref<CreatorShopTalkViewBalloonController>& CreatorBalloon() const { return creatorBalloonController; }
    const Ref<CreatorShopTalkViewBalloonController>& UserBalloon() const { return userBalloonController; }
    bool IsWaitingForTap() const;

private:
    void OnCompleteShowText();
    void OnClickScreen();
    Task<> OnClickSkip();
    void ShowTapArea(bool shown);

    Ref<CreatorShopTalkViewSelectController> selectController;
    Ref<CreatorShopTalkViewUITransitionController> transitionController;
    Ref<CreatorShopTalkViewBalloonController> creatorBalloonController;
    Ref<CreatorShopTalkViewBalloonController> userBalloonController;
    Ref<Q7Button> inputHandler;
    Ref<Q7Button> skipButton;
    float autoProgressSelect = 3;

    Ref<CreatorShopTalkProxy> proxy;
    Weak<ILayerHandler> layerHandler;
    bool isModeVip = false;
    bool asking = false;
};

} // namespace Verant::Pomlet
