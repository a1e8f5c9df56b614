#pragma once

#include "app/myshop/history/MyShopHistoryHandler.h"
#include "app/myshop/history/MyShopHistoryLayer.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <vector>

namespace Verant::Pomlet {

class PomletScrollRefresh;

/// A row object of the history's lists, which shows the row it is bound to.
class MyShopHistoryListLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetElement = Callback<MyShopHistoryListLayoutData*(int)>;

    void Initilize(GetElement getElement, Callback<void(MyShopHistoryRow&, const MyShopHistoryListLayoutData&)> show);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    Ref<MyShopHistoryRow> row;
    GetElement getElement;
    Callback<void(MyShopHistoryRow&, const MyShopHistoryListLayoutData&)> show;
};

/// One of the history's lists, recycled as it scrolls: the sales, the purchases, the favourite shops, the shops
/// visited, or the favourites being marked for removal. Only the rows in view exist; a mark is kept in the row's data,
/// so it survives a row scrolled out of view and back.
class MyShopHistoryListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    using DataType = MyShopHistoryHandler::DataType;
    struct Style {
        DataType type = DataType::Sell;
        bool canVisit = false;
        bool editing = false;
        MyShopHistoryRow::Actions actions;
    };

    /// Shows new rows from the top, drawn in `style`.
    void UpdateSource(MyShopHistoryRows rows, Style style);
    /// Adds a further page's rows where the list is.
    void AddRows(const MyShopHistoryRows& rows);
    const MyShopHistoryRows& Rows() const { return source; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<UiComponent> Create();
    void Show(MyShopHistoryRow& row, const MyShopHistoryListLayoutData& data);

    Ref<MyShopHistoryListLayoutItem> rowTemplate;
    MyShopHistoryRows source;
    Style style;
    bool initialized = false;
};

} // namespace Verant::Pomlet
