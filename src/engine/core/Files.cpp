/*
 * Finds the application's folders and reads, replaces and removes files through POSIX calls and
 * std::filesystem. Write puts the whole content into a draft beside the target and renames it into
 * place, so a reader meets either the old file or the new one. Failing system calls in Read, Write
 * and SetAside end in Fail, which throws an Error, while the queries answer with false or nothing.
 * The application name and the root are unlocked state that FolderPath reads on each call.
 */
#include "engine/core/Files.h"

#include "engine/core/Error.h"
#include "engine/core/ScopeGuard.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <ranges>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine::Files {
namespace {
constexpr mode_t OwnerOnly = 0600;
constexpr mode_t WorldReadable = 0644;

// One folder's places in order of preference: below the root override, in the environment
// variable, below HOME.
struct FolderRule {
    const char* belowRoot;
    const char* variable;
    const char* belowHome;
};

// In the order of the Folder enumeration.
constexpr FolderRule FolderRules[] = {
    {"data", "XDG_DATA_HOME", ".local/share"},
    {"cache", "XDG_CACHE_HOME", ".cache"},
    {"config", "XDG_CONFIG_HOME", ".config"},
    {"pictures", "XDG_PICTURES_DIR", "Pictures"},
};

std::string applicationName = "pomlet-island";
Path rootOverride;

/// The XDG rules say that a relative path in a variable is to be ignored.
std::optional<Path> AbsolutePathIn(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/')
        return std::nullopt;
    return Path(value);
}

// The default argument is evaluated at the call, so errno is taken before the formatting here can
// change it.
[[noreturn]] void Fail(std::string_view action, const Path& path, int code = errno)
{
    throw Error("Cannot {0} {1}: {2}", action, path.string(), std::generic_category().message(code));
}

void WriteAll(int file, std::string_view bytes, const Path& path)
{
    // One call may take only part: if 4 of 10 bytes are written, the view shrinks to the other 6.
    // An interrupted call leaves it unchanged and is repeated.
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            Fail("write", path);
    }
}

/// Makes a rename durable. Not every file system can, and the file is in place either way.
void SyncFolder(const Path& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}
} // namespace

void SetApplicationName(std::string name)
{
    applicationName = std::move(name);
}

void SetRoot(Path root)
{
    // Made absolute at once, so a later change of working directory does not move the folders. An
    // empty path stays empty, which FolderPath reads as no override.
    rootOverride = root.empty() ? std::move(root) : std::filesystem::absolute(root);
}

Path FolderPath(Folder folder)
{
    const FolderRule& rule = FolderRules[static_cast<std::size_t>(folder)];
    if (!rootOverride.empty())
        return rootOverride / rule.belowRoot;
    // With XDG_CACHE_HOME=/tmp/c and the name "game", the cache is /tmp/c/game; with only
    // HOME=/home/u it is /home/u/.cache/game. The root override above adds no application name.
    if (const auto configured = AbsolutePathIn(rule.variable))
        return *configured / applicationName;
    if (const auto home = AbsolutePathIn("HOME"))
        return *home / rule.belowHome / applicationName;
    throw Error("Cannot place the {0} folder: neither {1} nor HOME is set", rule.belowRoot, rule.variable);
}

std::string Read(const Path& path, std::size_t limit)
{
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        Fail("read", path);
    const ScopeGuard closeFile([file] { close(file); });

    struct stat facts = {};
    if (fstat(file, &facts) != 0)
        Fail("read", path);
    // A folder can be opened for reading too, so it is turned away here, like pipes and devices.
    if (!S_ISREG(facts.st_mode))
        throw Error("Cannot read {0}: it is not a file", path.string());
    // No call has failed here, so the code is given instead of errno. A file of exactly `limit`
    // bytes passes.
    if (static_cast<std::size_t>(facts.st_size) > limit)
        Fail("read", path, EFBIG);

    std::string bytes(static_cast<std::size_t>(facts.st_size), '\0');
    std::size_t filled = 0;
    // A read may return less than asked. A count of 0 means the file shrank after its size was
    // taken, and the resize below cuts off the unfilled rest.
    while (filled < bytes.size()) {
        const ssize_t count = read(file, bytes.data() + filled, bytes.size() - filled);
        if (count == 0)
            break;
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            Fail("read", path);
    }
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> TryRead(const Path& path, std::size_t limit)
{
    // Answers the common case without an exception; a file that vanishes after this check ends in
    // the catch.
    if (!Exists(path))
        return std::nullopt;
    try {
        return Read(path, limit);
    } catch (const Error&) {
        return std::nullopt;
    }
}

void Write(const Path& path, std::string_view bytes, WriteMode mode)
{
    // Made absolute so that a bare name such as "a.txt" has a parent too. The draft goes there
    // because rename cannot cross file systems.
    const Path folder = std::filesystem::absolute(path).parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        Fail("create", folder, error.value());

    // The draft starts as mode 0600, so a secret is never readable by others, not even for a moment.
    std::string draft = (folder / ".draft-XXXXXX").string();
    // Replaces the X characters in `draft` itself, which from here on holds the real name.
    const int file = mkostemp(draft.data(), O_CLOEXEC);
    if (file < 0)
        Fail("write", path);
    const ScopeGuard closeFile([file] { close(file); });
    ScopeGuard dropDraft([&draft] { unlink(draft.c_str()); });

    const bool durable = mode != WriteMode::Cache;
    WriteAll(file, bytes, path);
    // The flush comes before the rename, so that after a power cut the name does not lead to
    // content that never reached the disk.
    if (fchmod(file, mode == WriteMode::Secret ? OwnerOnly : WorldReadable) != 0 || (durable && fsync(file) != 0))
        Fail("write", path);
    if (rename(draft.c_str(), path.c_str()) != 0)
        Fail("replace", path);
    // The draft's name is gone after the rename, so there is nothing left to unlink.
    dropDraft.Dismiss();
    if (durable)
        SyncFolder(folder);
}

bool Exists(const Path& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

bool Remove(const Path& path)
{
    std::error_code error;
    // A missing path is no error for remove_all, so the result is true for it as well.
    std::filesystem::remove_all(path, error);
    return !error;
}

Path SetAside(const Path& path)
{
    const std::string stem = path.string() + ".damaged";
    Path target = stem;
    // With "x.damaged" and "x.damaged-2" taken, this stops at "x.damaged-3". The search matters
    // because rename would replace an existing file.
    for (int number = 2; Exists(target); ++number)
        target = stem + "-" + std::to_string(number);
    if (rename(path.c_str(), target.c_str()) != 0)
        Fail("set aside", path);
    return target;
}

std::optional<std::int64_t> AccessTime(const Path& path)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return std::int64_t{status.st_atim.tv_sec} * 1000 + status.st_atim.tv_nsec / 1'000'000;
}

bool TouchAccessTime(const Path& path)
{
    // Leaves the time of the last change as it is.
    const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool IsSafeRelativePath(std::string_view path)
{
    // Taken as unsigned, since bytes of 0x80 and above, as in UTF-8 text, could otherwise be
    // negative and count as control characters.
    const auto isForbidden = [](unsigned char character) { return character < ' ' || character == '\\'; };
    if (path.empty() || std::ranges::any_of(path, isForbidden))
        return false;
    // Splitting "/a", "a/" or "a//b" yields an empty segment, so this one test also refuses
    // absolute paths and trailing slashes.
    return std::ranges::none_of(std::views::split(path, '/'), [](const auto& range) {
        const std::string_view segment(range.begin(), range.end());
        return segment.empty() || segment == "." || segment == "..";
    });
}

Path JoinSafely(const Path& folder, std::string_view relative)
{
    if (!IsSafeRelativePath(relative))
        throw Error("\"{0}\" is not a safe relative path", relative);
    return folder / relative;
}
} // namespace Engine::Files
