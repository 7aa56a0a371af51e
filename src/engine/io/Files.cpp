/*
 * Reads, replaces, lists and deletes files through POSIX calls and std::filesystem, handing
 * failures back as text. A write goes to a temporary file named for the process, then through
 * fsync, rename, a flush of the folder and a sweep of what dead processes left behind. One State
 * holds the private folder together with the limits set by the Testing functions, which
 * AtomicWrite uses up as it writes.
 */
#include "engine/io/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/Log.h"

namespace vt::Files {
namespace {

namespace fs = std::filesystem;

struct State {
    std::string dataDir;
    bool dataDirReady = false;
    long crashAfter = -1;
    int crashSkips = 0; // whole writes to let through before the cut one
    long diskRoom = -1; // bytes the disk still takes across writes; -1: no limit
};

State& S()
{
    static State s;
    return s;
}

std::string DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/vantor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vantor";
    return "vantor-data";
}

// Reads errno, so it must run before close, unlink or another call that can change it; the error
// paths below build their result first for that reason.
std::string ErrnoText(const char* what, const std::string& path)
{
    return fmt::format("{} {}: {}", what, path, std::strerror(errno));
}

// Writes all of `bytes` to an open descriptor, retrying short writes and interruptions.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is recorded in the folder's own data, so without this flush a power loss could bring
// the old file back. Failure is ignored, since the new file is already in place.
void SyncFolder(const std::string& dir)
{
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

const std::string& DataDir()
{
    auto& s = S();
    if (s.dataDir.empty())
        s.dataDir = DefaultDataDir();
    if (!s.dataDirReady) {
        s.dataDirReady = true;
        if (auto r = CreateDirectories(s.dataDir); !r)
            Log::Error("private folder: {}", r.error);
    }
    return s.dataDir;
}

void SetDataDir(const std::string& dir)
{
    S().dataDir = dir;
    // Makes the next DataDir call create the new folder; an empty `dir` brings the default back.
    S().dataDirReady = false;
}

std::string InData(std::string_view name)
{
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    return DataDir() + "/" + std::string(name);
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = errno == ENOENT ? "no such file: " + path : ErrnoText("cannot open", path);
        return std::nullopt;
    }
    std::string out;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = ErrnoText("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

/// Removes the temporary files that copies of the game killed in the middle of a write left
/// beside `path`. Those of a copy still running are its own business and stay.
void SweepLeftovers(const fs::path& path)
{
    const std::string prefix = path.filename().string() + ".new-";
    std::error_code ec;
    fs::directory_iterator it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For a target save.dat the prefix is `save.dat.new-`, and `save.dat.new-1234` leaves the
        // digits 1234. A name that is just the prefix has no process id and is passed over.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        // Nine digits fit in 32 bits, so stol cannot throw and the cast to pid_t loses nothing.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid == ::getpid() || pid <= 0)
            continue;
        // Signal 0 delivers nothing and only tests for the process. ESRCH alone proves it gone;
        // EPERM means it lives under another user, so its file stays.
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}

FileResult AtomicWrite(const std::string& path, std::string_view bytes, FileAccess access)
{
    fs::path target(path);
    std::string dir = target.parent_path().string();
    if (!dir.empty())
        if (auto r = CreateDirectories(dir); !r)
            return r;
    // The temporary file lies in the target's folder, so the rename never crosses file systems,
    // and is named for this process, so two copies of the game sharing the folder never write
    // into each other's.
    std::string temp = path + ".new-" + std::to_string(::getpid());
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    ::unlink(temp.c_str()); // a stale leftover would keep its own permissions
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return {ErrnoText("cannot create", temp)};

    long crashAfter = -1;
    // The skip count falls only while a cut is planned. After CrashNextWriteAfter(10, 1) the first
    // write sees 1 and goes through, the second sees 0 and is cut after 10 bytes. The plan is
    // cleared here even if the content has 10 bytes or fewer, and then that write completes whole.
    if (S().crashAfter >= 0 && S().crashSkips-- <= 0) {
        crashAfter = S().crashAfter;
        S().crashAfter = -1;
    }
    if (crashAfter >= 0 && static_cast<size_t>(crashAfter) < bytes.size()) {
        WriteAll(fd, bytes.data(), static_cast<size_t>(crashAfter));
        ::close(fd);
        return {"write of " + path + " was cut short"};
    }

    if (long room = S().diskRoom; room >= 0) {
        // With room for 100 bytes and 150 to write, 100 are written, the room drops to 0 and the
        // write fails. Removing the temporary file gives no room back.
        size_t fits = std::min(bytes.size(), static_cast<size_t>(room));
        WriteAll(fd, bytes.data(), fits);
        S().diskRoom = room - static_cast<long>(fits);
        if (fits < bytes.size()) {
            ::close(fd);
            ::unlink(temp.c_str());
            // Set after close and unlink, which could overwrite it, so that the message reads like
            // that of a full disk.
            errno = ENOSPC;
            return {ErrnoText("cannot write", temp)};
        }
    } else if (!WriteAll(fd, bytes.data(), bytes.size())) {
        FileResult r{ErrnoText("cannot write", temp)};
        ::close(fd);
        ::unlink(temp.c_str());
        return r;
    }
    // The content must be on disk before the rename, or a power loss could leave the target's name
    // on a file with missing data.
    if (::fsync(fd) != 0) {
        FileResult r{ErrnoText("cannot flush", temp)};
        ::close(fd);
        ::unlink(temp.c_str());
        return r;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        FileResult r{ErrnoText("cannot replace", path)};
        ::unlink(temp.c_str());
        return r;
    }
    SyncFolder(dir);
    SweepLeftovers(target);
    return {};
}

bool Exists(const std::string& path)
{
    struct stat st;
    // Folders count too, and a path that cannot be examined reads as absent.
    return ::stat(path.c_str(), &st) == 0;
}

FileResult Remove(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return {ErrnoText("cannot delete", path)};
    return {};
}

FileResult CreateDirectories(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec)
        return {"cannot create folder " + path + ": " + ec.message()};
    return {};
}

// The order is the directory's own, unsorted. A missing or unreadable folder gives an empty list.
std::vector<std::string> ListFiles(const std::string& dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            out.push_back(it->path().string());
    return out;
}

namespace Testing {
void CrashNextWriteAfter(size_t bytes, int afterWrites)
{
    S().crashAfter = static_cast<long>(bytes);
    S().crashSkips = afterWrites;
}
void SetDiskRoom(long bytes)
{
    S().diskRoom = bytes;
}
} // namespace Testing

} // namespace vt::Files
