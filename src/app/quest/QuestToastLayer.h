#pragma once

#include "app/ui/toast/ToastLayer.h"

namespace Engine {
class RectTransform;
}

namespace Verant::Pomlet {

class BeginnerQuestData;
class ILayerHandler;
class QuestData;

/// The toast of a quest that has moved: its title, and a gauge that fills from the count before the move to the count
/// now, with a flourish when the target is reached. A beginner task shows its own icon.
class QuestToastLayer final : public ToastLayer {
public:
    static constexpr float FillDelaySeconds = 0.5f;
    static constexpr float FillSeconds = 0.3f;

    /// `level` and `medalType` are carried for the quest's look; the toast shows neither.
    void SetProgress(int before, int after, int total, int level, int medalType, bool isBeginner);

    void Describe(Fields& fields) override;

private:
    /// The filled width for a count: the whole frame for a target of 0 or less, never outside the frame.
    float WidthFor(int count, int total) const;

    Ref<RectTransform> gaugeFrame;
    Ref<RectTransform> gaugeImage;
    Ref<Text> gaugeText;
    Ref<Node> maxAnimator;
    Ref<Node> defaultIcon;
    Ref<Node> beginnerIcon;
};

/// Queues the toast of a quest's move, from the progress before its last move to the progress now; it holds the next
/// toast back for three seconds, and nothing shows while a screen is loading.
void AddQuestToast(ILayerHandler& layers, const QuestData& quest);
/// The same for a beginner task, which has just reached its count.
void AddQuestToast(ILayerHandler& layers, const BeginnerQuestData& quest, const std::string& taskId);

} // namespace Verant::Pomlet
