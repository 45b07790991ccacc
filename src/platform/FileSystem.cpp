// Writing a new file exclusively (O_EXCL | O_NOFOLLOW), so nothing planted at its name is
// written through.
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

// With O_EXCL the open fails with EEXIST if anything has the name, even a link that leads nowhere.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// A new file's descriptor, after removing what stood at its name; -1 with errno set.
int CreateAfresh(const std::filesystem::path& file, std::string& removed) {
  int fd = ::open(file.c_str(), kNewFileFlags, 0644);
  if (fd >= 0 || errno != EEXIST) return fd;
  std::error_code ignored;
  // symlink_status looks at the link itself, where status would follow it to its target.
  removed = std::filesystem::is_symlink(std::filesystem::symlink_status(file, ignored)) ? "a link" : "an earlier file";
  if (::unlink(file.c_str()) != 0) return -1;
  // Still exclusive: if something takes the name again after the unlink, this fails rather than
  // writing into it.
  return ::open(file.c_str(), kNewFileFlags, 0644);
}

bool WriteAll(int fd, std::string_view bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A write of 0 bytes sets no errno; EIO gives the caller a reason and ends a loop that would
    // not advance.
    if (n == 0) return errno = EIO, false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool FileSystem::WriteNewFile(const std::filesystem::path& file, std::string_view bytes, std::string& removed,
                              std::string& problem) {
  const int fd = CreateAfresh(file, removed);
  if (fd < 0) return problem = std::strerror(errno), false;
  const bool written = WriteAll(fd, bytes);
  // Kept before the close, which may change errno.
  const int writeError = errno;
  // Closing can report a write error that was delayed, so success needs both results.
  const bool closed = ::close(fd) == 0;
  if (written && closed) return true;
  problem = std::strerror(written ? errno : writeError);
  std::error_code ignored;
  // A partly written file is not left under the final name.
  std::filesystem::remove(file, ignored);
  return false;
}
