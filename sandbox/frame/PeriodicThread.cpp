#include "sandbox/frame/PeriodicThread.h"

#include <utility>

namespace Sandbox {

PeriodicThread::PeriodicThread(std::chrono::milliseconds pause, std::function<void()> round)
    : pause(pause), round(std::move(round))
{}

PeriodicThread::~PeriodicThread()
{
    Stop();
}

void PeriodicThread::Start()
{
    if (thread.joinable())
        return;
    stopping = false;
    thread = std::thread([this] { Live(); });
}

void PeriodicThread::Stop()
{
    if (!thread.joinable())
        return;
    {
        const std::scoped_lock lock(waking);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void PeriodicThread::Live()
{
    std::unique_lock lock(waking);
    while (!stopping) {
        lock.unlock();
        round();
        lock.lock();
        wake.wait_for(lock, pause, [this] { return stopping; });
    }
}

} // namespace Sandbox
