/*
 * Shows the reviews of an item or a creature as a scrolling list under a summary of name,
 * evaluation and total. Both layers hand a copy of the comments to the list layout, which owns
 * them while it is shown. Rows own no review: each asks the layout for the comment at its index
 * whenever it is updated, so a row can be reused for another index.
 */
#include "app/yamishop/YamiShopReviewLayer.h"

#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/yamishop/YamiShopDefines.h"
#include "app/yamishop/YamiShopParts.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(YamiShopReviewListLayoutItem);
REGISTER_COMPONENT(YamiShopReviewListLayout);
REGISTER_COMPONENT(YamiShopReviewLayer);
REGISTER_COMPONENT(YamiPomletReviewLayer);

void YamiShopReviewListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(picture, thumbnail, nameText, reviewEvaluation, titleText, descriptionText);
}

bool YamiShopReviewListLayoutItem::UpdateData(int index)
{
    // A row without a getter, or with an index outside the list, returns false and keeps what it
    // last showed.
    const YamiShopReviewCommentData* comment = getElement ? getElement(index) : nullptr;
    if (!comment)
        return false;
    // The picture stands in a room of its own, which keeps its place while it loads.
    if (const Ref<Node> room = picture->GetNode().Parent())
        room->SetActive(!comment->Image.empty());
    // Rows are reused, so the picture's room is switched both ways above; an empty address
    // requests no texture.
    if (!comment->Image.empty())
        picture->SetTextureAsync(comment->Image);
    thumbnail->SetTextureAsync(comment->Thumbnail);
    // The reviewers are the shop's characters, but their words come from the server as any player's would.
    nameText->SetText(OthersText(comment->Name));
    reviewEvaluation->SetText(comment->Evaluation);
    titleText->SetText(OthersText(comment->Title));
    // Line breaks are put in first, and the result is then wrapped as another person's text like
    // the name and title. The evaluation above is set as it comes.
    descriptionText->SetText(OthersText(StringExtentions::WithLineBreaks(comment->Comment)));
    return true;
}

void YamiShopReviewListLayout::Describe(Fields& fields)
{
    LayoutGroupScrollRect::Describe(fields);
    FIELDS(rowTemplate);
}

void YamiShopReviewListLayout::Setup(std::vector<YamiShopReviewCommentData> comments)
{
    // The comments must be in place before the list is bound and updated, since the rows read from
    // this member.
    source = std::move(comments);
    // The template serves only as the model for rows and must not appear as one itself.
    rowTemplate->GetNode().SetActive(false);
    List().Bind(rowTemplate, this, [this](YamiShopReviewListLayoutItem& row, int index) {
        // The getter looks into source at each call and keeps no pointer, so a later Setup may
        // replace the vector. With three comments, index 3 yields null.
        row.Setup([this](int at) -> const YamiShopReviewCommentData* {
            return at >= 0 && at < static_cast<int>(source.size()) ? &source[at] : nullptr;
        });
        row.UpdateData(index);
    });
    // The count is passed even when it is zero, so an earlier product's rows do not stay behind.
    List().ForceUpdate(static_cast<int>(source.size()));
}

void YamiShopReviewLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, backgroundImage, settings, titleText, reviewEvaluation, reviewCountText, reviewListLayout,
           topButton);
}

void YamiShopReviewLayer::Setup(const YamiShopItemData& item)
{
    YamiShopParts::Paint(*backgroundImage, settings->Get(item.Category).popupFrame);
    titleText->SetText(item.Name);
    reviewEvaluation->SetText(item.Review.Evaluation);
    reviewCountText->SetText(Localize("{0}件", item.Review.TotalReviewCount));
    // The comment list is copied into the layout, so the item need not outlive this call.
    reviewListLayout->Setup(item.Review.CommentList);
}

Task<> YamiShopReviewLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    // The scroll view is fetched at the tap, through the layout that owns it.
    topButton->SetOnClick(this, [this] { reviewListLayout->ScrollRect().ScrollToTop(); });
    co_await ScalePopupLayer::OnOpen();
}

void YamiPomletReviewLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, titleText, reviewEvaluation, reviewCountText, reviewListLayout);
}

// The creature's version has neither a category frame to paint nor a button to the top; the list
// works the same way.
void YamiPomletReviewLayer::Setup(const YamiShopPomletItemData& pomlet)
{
    titleText->SetText(pomlet.Name);
    reviewEvaluation->SetText(pomlet.Review.Evaluation);
    reviewCountText->SetText(Localize("{0}件", pomlet.Review.TotalReviewCount));
    reviewListLayout->Setup(pomlet.Review.CommentList);
}

Task<> YamiPomletReviewLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await ScalePopupLayer::OnOpen();
}

} // namespace Verant::Pomlet
