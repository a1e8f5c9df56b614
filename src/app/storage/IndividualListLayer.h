#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "engine/core/DateTime.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace Engine {
class Animator;
class Text;
} // namespace Engine

namespace master {
class ClientPomletMaster;
}

namespace pomlet {
class GetReceivablePomletListResultData;
class ReceivablePomletInfo;
} // namespace pomlet

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// "yyyy.MM.dd生(N歳)" of a creature waiting to be received, by the device's clock zone and the server's clock.
std::string BirthLabel(std::int64_t birthTime);

/// One individual waiting to be received, with its birthday and age.
class IndividualCell final : public UiComponent {
public:
    void Setup(const ::master::ClientPomletMaster& species, ::pomlet::ReceivablePomletInfo info,
               Callback<void(::pomlet::ReceivablePomletInfo)> onSelect);
    /// Plays its entrance after a delay, tied to the cell's life.
    void PlayAnimation(int delayMilliseconds);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> selectButton;
    Ref<Q7Image> thumbnail;
    Ref<Text> birthdayText;
    Ref<Animator> animator;

    std::shared_ptr<::pomlet::ReceivablePomletInfo> info;
    Callback<void(::pomlet::ReceivablePomletInfo)> onSelect;
    ScopedSubscription entrance;
    bool wired = false;
};

/// The individuals of one species that wait to be received, under the species' names, description and size.
class IndividualListLayer final : public ScalePopupLayer {
public:
    void Setup(Ref<const ::master::ClientPomletMaster> species,
               Ref<const ::pomlet::GetReceivablePomletListResultData> reply,
               Callback<void(::pomlet::ReceivablePomletInfo)> onSelect, bool isTutorial);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Node> content;
    Ref<IndividualCell> individualCell;
    Ref<Text> nameText;
    Ref<Text> scientificNameText;
    Ref<Text> descriptionText;
    std::vector<Ref<Text>> sizeLabels;
};

/// Paints the size labels: the species' own size brown, the others pale gold. Label 0 is the smallest size.
void ColorSizeLabels(const std::vector<Ref<Text>>& labels, int size);

} // namespace Verant::Pomlet
