#pragma once

#include "app/quest/QuestListLayer.h"

namespace Verant::Pomlet {

class Q7RawImage;

/// The limited-time missions above the mission list: a banner, a badge while a reward waits, a warning that blinks
/// while the period has less than two days to run, and an accordion of the group's rows. Whether it is open survives
/// the refreshes of one screen.
class QuestLimitedTimeContainer : public UiComponent {
public:
    static constexpr float AccordionSeconds = 0.3f;
    static constexpr std::int64_t WarningMilliseconds = 2LL * 24 * 60 * 60 * 1000;

    /// `onClose` hears the rows' height whenever the open group closes.
    void Setup(const Ref<LimitedTimeQuestData>& limited, const QuestRowActions& actions, Callback<void(float)> onClose);
    void Open(bool instant);
    void Close(bool instant);
    bool IsOpened() const { return opened; }

    void Describe(Fields& fields) override;

private:
    /// The height the rows need.
    float ContentsHeight() const;

    Ref<Q7Button> accordionButton;
    Ref<RectTransform> contents;
    Ref<RectTransform> holder;
    Ref<QuestListLayoutItem> rowTemplate;
    Ref<Q7RawImage> bannerImage;
    Ref<Node> endOfPeriodAlert;
    Ref<Node> badge;
    Ref<RectTransform> arrowTransform;
    Callback<void(float)> onClose;
    bool opened = false;
    std::size_t rowCount = 0;
    std::string bannerUrl;
};

} // namespace Verant::Pomlet
