/*
 * Readies the folder that holds the game's files and keeps it for one running instance. The
 * constructor creates the folder, proves with a probe file that it can be written, takes a lock on
 * a file inside it and then clears leftover ".part" files. The lock lasts as long as _lockFd is
 * open, so the object must live while the folder is in use. Unusable folders and a held lock end
 * in a DataFolderError.
 */
#include "engine/prefs/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::string_view kAppFolder = "tincture";
constexpr std::string_view kProbeName = ".write-probe";

std::string Describe(int error) {
    return std::strerror(error);
}

[[noreturn]] void Fail(const std::filesystem::path& path, std::string_view reason) {
    throw DataFolderError(fmt::format("The data folder {} cannot be written: {}", path.string(), reason));
}

// The process id that the lock's holder wrote into the file, or empty.
std::string HolderOf(int fd) {
    char text[32] = {};
    ssize_t length = pread(fd, text, sizeof text - 1, 0);
    // A failed read gives -1 and an empty file 0; both become an empty holder. "4711\n" ends as
    // "4711" after the trim.
    std::string holder(text, length > 0 ? length : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    return holder;
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (dataHome && *dataHome) return std::filesystem::path(dataHome) / kAppFolder;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / kAppFolder;
}

DataFolder::DataFolder(std::filesystem::path path) : _path(std::move(path)) {
    std::error_code error;
    std::filesystem::create_directories(_path, error);
    if (error) Fail(_path, error.message());
    if (!std::filesystem::is_directory(_path)) Fail(_path, "it is not a folder");
    CheckWritable();
    // A constructor that throws runs no destructor, so TakeLock closes the descriptor itself
    // before it fails.
    TakeLock();
    RemoveUnfinishedWrites();
}

void DataFolder::RemoveUnfinishedWrites() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_path, error)) {
        // Subfolders are not entered, and a file that cannot be removed does not stop the start.
        if (!entry.is_regular_file(error) || entry.path().extension() != ".part") continue;
        std::filesystem::remove(entry.path(), error);
    }
}

DataFolder::~DataFolder() {
    // Closing releases the lock; the file stays, since removing it would race with a starting instance.
    if (_lockFd >= 0) close(_lockFd);
}

// Permissions alone do not tell (root writes anywhere, a read-only mount refuses everyone): try it.
void DataFolder::CheckWritable() const {
    auto probe = File(kProbeName);
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail(_path, Describe(errno));
    bool written = write(fd, "1", 1) == 1;
    // Saved at once, since close and unlink may overwrite errno.
    int writeError = errno;
    close(fd);
    unlink(probe.c_str());
    if (!written) Fail(_path, Describe(writeError));
}

void DataFolder::TakeLock() {
    auto lockPath = File(kLockName);
    // Opened without O_TRUNC: a refused instance would otherwise wipe the process id that it is
    // about to report.
    _lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_lockFd < 0) Fail(_path, Describe(errno));
    // flock, unlike fcntl locks, also refuses a second holder within one process.
    if (flock(_lockFd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        std::string holder = error == EWOULDBLOCK ? HolderOf(_lockFd) : std::string();
        close(_lockFd);
        _lockFd = -1;
        if (error != EWOULDBLOCK) Fail(_path, Describe(error));
        throw DataFolderError(fmt::format("The data folder {} is in use by another running instance{}", _path.string(),
                                          holder.empty() ? "" : fmt::format(" (process {})", holder)));
    }
    std::string pid = fmt::format("{}\n", getpid());
    // Emptied first because an older id may be longer: "678\n" written over "12345\n" would leave
    // "678\n5\n".
    if (ftruncate(_lockFd, 0) != 0 || pwrite(_lockFd, pid.data(), pid.size(), 0) != ssize_t(pid.size())) {
        int error = errno;
        close(_lockFd);
        _lockFd = -1;
        Fail(_path, Describe(error));
    }
}

}  // namespace engine
