#include "sandbox/frame/StoreHold.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace Sandbox {

namespace {

using FileId = std::pair<dev_t, ino_t>;

/// The stores that this process holds. A second hold on one of them is refused before the file is opened, since
/// closing any descriptor of a file lets go of every record lock that the process has on it, SQLite's among them.
struct HeldFiles {
    std::mutex mutex;
    std::set<FileId> files;
};

HeldFiles& Held()
{
    static HeldFiles held;
    return held;
}

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& what)
{
    throw std::runtime_error("The store " + file.string() + " " + what);
}

std::string Reason(int error)
{
    return std::strerror(error);
}

/// The store opened for writing, or, where there is none, made empty with the mode that the sandbox gives its stores.
int OpenOrMake(const std::filesystem::path& file)
{
    // Twice, for a file that another program makes or removes in between.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const int found = ::open(file.c_str(), O_RDWR | O_CLOEXEC); found >= 0)
            return found;
        if (errno != ENOENT)
            Refuse(file, "cannot be written: " + Reason(errno) + ".");
        if (const int made = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
            made >= 0) {
            // Whatever the umask left of it.
            ::fchmod(made, S_IRUSR | S_IWUSR);
            return made;
        }
        if (errno != EEXIST)
            Refuse(file, "cannot be made: " + Reason(errno) + ".");
    }
    Refuse(file, "came and went while it was being opened.");
}

FileId IdOf(int descriptor)
{
    struct stat status{};
    ::fstat(descriptor, &status);
    return {status.st_dev, status.st_ino};
}

/// The process that holds the file's lock, as the kernel lists it, or 0 when none can be told.
pid_t Holder(const FileId& id)
{
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF", where a waiter's line has "->" after its number.
    const std::string file = fmt::format("{:02x}:{:02x}:{}", major(id.first), minor(id.first), id.second);
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, holder, where;
        if (fields >> number >> kind >> advisory >> access >> holder >> where && kind == "FLOCK" && where == file)
            return static_cast<pid_t>(std::atol(holder.c_str()));
    }
    return 0;
}

} // namespace

StoreHold::StoreHold(const std::filesystem::path& file)
{
    HeldFiles& held = Held();
    const std::scoped_lock lock(held.mutex);
    if (struct stat status{}; ::stat(file.c_str(), &status) == 0 && held.files.contains({status.st_dev, status.st_ino}))
        Refuse(file, "is in use by another sandbox of this process (" + std::to_string(::getpid()) + ").");

    descriptor = OpenOrMake(file);
    const FileId id = IdOf(descriptor);
    // A lock on the open file, not on the process: it ends when the file is closed or the process ends, however.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        descriptor = -1;
        if (error != EWOULDBLOCK)
            Refuse(file, "cannot be held: " + Reason(error) + ".");
        const pid_t holder = Holder(id);
        Refuse(file, holder ? "is in use by another sandbox (process " + std::to_string(holder) + ")."
                            : std::string("is in use by another sandbox."));
    }
    held.files.insert(id);
}

StoreHold::~StoreHold()
{
    if (descriptor < 0)
        return;
    HeldFiles& held = Held();
    const std::scoped_lock lock(held.mutex);
    held.files.erase(IdOf(descriptor));
    ::close(descriptor);
}

StoreHold::StoreHold(StoreHold&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}

} // namespace Sandbox
