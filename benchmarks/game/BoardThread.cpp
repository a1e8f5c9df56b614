#include "app/board/BbsPageLayer.h"
#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/layer/LayerHandler.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "bbs/bbs.pb.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Shared.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "support/Figure.h"

#include <algorithm>
#include <string>

using namespace Verant::Pomlet;

namespace {

constexpr int LongThread = 1'000;
constexpr int ShortThread = 10;
/// The comments that the page asks for when a thread opens.
constexpr int FirstPage = 50;
constexpr double FrameSeconds = 1.0 / 60;
/// How far a drag moves the list in a frame: a brisk one, a screen in about a third of a second.
constexpr float ScrollStep = 60;

void Await(const Task<>& task)
{
    while (!task.IsDone())
        FrameLoop::Step(FrameSeconds);
    task.GetResult();
}

/// Comments of one to five lines, some with a line of emoji, as players write them.
std::string Words(int number)
{
    std::string words = "Comment " + std::to_string(number) + ": could someone water my tree today?";
    for (int line = 0; line < number % 5; ++line)
        words += "\nand one more line of thanks 🌸";
    return words;
}

/// The newest page of a thread of `comments` comments, as the server sends it when the thread opens: oldest first
/// within the page, the offset of the next older page, or -1 when there is none.
Ref<::bbs::ThreadReply> NewestPage(int comments)
{
    auto page = MakeShared<::bbs::ThreadReply>();
    auto& thread = *page->mutable_thread_info();
    thread.set_thread_id("bench-thread");
    thread.set_title("Water my tree!");
    thread.set_comment_num(comments);
    const int shown = std::min(comments, FirstPage);
    for (int number = comments - shown; number < comments; ++number) {
        auto& comment = *page->add_comment_infos();
        comment.set_comment_id("comment-" + std::to_string(number));
        comment.set_message(Words(number));
        comment.set_create_time(1'780'000'000'000 + number * 60'000LL);
        comment.set_reaction_num(number % 7);
        comment.set_children_num(number % 3);
        auto& writer = *comment.mutable_user_info();
        writer.set_mycode("WRTR" + std::to_string(1000 + number % 40));
        writer.mutable_hom()->set_name("Writer " + std::to_string(number % 40));
    }
    page->set_next_offset(comments > shown ? shown : -1);
    return page;
}

/// The thread page of one thread on the screens' canvases: opened, laid out at its newest comment and scrolled up to
/// the oldest one it holds; then closed. Opened again, it finds its rows' sizes kept from the last time, as a player
/// who comes back to a thread does.
class OpenedThread final : public Object {
public:
    explicit OpenedThread(int comments) : root(Node::Create("ApplicationRoot")), page(NewestPage(comments))
    {
        layers = Make<LayerHandler>(LayerHandler::Param{
            .parent = root,
            .getToastIcon = [](ToastType) { return Resources::Load<Sprite>("emoji:🎁"); },
            .getToastColor = [](ToastType) { return Color::White(); },
        });
    }

    ~OpenedThread() override { root->Destroy(); }

    void OpenAndScroll() { Await(OpenAndScrollAsync()); }
    void Close() { Await(layers->ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::BbsPageLayer})); }

private:
    Task<> OpenAndScrollAsync()
    {
        const auto screen = co_await layers->AddLayerAsync<BbsPageLayer>(LayerType::Middle, SubLayerType::BbsPageLayer);
        co_await screen->Setup({.threadReply = page});
        // Up to the oldest comment loaded, a step a frame as a player's drag goes, each frame drawing the rows that
        // come into sight, and two frames at the top.
        const Ref<Q7ScrollRect> view = screen->GetNode().GetInChildren<Q7ScrollRect>();
        while (view->Offset().y > 0) {
            view->SetOffset({view->Offset().x, std::max(view->Offset().y - ScrollStep, 0.0F)});
            co_await DelayFrames(1);
        }
        co_await DelayFrames(2);
    }

    Ref<Node> root;
    Ref<::bbs::ThreadReply> page;
    Ref<LayerHandler> layers;
};

} // namespace

// Opening a thread of a thousand comments and scrolling up through what it loads, against one of ten: the page asks
// for the newest fifty, makes rows only for those in sight, measures only the rows it has not seen before, and a long
// thread costs no more than its first page.
FIGURE("board-thread", 2)
{
    TimeUtility::UpdateServerTime(DateTime(2026, 5, 16, 3).UnixMilliseconds());
    LocalizeManager::Instance().Initialize();
    const auto many = Make<OpenedThread>(LongThread);
    const auto few = Make<OpenedThread>(ShortThread);
    return Bench::Ratio(
        [&] {
            many->OpenAndScroll();
            many->Close();
        },
        [&] {
            few->OpenAndScroll();
            few->Close();
        },
        {.threadTime = true});
}
