/*
 * Reads and writes saved games by name, one file each, with SavedGameFile checking the bytes. A
 * name is not checked on its way to a path, so callers run IsValidName first. Write makes the
 * folder itself, fills a temporary file beside the target and swaps it in by rename. Read needs no
 * such preparation and takes a missing file as an empty saved game. Both report a failure as text
 * that names the path concerned.
 */
#include "services/games/desktop/SavedGameFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "services/games/desktop/SavedGameFile.h"

namespace games {
namespace {

constexpr std::size_t kMaxNameLength = 100;

std::string SystemError(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor(descriptor) {}
    ~FileDescriptor() {
        if (descriptor >= 0) ::close(descriptor);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return descriptor; }
    // Closes now, reporting whether the last writes reached the file.
    bool Close() {
        // Cleared before closing, so that the destructor does not close the same number again,
        // when it might already belong to another file.
        const int closing = descriptor;
        descriptor = -1;
        return ::close(closing) == 0;
    }

private:
    int descriptor;
};

bool WriteAll(int descriptor, const Bytes& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before anything was written, so it is tried again. A short
        // write only advances `written`, and the loop sends the rest.
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}

}  // namespace

bool SavedGameFolder::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    // Slashes fail the character check below; this refuses names such as "a..b".
    if (name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '.' && c != '_' && c != '~') return false;
    }
    return true;
}

std::filesystem::path SavedGameFolder::FileOf(std::string_view name) const {
    return folder / (std::string(name) + ".savedgame");
}

bool SavedGameFolder::Prepare(std::string* failure) const {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    *failure = "the folder " + folder.string() + " cannot be made" + (error ? ": " + error.message() : "");
    return false;
}

SavedGameFolder::ReadResult SavedGameFolder::Read(std::string_view name) const {
    ReadResult result;
    const std::string path = FileOf(name).string();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        // ENOENT also covers a missing folder, so reading works before anything was ever written.
        // An existing file of zero bytes is different: Decode refuses it as too short, and it is
        // reported as damaged.
        if (errno == ENOENT) {
            result.ok = true;  // never written: a new saved game, empty
        } else {
            result.failure = SystemError(path);
        }
        return result;
    }
    struct stat facts {};
    if (::fstat(file.Get(), &facts) != 0) {
        result.failure = SystemError(path);
        return result;
    }
    // Opening a directory read-only succeeds, so the kind is checked here before the size is used.
    if (!S_ISREG(facts.st_mode)) {
        result.failure = path + " is not a file";
        return result;
    }
    // Checked before the buffer is allocated: at most 16 + 3,145,728 = 3,145,744 bytes are read
    // into memory.
    if (static_cast<std::uintmax_t>(facts.st_size) > SavedGameFile::kHeaderBytes + SavedGameFile::kMaxContentBytes) {
        result.failure = path + " is larger than a saved game may be";
        return result;
    }
    Bytes bytes(static_cast<std::size_t>(facts.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t step = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) {
            result.failure = SystemError(path);
            return result;
        }
        if (step == 0) break;
        done += static_cast<std::size_t>(step);
    }
    bytes.resize(done);
    std::string why;
    std::optional<Bytes> contents = SavedGameFile::Decode(bytes, &why);
    if (!contents) {
        result.failure = path + " is damaged (" + why + ")";
        return result;
    }
    result.ok = true;
    result.contents = std::move(*contents);
    return result;
}

bool SavedGameFolder::Write(std::string_view name, const Bytes& contents, std::string* failure) const {
    if (!Prepare(failure)) return false;
    const std::string target = FileOf(name).string();
    // Named by process, so that two games over one synced folder never share a temporary file.
    const std::string temporary = (folder / ("." + std::string(name) + "." + std::to_string(::getpid()) + ".tmp")).string();
    auto fail = [&](std::string why) {
        *failure = std::move(why);
        ::unlink(temporary.c_str());
        return false;
    };

    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    // The message is built before `fail` runs, so the unlink inside it cannot change the errno
    // being reported.
    if (file.Get() < 0) return fail(SystemError(temporary));
    if (!WriteAll(file.Get(), SavedGameFile::Encode(contents))) return fail(SystemError(temporary));
    // Synced before the rename, or a crash could leave the saved game's name on a file whose bytes
    // never reached the disk.
    if (::fsync(file.Get()) != 0) return fail(SystemError(temporary));
    if (!file.Close()) return fail(SystemError(temporary));
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(SystemError(target));

    // The rename itself reaches the disk only with the folder.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (directory.Get() >= 0) ::fsync(directory.Get());
    return true;
}

}  // namespace games
