#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"

#include <string>
#include <vector>

namespace master {
class ClientTelopMaster;
}
namespace telop_enum {
enum TelopCategory : int;
enum BlinkingType : int;
} // namespace telop_enum
namespace Engine {
class Sprite;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class IUserNoticeModel;
class Q7Button;
class Q7Image;
class Q7RawImage;
class TelopMasterRepository;
class UserPrefs;

/// The icons before a ticker message, by the master's icon type.
class TelopIconHolder : public Component {
public:
    struct Item {
        int iconType = 0;
        Ref<Sprite> icon;
        void Describe(Fields& fields);
    };
    Ref<Sprite> Get(int iconType) const;
    void Describe(Fields& fields) override;

private:
    std::vector<Item> item;
};

/// The news ticker under the header: one message at a time scrolls from the right edge to the left, over and over.
/// A message with a link can be tapped. Screens push their request and pop back to the previous one when they close.
///
///     const auto ticker = co_await LayerHandler().GetGlobalTelopBarAsync();
///     ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(), GlobalTelopBar::LayerType::Pot);
class GlobalTelopBar : public AbstractSubLayer {
public:
    enum class ShowType { Default = 0, Shop = 1, Friend = 2, Profile = 3, YamiShop = 4, LuckyBag = 5, LuckyJumbo = 6 };
    /// Which screen owns a request.
    enum class LayerType { Common = 0, Friend = 1, Profile = 2, BbsPage = 3, Present = 4, WishList = 5, Pot = 6 };

    struct TelopData {
        ShowType showType = ShowType::Default;
        const IUserNoticeModel* noticeModel = nullptr;
        std::string comment;
        LayerType layerType = LayerType::Common;
    };

    /// The models must outlive the bar.
    void Setup(TelopMasterRepository& master, UserPrefs& prefs, Callback<void(const std::string&)> onClick,
               Vec2 referenceResolution);
    void ShowTelopBar(ShowType type, LayerType layer) { ShowTelopBar(type, nullptr, {}, layer); }
    void ShowTelopBar(ShowType type, const IUserNoticeModel* notices, LayerType layer)
    {
        ShowTelopBar(type, notices, {}, layer);
    }
    void ShowTelopBar(ShowType type, std::string comment, LayerType layer)
    {
        ShowTelopBar(type, nullptr, std::move(comment), layer);
    }
    void ShowTelopBar(ShowType type, const IUserNoticeModel* notices, std::string comment, LayerType layer);
    /// Drops the current request and shows the one before; false when none is left.
    bool ShowBeforeTelop();
    void RemoveSameLayerTelop(LayerType layer);
    int GetStackCount() const { return static_cast<int>(telopStack.size()); }
    void DelayShowMessage(float seconds);
    /// Shows or hides the bar; scrolling goes on where it was.
    void SetActive(bool active);
    void SetPomletImage(const std::string& pomletId, const std::string& thumbnailUrl);
    float ContentHeight() const;
    const std::string& ShownText() const { return shownText; }

    /// A login bonus waits; the island sets it before it shows the ticker.
    bool isGetLoginBonus = false;

    /// The categories that may be drawn, heaviest first, with their weights.
    static std::vector<std::pair<::telop_enum::TelopCategory, int>>
    DrawCandidates(const TelopMasterRepository& master, ShowType type, LayerType layer, bool visitedExchange);
    /// The category that `r`, from 0 to the sum of the weights, falls on.
    static ::telop_enum::TelopCategory
    PickCategory(const std::vector<std::pair<::telop_enum::TelopCategory, int>>& candidates, float r);

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnClose(CloseMode mode) override;

private:
    struct Message {
        std::string text;
        std::string link;
        const ::master::ClientTelopMaster* entry = nullptr;
        bool profile = false;
        bool mysteryFeed = false;
    };

    void Update() override;
    Task<> ShowMessage(float delay, int run);
    Message ChooseMessage();
    const ::master::ClientTelopMaster* PickEntry(::telop_enum::TelopCategory category) const;
    void Present(const Message& message);
    void SetLinkTarget(const std::string& link);
    void ApplyBlinking(::telop_enum::BlinkingType type);
    Task<> Blink(int run);
    float ScreenScale() const;

    Ref<Q7Image> backgroundImage;
    Ref<Text> message;
    Ref<RectTransform> textHolder;
    Ref<Q7Button> linkButton;
    float speed = 70;
    Color defaltBackgroundColor = Color::White();
    Color profileBackgroundColor = Color::White();
    Ref<Sprite> defaultBackgroundSprite;
    Ref<Sprite> mysteryFeedBackgroundSprite;
    Ref<Q7Image> telopIcon;
    Ref<TelopIconHolder> iconHolder;
    Ref<Q7Image> defaultPomletImage;
    Ref<Q7RawImage> pomletImage;

    Vec2 referenceResolution{750, 1334};
    TelopMasterRepository* telopMaster = nullptr;
    UserPrefs* userPrefs = nullptr;
    Callback<void(const std::string&)> onClick;
    TelopData current;
    std::vector<TelopData> telopStack;
    float targetX = 0;
    bool isMove = false;
    Color textColor = Color::White();
    int currentBlinkingType = 0;
    bool blinkStarted = false;
    /// Each new message or blink outdates the routines before it.
    int messageRun = 0;
    int blinkRun = 0;
    std::string shownText;
};

} // namespace Verant::Pomlet
