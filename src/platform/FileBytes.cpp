// Opening only regular files (non-blocking, so a FIFO planted at the name cannot hold the
// open) and reading them with a cap.
#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// Closes the descriptor when the read is over, however it ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptor number a second time, by when it could belong to
  // another open file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd; }

 private:
  int fd;
};

// The wording has no subject, like the other problem texts here, so that a caller can put the
// file's name in front.
std::string KindProblem(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory, not a regular file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

std::string OpenProblem(int error) {
  if (error == ENOENT) return "does not exist";
  if (error == EACCES) return "cannot be read (permission denied)";
  if (error == ENAMETOOLONG) return "cannot be read (its name is too long)";
  if (error == ENOTDIR) return "does not exist (a folder on its path is a file)";
  return std::string("cannot be read (") + std::strerror(error) + ")";
}

// Reads from the start until the end of the file or `limit` bytes, whichever comes first;
// the buffer starts at `expected` bytes and grows only for a file that grows meanwhile.
bool ReadUpTo(int fd, std::size_t expected, std::size_t limit, std::vector<uint8_t>& bytes, std::string& problem) {
  bytes.resize(std::min(expected, limit));
  std::size_t got = 0;
  while (got < limit) {
    // Full but still under the limit: double, with a floor of 4096. A 101-byte buffer that fills
    // under a large limit becomes 4096 bytes, then 8192. The limit cuts the last step, so the loop
    // ends exactly there.
    if (got == bytes.size()) bytes.resize(std::min(limit, std::max<std::size_t>(2 * got, 4096)));
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A signal arrived before any byte was read; nothing is lost, so the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return problem = std::string("cannot be read (") + std::strerror(errno) + ")", false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Drops the unread tail, so the vector's size is the number of bytes really read.
  bytes.resize(got);
  return true;
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& file, std::string& problem) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return problem = OpenProblem(errno), -1;
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file judged is the one that will be read
  // even if the name is replaced meanwhile.
  const bool known = ::fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    // The text is built before the close, which may overwrite errno.
    problem = known ? KindProblem(info.st_mode) : OpenProblem(errno);
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; reads are plain from here on.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::FILE* OpenRegularFileStream(const std::filesystem::path& file, std::string& problem) {
  const int fd = OpenRegularFile(file, problem);
  if (fd < 0) return nullptr;
  // On success the stream owns the descriptor and fclose closes both; on failure it is still ours
  // to close.
  std::FILE* stream = ::fdopen(fd, "rb");
  if (!stream) {
    problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    ::close(fd);
  }
  return stream;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, std::size_t cap,
                                                  std::string& problem) {
  const Descriptor fd(OpenRegularFile(file, problem));
  if (fd.get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return problem = OpenProblem(errno), std::nullopt;
  const auto size = static_cast<uint64_t>(info.st_size);
  // Refused by its stated size, before any buffer is allocated for it.
  if (size > cap) return problem = TooLargeProblem(cap), std::nullopt;
  // One byte past the size seen tells a file that grew meanwhile; never more than cap + 1.
  std::vector<uint8_t> bytes;
  // With size and cap both 100, the limit is 101: an unchanged file gives 100 bytes and then the
  // end, while a grown one gives 101 and fails the check below. A cap of SIZE_MAX is passed as it
  // is, because adding 1 would wrap to 0 and read nothing.
  if (!ReadUpTo(fd.get(), static_cast<std::size_t>(size) + 1, cap == SIZE_MAX ? cap : cap + 1, bytes, problem))
    return std::nullopt;
  if (bytes.size() > cap) return problem = TooLargeProblem(cap), std::nullopt;
  return bytes;
}

bool ReadFilePieces(const std::filesystem::path& file, std::size_t cap,
                    const std::function<void(std::span<const uint8_t>)>& take, std::string& problem) {
  const Descriptor fd(OpenRegularFile(file, problem));
  if (fd.get() < 0) return false;
  std::vector<uint8_t> piece(std::size_t{64} << 10);
  for (std::size_t got = 0;;) {
    const ssize_t n = ::read(fd.get(), piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return problem = std::string("cannot be read (") + std::strerror(errno) + ")", false;
    // An empty file gets here on the first read: success, without a call to `take`.
    if (n == 0) return true;
    got += static_cast<std::size_t>(n);
    // Checked before the piece is handed over, so `take` never sees bytes past the cap. With a cap
    // of 100000, full reads bring 65536 and then 131072 in total: the first piece is delivered,
    // the second refused.
    if (got > cap) return problem = TooLargeProblem(cap), false;
    take(std::span<const uint8_t>(piece.data(), static_cast<std::size_t>(n)));
  }
}

std::optional<std::vector<uint8_t>> ReadFileHead(const std::filesystem::path& file, std::size_t count, uint64_t& size,
                                                 std::string& problem) {
  const Descriptor fd(OpenRegularFile(file, problem));
  if (fd.get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return problem = OpenProblem(errno), std::nullopt;
  size = static_cast<uint64_t>(info.st_size);
  std::vector<uint8_t> bytes;
  // Compared as 64-bit values and narrowed afterwards, so a huge size is not cut short where
  // size_t is 32 bits. As both the expected size and the limit, it keeps the head within the size
  // reported.
  const auto head = static_cast<std::size_t>(std::min<uint64_t>(size, count));
  if (!ReadUpTo(fd.get(), head, head, bytes, problem)) return std::nullopt;
  return bytes;
}

std::string TooLargeProblem(std::size_t cap) {
  // Whole mebibytes only: 16777216 reads "16 MiB", 1500000 reads "1500000 bytes".
  const std::string amount =
      cap >= (1u << 20) && cap % (1u << 20) == 0 ? std::to_string(cap >> 20) + " MiB" : std::to_string(cap) + " bytes";
  return "is larger than " + amount + ", the most it may be";
}
