#include "support/Figure.h"

#include "engine/assets/FolderSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroup.h"

using namespace Engine;

namespace {

constexpr const char* Screen = R"(<Canvas><Scroll><LayoutGroupList spacing="8">
    <Text id="cell" height="92" fill="white"/>
</LayoutGroupList></Scroll></Canvas>)";

/// A list that is scrolled back and forth through a stretch in its middle.
class ScrollingList : public Object {
public:
    ScrollingList(const Template& screen, int rowCount) : root(screen.Instantiate()), rows(rowCount)
    {
        const auto list = root->GetInChildren<Trellis::LayoutGroup>();
        list->Bind(root->GetInChildren<Text>(), this,
                   [](Text& label, int index) { label.SetText(std::to_string(index % 100)); });
        list->ForceUpdate(rows);
    }

    void ScrollOneFrameAfter(ScrollingList& other)
    {
        other.root->SetActive(false);
        root->SetActive(true);
        const int stretch = std::abs(++frame % 200 - 100);
        root->GetInChildren<ScrollView>()->SetOffset({0, static_cast<float>(rows * 40 + stretch * 40)});
        FrameLoop::Step(1.0 / 60);
    }

private:
    Ref<Node> root;
    int rows;
    int frame = 0;
};

} // namespace

FIGURE("list-scroll", 1.2)
{
    MemorySource files;
    files.Add("Screen.xml", Screen);
    ScrollingList longList(*files.Load<Template>("Screen"), 100'000);
    ScrollingList shortList(*files.Load<Template>("Screen"), 100);
    return Bench::Ratio([&] { longList.ScrollOneFrameAfter(shortList); },
                        [&] { shortList.ScrollOneFrameAfter(longList); });
}
