/*
 * Shows a long list with a small set of reused row objects. The rows and their style are held
 * here, and each row object is given two callbacks by Create: one finds its data by index, the
 * other draws it through Show. UpdateSource replaces the rows and starts the list afresh, while
 * AddRows lengthens it where it stands. Taps on a row's mark come back through Show's handler into
 * the stored rows.
 */
#include "app/myshop/history/MyShopHistoryList.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopHistoryListLayoutItem);
REGISTER_COMPONENT(MyShopHistoryListLayout);

// A row object

void MyShopHistoryListLayoutItem::Describe(Fields& fields)
{
    FIELDS(row);
}

void MyShopHistoryListLayoutItem::Initilize(GetElement element,
                                            Callback<void(MyShopHistoryRow&, const MyShopHistoryListLayoutData&)> draw)
{
    getElement = std::move(element);
    show = std::move(draw);
}

// An index with no data leaves the row object as it was last drawn, its node name included, and
// still returns true.
bool MyShopHistoryListLayoutItem::UpdateData(int index)
{
    const MyShopHistoryListLayoutData* data = getElement ? getElement(index) : nullptr;
    if (!data)
        return true;
    GetNode().SetName("row" + std::to_string(index));
    show(*row, *data);
    return true;
}

// The list

void MyShopHistoryListLayout::Describe(Fields& fields)
{
    FIELDS(rowTemplate);
}

void MyShopHistoryListLayout::OnCreate()
{
    LayoutGroupScrollRect::OnCreate();
    rowTemplate->GetNode().SetActive(false);
}

Ref<UiComponent> MyShopHistoryListLayout::Create()
{
    const Ref<MyShopHistoryListLayoutItem> made = Instantiate(rowTemplate, Ref<Node>(List().GetNode()));
    // The lookup goes by index at each call, because the address it returns lasts only until the
    // rows are replaced or AddRows makes the vector grow.
    made->Initilize(
        {this,
         [this](int index) {
             return index >= 0 && index < std::ssize(source) ? &source[static_cast<std::size_t>(index)] : nullptr;
         }},
        {this, [this](MyShopHistoryRow& row, const MyShopHistoryListLayoutData& data) { Show(row, data); }});
    return made;
}

void MyShopHistoryListLayout::Show(MyShopHistoryRow& row, const MyShopHistoryListLayoutData& data)
{
    MyShopHistoryRow::Actions actions = style.actions;
    // The mark goes into the list's own row, which a recycled row object shows again as it was left.
    const std::string mycode = data.mycode;
    // The code is captured as a copy, since `data` may refer to a row that has moved by the time
    // of the tap. Rows that share the code are all marked together.
    actions.onMark = {this, [this, mycode](const std::string&, bool marked) {
                          for (MyShopHistoryListLayoutData& each : source)
                              if (each.mycode == mycode)
                                  each.isDelete = marked;
                          if (style.actions.onMark)
                              style.actions.onMark(mycode, marked);
                      }};
    row.Show(data, style.type, style.canVisit, style.editing, std::move(actions));
}

void MyShopHistoryListLayout::UpdateSource(MyShopHistoryRows rows, Style given)
{
    // Rows and style are set before the list is built, because the row objects made for it read
    // both.
    source = std::move(rows);
    style = std::move(given);
    ScrollView& view = ScrollRect();
    const auto direction =
        view.IsHorizontal() ? Trellis::LayoutGroup::Scroll::Horizontal : Trellis::LayoutGroup::Scroll::Vertical;
    // Each list starts from its top, with every row object drawn for its kind.
    List().InitializeToClear(direction, Ref<RectTransform>(view.Rectangle()), static_cast<int>(source.size()),
                             rowTemplate->Rectangle().Size(), {this, [this] { return Create(); }});
    view.ScrollToTop();
    initialized = true;
}

// The list is told the new total, not the number added: 20 rows and a page of 10 give 30. Rows
// added before the first UpdateSource are only stored, and that call replaces them.
void MyShopHistoryListLayout::AddRows(const MyShopHistoryRows& rows)
{
    source.insert(source.end(), rows.begin(), rows.end());
    if (initialized)
        List().ForceUpdate(static_cast<int>(source.size()));
}

} // namespace Verant::Pomlet
