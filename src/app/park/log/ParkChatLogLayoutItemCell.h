#pragma once

#include "app/park/log/ParkChatLogLayer.h"
#include "app/ui/widgets/MenuRows.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/IListItem.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

namespace Verant::Pomlet {
class Q7Button;
class Q7Image;
class Q7RawImage;
class TranslationButton;
class VerificationIconSpriteHolder;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// What a comment's menu offers.
enum class ParkLogMenuType { Copy = 0, Reply = 1, Report = 2, Delete = 3 };

/// The colours of the log's rows.
struct ParkChatLogUIColorSetting {
    Color baseTextColor{0.42f, 0.32f, 0.22f, 1};
    Color selfColor{0.76f, 0.61f, 0.33f, 1};
    Color otherColor{0.42f, 0.32f, 0.22f, 1};
    Color officialColor{0.36f, 0.58f, 0.78f, 1};

    void Describe(Fields& fields);
};

/// One entry of a comment's menu, from top to bottom: its look, on whose comments it is offered, and what a tap runs
/// through the log's controller. Adding an entry to the menu is adding a row to `ParkChatLogMenuRows`.
struct ParkChatLogMenuItem {
    ParkLogMenuType type;
    MenuRowLook look;
    /// Offered on the player's own comments, and on other players'.
    bool showInSelfMenu;
    bool showInOtherMenu;
    void (*run)(ILogLayerController& controller, const ChatLogComment& comment, const std::string& roomId);
};

/// Every entry of a comment's menu, in the order it shows them.
std::span<const ParkChatLogMenuItem> ParkChatLogMenuRows();

/// The small menu of one comment: copy it, answer its author, report it, or delete the player's own. A touch outside
/// it closes it.
class ParkChatLogMenu final : public UiComponent {
public:
    static constexpr float DurationS = 0.15f;
    static constexpr float DurationM = 0.3f;

    void Setup(const ParkLogCommentItemDefaultParams& params, const ChatLogComment& comment);
    /// Fades out after `wait` seconds, then goes; the first close to finish ends it.
    void FadeAndDestroy(float wait, float duration);
    /// The menu's buttons, one a row of `ParkChatLogMenuRows`, in its order.
    const std::vector<Ref<Q7Button>>& Items() const { return items; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Task<> FadeAfter(float wait, float duration);

    Ref<Q7Button> rowPrototype;
    std::vector<Ref<Q7Button>> items;
    Ref<CanvasGroup> canvasGroup;
    ScopedSubscription outsideTouches;
};

/// A row of the log: a comment with its author's pictures, name and badge, whom it answers and a button to translate
/// it; a system comment; or the notice of a deleted comment. Rows are used again for other comments as the list
/// scrolls, so each binding draws the whole row afresh.
class ParkChatLogLayoutItemCell final : public UiComponent, public Trellis::IListItem {
public:
    void Initialize(ILogListUpdateObserver& listObserver, const ParkLogCommentItemDefaultParams& params,
                    Ref<Node> parentOfMenus);
    bool UpdateData(int index) override;
    void UpdateDataToMeasure(int index) override;
    void Apply(ParkLogCommentItemUniqueParams params);
    bool Refresh();

    int CurrentIndex() const { return currentIndex; }
    const ParkLogCommentItemUniqueParams& Data() const { return data; }
    /// The menu that is open; none when it is closed.
    Ref<ParkChatLogMenu> OpenMenu() const { return parkLogMenu; }

    void Describe(Fields& fields) override;

private:
    void SetTexture(const ::chatlog::CommentInfo& comment, bool defaultOnly);
    static void ShowThumbnail(Q7RawImage& thumbnail, const std::string& url);
    void SetupHeader(const ::chatlog::CommentInfo& comment);
    void SetupMentionText(const ::chatlog::CommentInfo& comment);
    void SetupTranslation(const ::chatlog::CommentInfo& comment, bool isTrick);
    Task<> Translate();
    void ShowOriginal();
    void GenerateMenu();
    Color GetColorByUserKind(bool isMine, int verificationIconType) const;

    Ref<Q7RawImage> homThumbnail;
    Ref<Q7RawImage> pomletThumbnail;
    Ref<Node> defaultTexture;
    Ref<Text> nickName;
    Ref<Text> comment;
    Ref<Node> commentObject;
    Ref<Q7Image> verificationIcon;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
    ParkChatLogUIColorSetting setting;
    Ref<Node> translationObject;
    Ref<TranslationButton> translationButton;
    Ref<Text> mentionText;
    Ref<Node> deletedText;
    Ref<Text> systemText;
    Ref<Node> menu;
    Ref<Q7Button> menuButton;
    Ref<ParkChatLogMenu> menuTemplate;
    Ref<RectTransform> menuPosition;

    std::string defaultTranslationText;
    int currentIndex = -1;
    Ref<ParkChatLogMenu> parkLogMenu;
    ParkLogCommentItemDefaultParams defaultParams;
    ILogListUpdateObserver* observer = nullptr;
    Ref<Node> menuParent;
    ParkLogCommentItemUniqueParams data;
    /// Drawing only to be measured: no pictures are loaded.
    bool measuring = false;
};

} // namespace Verant::Pomlet::Park
