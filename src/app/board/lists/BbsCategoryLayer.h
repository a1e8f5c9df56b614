#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

#include <map>
#include <string>
#include <vector>

namespace bbs {
class CategoryListReply;
class ThreadInfo;
} // namespace bbs
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// A category's heading in the list of official threads; a tap folds or unfolds its threads.
class BbsCategoryMainItem final : public UiComponent {
public:
    void Initialize(const std::string& categoryName, Callback<void(const std::string&)> onAccordion);

    void Describe(Fields& fields) override;

private:
    Ref<Engine::Text> title;
    Ref<Q7Button> button;
};

/// One official thread in the list, with its number of comments; a tap opens it.
class BbsCategorySubItem final : public UiComponent {
public:
    void Initialize(const std::string& id, const std::string& titleText, int commentCount,
                    Callback<void(const std::string&)> onSelect);
    void UpdateCount(int commentCount);
    const std::string& ThreadId() const { return threadId; }

    void Describe(Fields& fields) override;

private:
    Ref<Engine::Text> title;
    Ref<Engine::Text> count;
    Ref<Q7Button> button;
    std::string threadId;
};

/// The list of the official threads: a heading for each category, its threads folded under it.
class BbsScrollLayout final : public UiComponent {
public:
    void Setup(const ::bbs::CategoryListReply& reply, Callback<void(const std::string&)> selectThread);
    void UpdateData(const ::bbs::ThreadInfo& thread);
    void OnAccordion(const std::string& categoryName);

    void Describe(Fields& fields) override;

private:
    Ref<BbsCategoryMainItem> mainItem;
    Ref<BbsCategorySubItem> subItem;
    Ref<Node> content;
    std::map<std::string, std::vector<Ref<BbsCategorySubItem>>> itemObjs;
};

/// The screen of the board's official threads, grouped by category.
class BbsCategoryLayer final : public AbstractSubLayer {
public:
    void Setup(const ::bbs::CategoryListReply& reply, Callback<void(const std::string&)> onSelectThread,
               Callback<> onClose);
    void UpdateData(const ::bbs::ThreadInfo& thread);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Q7Button> closeButton;
    Ref<Node> bg;
    Ref<Node> header;
    Ref<BbsScrollLayout> bbsScrollLayout;
    Callback<void(const std::string&)> OnSelectThread;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
