#pragma once

#include "app/Prelude.h"
#include "engine/animation/Tween.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"
#include "luckyjumbo/luckyjumbo.pb.h"

#include <vector>

namespace Engine {
class Animator;
class CanvasGroup;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ISoundHandler;
class LuckyJumboAnimationEvent;
class LuckyJumboGesture;
class LuckyJumboTicket;
class Q7Button;
enum class SeType;

/// The draw of the result screen: the player's tickets as a pile under a cover card, swiped away to the left one at a
/// time. Each revealed ticket plays the winning animation of its prize or the sound of a lost one; the top card sways
/// when a first, second or third prize lies under it; the skip button slides the cards away by itself, stopping at
/// the fourth and fifth prizes and before the top three; after the last ticket the receive button fades in. The server
/// has decided every prize: the prize number of each ticket drives it all.
class LuckyJumboResultAnimation final : public UiComponent {
public:
    /// `playStampAnim` stamps the official row of a prize; `soundHandler` may be null, and the draw runs silently.
    void Setup(std::vector<::luckyjumbo::TicketInfo> source, Callback<void(int)> playStampAnim,
               ISoundHandler* soundHandler);
    void SetGestureLayer();
    void CloseGestureLayer();
    /// Ends the sway, the drag and the loop sounds, as the screen closes.
    void Close();

    /// The tickets still under the top card.
    int LastTicketNum() const { return lastTicketNum; }
    bool IsSkipping() const { return skipping; }
    bool IsShaking() const { return isShaking; }
    bool IsPlayingAnim() const { return isPlayingAnim; }
    bool IsFinished() const { return finished; }
    /// The cards in pile order, the top first.
    const std::vector<Ref<LuckyJumboTicket>>& TicketInstances() const { return ticketInstances; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    bool CanPrintNumber() const;
    bool IsLastTicket() const;
    Ref<LuckyJumboTicket> Top() const;
    Ref<LuckyJumboTicket> Second() const;
    void PrintNumber(LuckyJumboTicket& card);

    void OnScrollStarted(Vec2 position);
    void OnScroll(Vec2 position, Vec3 delta);
    void OnScrollCompleted(Vec2 position);
    Task<> ReturnTicket(Ref<LuckyJumboTicket> card);
    Task<> SwipeAway(Ref<LuckyJumboTicket> card);
    Task<> Reveal(Ref<LuckyJumboTicket> card);
    Task<> PlayLostSoon();

    void TryAddTicketInstance();
    void TryRecycleTicketInstance(const Ref<LuckyJumboTicket>& card);
    void ResetAnimTicket(Animator& animator);
    void DecrementLastTicketNum();

    bool TryShaking();
    void StartShake(const Ref<LuckyJumboTicket>& card);
    void ShakeTicketInternal(Ref<LuckyJumboTicket> card);

    Task<> PlayWinningAnimation(Ref<LuckyJumboTicket> card);
    void OnFinishWinningAnim();
    void OnSkipButton();
    Task<> AutoSlideTicket();
    Task<> FinishAll();
    void PlayArrowAnimation();

    void PlaySignal(bool start);
    void PlayDrumRollInternal(bool play);
    void PlayDrumRollStart();
    void StopDrumRoll();
    Task<> PlayDrumRollEnd();
    void PlaySystemSe(const std::string& key);
    void PlaySe(SeType type);
    /// The whole seconds of a prize's winning animation, in milliseconds and scaled.
    std::int64_t WinWaitMilliseconds(int prize, int permille) const;
    Ref<Animator> AnimatorOf(int prize) const;

    Ref<LuckyJumboTicket> topTicket;
    Ref<LuckyJumboTicket> baseTicket;
    Ref<LuckyJumboGesture> gestureLayer;
    Ref<Node> helpArrow;
    Ref<Text> ticketCountText;
    Ref<Q7Button> skipButton;
    Ref<Q7Button> receiveButton;
    Ref<CanvasGroup> receiveButtonCG;
    Ref<Node> animationParent;
    /// The winning animation of each prize, the first prize's first; each carries a card of its own.
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<LuckyJumboAnimationEvent>> ticketAnimationEvents;

    float scrollSpeedRate = 1.2f;
    float returnTime = 0.2f;
    float returnThreshold = -120;
    float endPos = -800;
    int instanceNum = 6;
    int autoSlideIntervalMS = 150;
    float autoSlideTime = 0.25f;
    float autoEndPos = -800;
    float shakingRadius = 6;
    float shakingTimeSecond = 0.05f;
    float shakingRadDiff = 1;
    /// The length of each prize's winning animation in seconds, the first prize's first.
    std::vector<float> winAnimTime;

    std::vector<Ref<LuckyJumboTicket>> ticketInstances;
    Weak<LuckyJumboTicket> draggingTicket;
    std::vector<::luckyjumbo::TicketInfo> source;
    Tween shakingSeq;
    int printNumberIndex = 1;
    int lastTicketNum = 0;
    bool isHolding = false;
    bool skipping = false;
    bool isPlayingDrumRoll = false;
    bool isPlayingAnim = false;
    bool isFirstSlide = true;
    bool isShaking = false;
    bool shakingReserve = false;
    bool finished = false;
    float currentRadian = 0;
    float preScreenPosX = 0;
    float scaleFactorX = 1;
    Weak<ISoundHandler> soundHandler;
    Callback<void(int)> playStampAnim;
    SubscriptionGroup gestureSubscriptions;
};

} // namespace Verant::Pomlet
