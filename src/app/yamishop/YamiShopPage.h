#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/yamishop/YamiShopData.h"
#include "app/yamishop/YamiShopParts.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The recycling list of one of the hidden shop's pages: a `Row` for each entry of `Data`, which reports its taps
/// by `Callbacks`.
template<typename Row, typename Data, typename Callbacks>
class YamiShopRows : public Trellis::LayoutGroupScrollRect {
public:
    using Entry = Data;

    void Describe(Fields& fields) override
    {
        LayoutGroupScrollRect::Describe(fields);
        FIELDS(rowTemplate);
    }

    void Setup(std::vector<Ref<Data>> rows, Callbacks rowCallbacks)
    {
        source = std::move(rows);
        callbacks = std::move(rowCallbacks);
        rowTemplate->GetNode().SetActive(false);
        List().Bind(rowTemplate, this, [this](Row& row, int index) {
            row.Setup(
                [this](int at) { return at >= 0 && at < static_cast<int>(source.size()) ? source[at] : Ref<Data>(); },
                callbacks);
            row.UpdateData(index);
        });
        Refresh();
    }

    void UpdateSource(std::vector<Ref<Data>> rows)
    {
        source = std::move(rows);
        Refresh();
    }

    void Refresh() { List().ForceUpdate(static_cast<int>(source.size())); }
    const std::vector<Ref<Data>>& Source() const { return source; }

private:
    Ref<Row> rowTemplate;
    std::vector<Ref<Data>> source;
    Callbacks callbacks;
};

/// What the hidden shop's two pages share: the news, the list of `List` or the empty shop's text in its place, the
/// help, and the way to the other page that the empty shop and the end of the list show. Each page reports its taps;
/// how it closes is its own.
template<typename List>
class YamiShopPage : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override
    {
        AbstractSubLayer::Describe(fields);
        FIELDS(closeButton, newsItemList, newsContentsObject, newsMissingButton, itemListLayout, itemListObject,
               notFoundObject, notFoundText, backgroundTransform, helpButton);
    }

    void UpdateItemList(std::vector<Ref<typename List::Entry>> entries)
    {
        itemListLayout->UpdateSource(std::move(entries));
    }

    void ScrollToTop() { itemListLayout->ScrollRect().ScrollToTop(); }

protected:
    /// The way to the other page.
    virtual Node& OtherShop() const = 0;

    /// Wires the help and the missing news; the page wires its own buttons before.
    Task<> OnOpen() override
    {
        helpButton->SetOnClick(this, [this] {
            if (onHelpButtonTapped)
                onHelpButtonTapped();
        });
        newsMissingButton->SetOnClick(this, [this] {
            if (onMissingButtonTapped)
                onMissingButtonTapped();
        });
        co_await AbstractSubLayer::OnOpen();
    }

    /// Shows the news and the list.
    void ShowOpenShop(const std::vector<YamiShopNewsData>& news, const Callback<void(std::string)>& onNewsTapped)
    {
        YamiShopParts::ShowOpenShop(Page());
        YamiShopParts::FillNews(newsItemList, news, onNewsTapped);
    }

    /// Shows the empty shop with the server's text, or the template's when the server sends none.
    void ShowEmptyShop(const std::string& notFound) { YamiShopParts::ShowEmptyShop(Page(), notFound); }

    Ref<Q7Button> closeButton;
    Ref<List> itemListLayout;
    Ref<Node> backgroundTransform;

    Callback<> onMissingButtonTapped;
    Callback<> onHelpButtonTapped;
    Callback<> onClose;

private:
    YamiShopParts::ShopPage Page() const
    {
        return {*newsContentsObject, *itemListObject, newsMissingButton->GetNode(),
                *notFoundObject,     *notFoundText,   OtherShop()};
    }

    std::vector<Ref<YamiShopNewsListItem>> newsItemList;
    Ref<Node> newsContentsObject;
    Ref<Q7Button> newsMissingButton;
    Ref<Node> itemListObject;
    Ref<Node> notFoundObject;
    Ref<Engine::Text> notFoundText;
    Ref<Q7Button> helpButton;
};

} // namespace Verant::Pomlet
