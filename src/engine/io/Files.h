#pragma once
// Files of the private folder, where the game keeps what it must never lose (saves, preferences).
// Writes are atomic: the new content goes to a file beside the target, is flushed to disk, and
// replaces the target by a rename, so a kill at any moment leaves either the old or the new file
// whole. Errors come back as results; nothing here throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

/// The outcome of a file operation: empty `error` means success.
struct FileResult {
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

namespace Files {

/// The private folder: the one set by SetDataDir (--data-dir), else $XDG_DATA_HOME/vantor, else
/// ~/.local/share/vantor. Created on first use; on failure the path is still returned and the
/// failure logged once, so writes into it fail with a clear error.
const std::string& DataDir();
void SetDataDir(const std::string& dir);
/// A path inside the private folder; `name` may start with '/' ("/Game").
std::string InData(std::string_view name);

/// The whole content of a file, or nothing with `error` set ("no such file: ...").
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);
/// Who may read a file written here: everyone, or the user alone (for keys and tokens).
enum class FileAccess { Shared, OwnerOnly };
/// Replaces the file's content atomically (see above); creates missing parent folders.
FileResult AtomicWrite(const std::string& path, std::string_view bytes,
                       FileAccess access = FileAccess::Shared);
bool Exists(const std::string& path);
/// Deletes a file; a missing file is not an error.
FileResult Remove(const std::string& path);
FileResult CreateDirectories(const std::string& path);
/// The regular files directly inside a folder (not in sub-folders), as full paths.
std::vector<std::string> ListFiles(const std::string& dir);

namespace Testing {
/// Makes the next AtomicWrite (or the one after `afterWrites` whole ones) stop after writing
/// `bytes` bytes of the new content, as if the program were killed there: the partial file
/// beside the target stays, the target is untouched.
void CrashNextWriteAfter(size_t bytes, int afterWrites = 0);
/// Makes the disk take only this many more bytes over all writes, then fail as a full disk
/// does; -1 gives the disk back its room.
void SetDiskRoom(long bytes);
} // namespace Testing

} // namespace Files
} // namespace vt
