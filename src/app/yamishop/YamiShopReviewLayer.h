#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/yamishop/YamiShopData.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;
class YamiShopCategorySettings;

/// One review: the reviewer's face and name, its evaluation, title and words, and a picture when it has one.
class YamiShopReviewListLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetElement = std::function<const YamiShopReviewCommentData*(int)>;

    void Describe(Fields& fields) override;
    void Setup(GetElement element) { getElement = std::move(element); }
    bool UpdateData(int index) override;

private:
    Ref<Q7RawImage> picture;
    Ref<Q7RawImage> thumbnail;
    Ref<Engine::Text> nameText;
    Ref<Engine::Text> reviewEvaluation;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> descriptionText;
    GetElement getElement;
};

/// The recycling list of a product's reviews.
class YamiShopReviewListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Describe(Fields& fields) override;
    void Setup(std::vector<YamiShopReviewCommentData> comments);

private:
    Ref<YamiShopReviewListLayoutItem> rowTemplate;
    std::vector<YamiShopReviewCommentData> source;
};

/// The reviews of an item, in the frame of its category.
class YamiShopReviewLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const YamiShopItemData& item);

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Graphic> backgroundImage;
    Ref<YamiShopCategorySettings> settings;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> reviewEvaluation;
    Ref<Engine::Text> reviewCountText;
    Ref<YamiShopReviewListLayout> reviewListLayout;
    Ref<Q7Button> topButton;
};

/// The reviews of a creature.
class YamiPomletReviewLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const YamiShopPomletItemData& pomlet);

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> reviewEvaluation;
    Ref<Engine::Text> reviewCountText;
    Ref<YamiShopReviewListLayout> reviewListLayout;
};

} // namespace Verant::Pomlet
