#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shopmodel/LotteryRatioRequester.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace gacha_enum {
enum GachaType : int;
}
namespace Engine {
class Animator;
class Random;
class ScrollView;
class Sprite;
class Template;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class GachaChatBalloon;
class GachaChatDefine;
class ISoundHandler;
class Q7Button;
class Q7Image;
struct ChatQuoteSetting;
struct ChatReactionSetting;

/// The stage of the connect card's chat, which decides what the character says in its pickers.
enum class ChatStatus { Select = 0, Confirm = 1, FinalConfirm = 2, SelectTheme = 3, Reselect = 4, Error = 5 };

/// One answer that the player may give in the chat.
class GachaChatReactionButton final : public UiComponent {
public:
    void Setup(int index, const std::string& message, Callback<void(int)> onClick);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> reactionButton;
    Ref<Text> messageText;
    int index = 0;
    Callback<void(int)> onClick;
};

/// A picture the character sends in the chat.
class GachaChatStamp final : public UiComponent {
public:
    void Setup(Ref<Sprite> sprite);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> image;
};

/// The guaranteed-item pick staged as a chat call from the shop's character: the ringing, the answer, a script of
/// lines typed one by one with answers for the player, the way to the item picker, a closing script with a last
/// answer or a typed comment, and the hang-up. It calls no server: it tells its handler when the opening chat is
/// over, when the keyboard is asked for and when the call is hung up. The connect card places the call instead, and
/// opens its theme picker at the end of the opening.
class GuaranteeGachaLayer final : public AbstractSubLayer {
public:
    /// A gacha's pick: the call comes in at once.
    void Setup(int gachaId, const std::string& themeName, ::gacha_enum::GachaType gachaType, const std::string& homName,
               int eventUsedCount, const std::string& lastItemName, Callback<> onHangup,
               Callback<void(int)> onFinishOpeningChat, Callback<> onKeyboard, ISoundHandler* soundHandler);
    /// The connect card's call, which the player places.
    void Setup(const std::string& homName, Callback<> onHangup, Callback<void(ChatStatus)> openGuaranteeThemeLayer,
               Callback<> onKeyboard, ISoundHandler* soundHandler);
    void SetupForLuckyBag(const std::string& themeName, const std::string& homName, Callback<> onHangup,
                          Callback<> onKeyboard, ISoundHandler* soundHandler,
                          Callback<void(const Ratio&)> onFinishOpeningChat, Ratio ratio);
    /// Clears the log and plays the closing script.
    void StartClosingChat();
    /// The player's last answer: closing reaction `index`, or, when `message` is not empty, the comment they typed.
    void OnClosingReaction(int index, const std::string& message);

    /// The label of "{gachaType}" in the lines.
    static std::string GachaTypeLabel(::gacha_enum::GachaType type, const std::string& themeName);
    /// What `count` reactions of a list leave on offer: three at most, chosen at random, in their order.
    static std::vector<int> ChooseReactions(int count, Random& random);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}

private:
    enum class Flow { Gacha, LuckyBag, ConnectCard };

    std::string ReplaceText(const std::string& source) const;
    const std::vector<ChatQuoteSetting>& OpeningQuotes() const;
    const std::vector<ChatReactionSetting>& FirstReactions() const;
    const std::vector<ChatQuoteSetting>& ClosingQuotes() const;
    const std::vector<ChatReactionSetting>& ClosingReactions() const;
    const ChatReactionSetting& InputReaction() const;
    bool ClosesAsGacha() const;

    Task<> ReceiveCall();
    void LuckyBagPrepareCall();
    void PrepareCall();
    void OnAnswer();
    Task<> GiveCall();
    Task<> RingLoop();
    void StartOpeningChat();
    Task<> PlayOpeningChat();
    Task<> PrintQuote(std::string text, Ref<Template> stamp, float waitSeconds);
    Task<> ShowStamp(Ref<Template> stamp, float waitSeconds);
    void ScrollToBottom();
    Task<> ScrollToBottomNextFrame();
    void OfferReactions(const std::vector<ChatReactionSetting>& reactions, bool closing);
    Task<> OnOpeningReaction(int index);
    Task<> PlayClosingChat();
    Task<> AnswerClosing(int index, std::string message);
    Task<> OpenHangup(bool hideReplyButton);
    void CreateClosingReactionFooter();
    void OpenSelectItem();
    Task<> Hangup();
    void ShowFooter(bool keyboard);
    void Vibrate() const;
    void PlaySe(SeType type) const;
    Ref<GachaChatBalloon> AddBalloon(const Ref<GachaChatBalloon>& side);

    Ref<GachaChatDefine> gachaChatDefine;
    Ref<RectTransform> bg;
    Ref<RectTransform> footer;
    Ref<Node> reactionParent;
    Ref<GachaChatReactionButton> reactionButton;
    Ref<Q7Button> keybordButton;
    Ref<GachaChatBalloon> leftBalloon;
    Ref<GachaChatBalloon> rightBalloon;
    Ref<Node> blankBalloon;
    Ref<ScrollView> chatScroll;
    Ref<Node> chatParent;
    Ref<Animator> characterFrameAnimator;
    Ref<Animator> dotsAnimator;
    Ref<Text> centerText;
    Ref<Node> answerParent;
    Ref<Q7Button> answerButton;
    Ref<Text> answerLabel;
    Ref<Node> hangupParent;
    Ref<Q7Button> hangupButton;
    Ref<Q7Button> endReplyButton;
    Ref<Q7Button> toSelectItemButton;

    Flow flow = Flow::Gacha;
    int quoteIndex = 0;
    std::vector<ChatReactionSetting> reactionList;
    int gachaId = 0;
    std::string themeName;
    std::string homName;
    std::string gachaTypeName;
    std::string lastItemName;
    int eventUsedCount = 0;
    Ratio ratio;
    float defaultFooterAnchoredY = 0;
    Ref<Node> blank;
    bool ringing = false;
    Callback<> onHangup;
    Callback<> onKeyboard;
    Callback<void(int)> onFinishOpeningChat;
    Callback<void(const Ratio&)> onFinishOpeningChatFromLuckyBag;
    Callback<void(ChatStatus)> openGuaranteeThemeLayer;
    /// The game's, which outlives every screen; none makes no sound.
    ISoundHandler* soundHandler = nullptr;
};

} // namespace Verant::Pomlet
