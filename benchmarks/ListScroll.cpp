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

/// Rows of one to four lines, each measured.
constexpr const char* VariedScreen = R"(<Canvas><Scroll><LayoutGroupList spacing="8" measureRows="true">
    <Text id="cell" fill="white"/>
</LayoutGroupList></Scroll></Canvas>)";

std::string RowText(int index, bool varied)
{
    std::string text = std::to_string(index % 100);
    for (int line = 0; varied && line < index % 4; ++line)
        text += "\nline";
    return text;
}

/// A list that is scrolled back and forth through a stretch in its middle.
class ScrollingList : public Object {
public:
    ScrollingList(const Template& screen, int rowCount, bool varied) : root(screen.Instantiate()), rows(rowCount)
    {
        const auto list = root->GetInChildren<Trellis::LayoutGroup>();
        list->Bind(root->GetInChildren<Text>(), this,
                   [varied](Text& label, int index) { label.SetText(RowText(index, varied)); });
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

/// A frame of scrolling 100,000 rows against one of scrolling 100, each timed by the processor time of this thread,
/// which lays out and binds the rows alone.
Bench::Reading LongAgainstShort(const char* screen, bool varied)
{
    MemorySource files;
    files.Add("Screen.xml", screen);
    ScrollingList longList(*files.Load<Template>("Screen"), 100'000, varied);
    ScrollingList shortList(*files.Load<Template>("Screen"), 100, varied);
    return Bench::Ratio([&] { longList.ScrollOneFrameAfter(shortList); },
                        [&] { shortList.ScrollOneFrameAfter(longList); }, {.threadTime = true});
}

} // namespace

FIGURE("list-scroll", 1.2)
{
    return LongAgainstShort(Screen, false);
}

FIGURE("list-scroll-varied", 1.2)
{
    return LongAgainstShort(VariedScreen, true);
}
