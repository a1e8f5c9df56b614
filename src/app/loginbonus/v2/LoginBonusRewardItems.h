#pragma once

#include "app/Prelude.h"
#include "app/loginbonus/v2/LogboRewardData.h"
#include "app/loginbonus/v2/LoginBonusRewardCellLayout.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Image;

/// A place and size for a cell's picture, in the cell's rectangle.
struct ThumbnailLayoutSettings {
    Rect positionAndSize{};

    Vec2 Position() const { return {positionAndSize.x, positionAndSize.y}; }
    Vec2 Size() const { return {positionAndSize.width, positionAndSize.height}; }
};

/// Where the pictures of a calendar's cells go: by kind, and for some items by id.
class LoginBonusRewardThumbnailLayout final : public Component {
public:
    struct ThumbnailLayout : ThumbnailLayoutSettings {
        LoginBonusRewardType rewardType = LoginBonusRewardType::PresentBox;
        void Describe(Fields& fields);
    };
    struct SpecialThumbnailLayout : ThumbnailLayoutSettings {
        std::string itemId;
        /// A note for whoever edits the calendar.
        std::string itemMemo;
        void Describe(Fields& fields);
    };

    /// The item's own layout, else its kind's; none when neither is given.
    std::optional<ThumbnailLayoutSettings> GetThumbnailLayoutSettings(LoginBonusRewardType type,
                                                                      const std::optional<std::string>& itemId) const;
    void Describe(Fields& fields) override;

private:
    std::vector<ThumbnailLayout> thumbnailLayouts;
    std::vector<SpecialThumbnailLayout> specialThumbnailLayouts;
};

/// What covers a closed cell of a calendar of dates, by cell number.
struct LoginBonusRewardItemSpriteSettings {
    int CellNumber = 0;
    Ref<Sprite> UnOpenCoverBackground;
    Ref<Sprite> UnOpenCoverIcon;
    std::string UnOpenCoverIconText;
    void Describe(Fields& fields);
};

/// The covers of a calendar's closed cells.
class LoginBonusRewardsSpriteSettings final : public Component {
public:
    /// The first entry of that cell number, or none.
    const LoginBonusRewardItemSpriteSettings* GetItemSpriteSettings(int cellNumber) const;
    void Describe(Fields& fields) override;

private:
    std::vector<LoginBonusRewardItemSpriteSettings> settingsList;
};

/// The cover of a closed cell: a background, an icon and a word, each shown only when the settings give it.
class LoginBonusUnopenedRewardCover final : public UiComponent {
public:
    void Init(const LoginBonusRewardItemSpriteSettings* settings);
    void Describe(Fields& fields) override;

private:
    void SetBackground(const Ref<Sprite>& sprite);
    void SetIconImage(const Ref<Sprite>& sprite);
    void SetIconText(const std::string& text);

    Ref<Image> backgroundImage;
    Ref<Image> iconImage;
    Ref<Text> iconText;
};

/// The pieces that join a cell to the next: one of them is shown, stretched over the gap.
class LoginBonusRewardJointView final : public UiComponent {
public:
    void Init(Vec2 gap);
    void UpdateJointView(JointDirection direction);
    void HideAll();
    void Describe(Fields& fields) override;

private:
    Ref<RectTransform> jointLeft;
    Ref<RectTransform> jointRight;
    Ref<RectTransform> jointBottom;
    float radius = 11;
    float horizontalLength = 0;
    float verticalLength = 0;
};

/// Plays its part when today's stamp lands.
class ILoginBonusRewardAnimateHandler {
public:
    virtual void OnStartRewardAnimation() = 0;

protected:
    ~ILoginBonusRewardAnimateHandler() = default;
};

/// One cell of a calendar: its number, its picture, its quantity and the stamp of a received reward.
class LoginBonusV2RewardItem : public UiComponent {
public:
    virtual void Init(const LogboRewardData& reward, const LoginBonusRewardItemSpriteSettings* spriteSettings,
                      const Ref<LoginBonusRewardThumbnailLayout>& thumbnailLayout);
    /// Where the stamp lands, in the rectangle that holds the cells.
    Vec2 GetStampLocalPosition();
    void Describe(Fields& fields) override;

protected:
    void InitThumbnail(const LogboRewardData& reward);

    Ref<Q7Image> thumbnail;
    Ref<Text> dateText;
    Ref<Text> itemCountText;
    Ref<Sprite> generalThumbnailSprite;
    Ref<Node> rewardReceivedStampObject;
    Ref<RectTransform> thumbnailTransform;

private:
    void InitThumbnailTransform(const LogboRewardData& reward);

    Ref<LoginBonusRewardThumbnailLayout> thumbnailLayoutSettings;
};

/// A cell of a calendar of login days.
class LoginBonusV2CountRewardItem final : public LoginBonusV2RewardItem {
public:
    void Init(const LogboRewardData& reward, const LoginBonusRewardItemSpriteSettings* spriteSettings,
              const Ref<LoginBonusRewardThumbnailLayout>& thumbnailLayout) override;
};

/// A cell of a calendar of dates, with a cover over it until it is opened and a mark when it was missed.
class LoginBonusV2AdventRewardItem final : public LoginBonusV2RewardItem, public ILoginBonusRewardAnimateHandler {
public:
    void Init(const LogboRewardData& reward, const LoginBonusRewardItemSpriteSettings* spriteSettings,
              const Ref<LoginBonusRewardThumbnailLayout>& thumbnailLayout) override;
    /// Today's door opens as the stamp lands.
    void OnStartRewardAnimation() override { OpenCell(); }
    void Describe(Fields& fields) override;

private:
    void SetOpened(const LogboRewardData& reward);
    void SetUnopened();
    void SetMissed();
    void SetToday(const LogboRewardData& reward);
    void OpenCell();
    void SetQuantity(const LogboRewardData& reward);

    Ref<Node> openedCellObject;
    Ref<Node> unopenedCoverObject;
    Ref<Node> missedOverlayObject;
    Ref<LoginBonusUnopenedRewardCover> rewardCover;
};

} // namespace Verant::Pomlet
