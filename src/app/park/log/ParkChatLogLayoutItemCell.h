#pragma once

#include "app/park/log/ParkChatLogLayer.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/IListItem.h"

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

/// One item of a comment's menu, and on whose comments it is offered.
class ParkChatLogMenuItem final : public UiComponent {
public:
    ParkLogMenuType Type() const { return type; }
    bool ShowInSelfMenu() const { return showInSelfMenu; }
    bool ShowInOtherMenu() const { return showInOtherMenu; }
    /// Replaces what its button does.
    void Setup(Callback<> action);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> button;
    ParkLogMenuType type = ParkLogMenuType::Copy;
    bool showInSelfMenu = false;
    bool showInOtherMenu = false;
};

/// The small menu of one comment: copy it, answer its author, report it, or delete the player's own. A touch outside
/// it closes it.
class ParkChatLogMenu final : public UiComponent {
public:
    static constexpr float DurationS = 0.15f;
    static constexpr float DurationM = 0.3f;

    void Setup(const ParkLogCommentItemDefaultParams& params, const ChatLogComment& comment);
    /// Fades out after `wait` seconds, then goes; the first close to finish ends it.
    void FadeAndDestroy(float wait, float duration);
    const std::vector<Ref<ParkChatLogMenuItem>>& Items() const { return items; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Task<> FadeAfter(float wait, float duration);

    std::vector<Ref<ParkChatLogMenuItem>> items;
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
