/*
 * Fills a popup with one cell for each individual in a reply, beneath the texts of their species.
 * `Setup` clones the template cell, and each clone passes its own record to the selection callback
 * when tapped. `OnOpen` hides the template and wires the close button.
 */
#include "app/storage/IndividualListLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/storage/StorageDefine.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/storage.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(IndividualCell);
REGISTER_COMPONENT(IndividualListLayer);

std::string BirthLabel(std::int64_t birthTime)
{
    return TimeUtility::ToPomletBirthdayAndAgeString(birthTime);
}

void ColorSizeLabels(const std::vector<Ref<Text>>& labels, int size)
{
    // Labels count from 0 but sizes from 1: size 3 turns label 2 brown, and a size that matches no
    // label leaves them all pale gold.
    for (std::size_t index = 0; index < labels.size(); ++index)
        labels[index]->SetColor(static_cast<int>(index) + 1 == size ? StorageDefine::Define::STORAGE_BROWN
                                                                    : StorageDefine::Define::STORAGE_PALE_GOLD);
}

void IndividualCell::Describe(Fields& fields)
{
    FIELDS(selectButton, thumbnail, birthdayText, animator);
}

void IndividualCell::Setup(const ::master::ClientPomletMaster& species, ::pomlet::ReceivablePomletInfo given,
                           Callback<void(::pomlet::ReceivablePomletInfo)> select)
{
    // The header only declares the message type, which a shared pointer can hold and release
    // without its definition.
    info = std::make_shared<::pomlet::ReceivablePomletInfo>(std::move(given));
    onSelect = std::move(select);
    birthdayText->SetText(BirthLabel(info->birth_time()));
    thumbnail->SetPomletThumbnailAsync(species.pomlet_id(), false, IconSize::S);
    // The click handler reads `info` and `onSelect` when tapped, not when wired, so a cell that is
    // set up again needs no second one.
    if (wired)
        return;
    wired = true;
    selectButton->OnClick(this, [this] {
        if (info && onSelect)
            onSelect(*info);
    });
}

void IndividualCell::PlayAnimation(int delayMilliseconds)
{
    // Until its entrance the cell holds the entrance's first frame, so that it shows first as it pops in rather than
    // standing whole for the delay and then vanishing to pop in.
    animator->Play("IndividualListIn");
    animator->SetSpeed(0);
    // Dividing by 1000.0 keeps the fraction: 250 becomes 0.25 seconds, where integer division
    // would give 0.
    entrance = Streams::Timer(delayMilliseconds / 1000.0).Subscribe(this, [this] {
        animator->SetSpeed(1);
        animator->Play("IndividualListIn");
    });
}

void IndividualListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, content, individualCell, nameText, scientificNameText, descriptionText, sizeLabels);
}

void IndividualListLayer::Setup(Ref<const ::master::ClientPomletMaster> species,
                                Ref<const ::pomlet::GetReceivablePomletListResultData> reply,
                                Callback<void(::pomlet::ReceivablePomletInfo)> onSelect, bool isTutorial)
{
    nameText->SetText(species->name());
    scientificNameText->SetText(species->scientific_name());
    descriptionText->SetText(species->description());
    for (const ::pomlet::ReceivablePomletInfo& individual : reply->list()) {
        const Ref<Node> copy = Instantiate(&individualCell->GetNode(), content);
        copy->SetActive(true);
        const auto cell = copy->Get<IndividualCell>();
        // The callback is copied rather than moved, because the next turn of the loop needs it
        // again.
        cell->Setup(*species, individual, onSelect);
        // The delay is the same for each cell, so they enter together rather than in turn.
        if (isTutorial)
            cell->PlayAnimation(250);
    }
    ColorSizeLabels(sizeLabels, species->size());
}

Task<> IndividualListLayer::OnOpen()
{
    // Hidden before the opening is awaited, so that the template does not stand among the real
    // cells meanwhile.
    individualCell->GetNode().SetActive(false);
    co_await AbstractSubLayer::OnOpen();
    closeButton->OnClick(this, [this] { Close(); });
}

} // namespace Verant::Pomlet
