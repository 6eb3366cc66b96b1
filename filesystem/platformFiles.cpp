// platformFiles.cpp: host file-system services on std::filesystem.
//
// Module Operations: a search spec is a folder and a wildcard pattern ("*"
//   any run, "?" one character, letters without regard to case); "." and
//   ".." are listed where the pattern matches them. A link counts as what
//   it points to; a link that points nowhere counts as a file. A relative
//   path needs the current directory: when it is gone, that is an error.
// Build Process: part of the stylewarden_filesystem library.
// Language: C++17   Platform: Linux   Application: Stylewarden

#include "platformFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

static char foldCase(char c) {
  if (c >= 'a' && c <= 'z')
    return static_cast<char>(c - 'a' + 'A');
  return c;
}

static bool listedBefore(const FoundEntry& left, const FoundEntry& right) {
  const std::string& a = left.first;
  const std::string& b = right.first;
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    unsigned char x = static_cast<unsigned char>(foldCase(a[i]));
    unsigned char y = static_cast<unsigned char>(foldCase(b[i]));
    if (x != y)
      return x < y;
  }
  if (a.size() != b.size())
    return a.size() < b.size();
  return a < b;
}

// Appends the components of spec to parts, dropping "." and empty ones; a
// ".." takes the component before it off, unless keepUps keeps it as one.
static void splitPath(const std::string& spec, std::vector<std::string>& parts, bool keepUps) {
  std::size_t start = 0;
  while (start <= spec.size()) {
    std::size_t end = spec.find('/', start);
    if (end == std::string::npos)
      end = spec.size();
    std::string part = spec.substr(start, end - start);
    if (part == ".." && !keepUps) {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
}

// The current directory for a relative path. Without it every relative
// path would silently resolve against "/".
static std::string currentDirectoryForPaths() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  if (error == std::errc::no_such_file_or_directory)
    throw std::runtime_error("can't resolve a relative path: the current directory no longer exists");
  if (error)
    throw std::runtime_error("can't resolve a relative path: the current directory can't be read");
  return current.string();
}

// Absolute against the current directory, purely on the text: "." dropped,
// ".." removes the component before it, repeated separators folded, a
// trailing separator kept. Empty for an empty spec.
std::string PlatformFiles::fullPathName(const std::string& spec) {
  if (spec.empty() || spec[0] == '/')
    return fullPathIn("", spec);
  return fullPathIn(currentDirectoryForPaths(), spec);
}

// The same against a given absolute folder, which is not asked for twice
// when many paths are resolved.
std::string PlatformFiles::fullPathIn(const std::string& folder, const std::string& spec) {
  if (spec.empty())
    return "";
  std::vector<std::string> parts;
  if (spec[0] != '/')
    splitPath(folder, parts, false);
  splitPath(spec, parts, false);
  std::string full;
  for (const std::string& part : parts)
    full += "/" + part;
  if (full.empty() || spec.back() == '/')
    full += "/";
  return full;
}

// The components of spec with "." and empty ones dropped; ".." kept.
static std::vector<std::string> componentsOf(const std::string& spec) {
  std::vector<std::string> parts;
  splitPath(spec, parts, true);
  return parts;
}

static std::string joinedComponents(const std::string& base, const std::vector<std::string>& parts,
                                    std::size_t from) {
  std::string joined = base;
  for (std::size_t i = from; i < parts.size(); ++i)
    joined += (joined.empty() || joined.back() != '/' ? "/" : "") + parts[i];
  return joined;
}

// Absolute as the system opens spec: "." and repeated separators change
// nothing and are dropped, as fullPathName drops them; but "lnk/../x.cpp",
// where lnk is a link to a folder, is x.cpp beside the link's target, so
// the part up to the last ".." is resolved by the system. A spec without
// ".." is exactly its fullPathName. When that part leads nowhere, the ".."
// stay in the absolute path, which then fails to open as spec does.
std::string PlatformFiles::openedPathName(const std::string& spec) {
  const std::vector<std::string> parts = componentsOf(spec);
  std::size_t afterLastUp = 0;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i] == "..")
      afterLastUp = i + 1;
  if (afterLastUp == 0)
    return fullPathName(spec);
  const std::string root = spec[0] == '/' ? "/" : currentDirectoryForPaths();
  const std::vector<std::string> head(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(afterLastUp));
  char* resolved = ::realpath(joinedComponents(root, head, 0).c_str(), nullptr);
  std::string full = joinedComponents(root, parts, 0);
  if (resolved != nullptr) {
    full = joinedComponents(resolved, parts, afterLastUp);
    std::free(resolved);
  }
  if (spec.back() == '/' && full.back() != '/')
    full += "/";
  return full;
}

std::string PlatformFiles::currentDirectory() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  if (error)
    return "";
  return current.string();
}

void PlatformFiles::changeDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::current_path(path, error);
}

bool PlatformFiles::isDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// Anything that exists and is not a directory counts as a file.
bool PlatformFiles::isFile(const std::string& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// The size of a regular file, 0 for anything else or when it can't be read.
std::size_t PlatformFiles::fileSize(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::size_t>(size);
}

std::string PlatformFiles::canonicalPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::canonical(path, error);
  return error ? std::string() : resolved.string();
}

// Through every link; false when the path leads to nothing.
bool PlatformFiles::fileIdentity(const std::string& path, FileIdentity& identity) {
  struct stat target;
  if (::stat(path.c_str(), &target) != 0)
    return false;
  identity = FileIdentity(static_cast<unsigned long long>(target.st_dev), static_cast<unsigned long long>(target.st_ino));
  return true;
}

// The folder and the parents it lacks; true when it is a folder afterwards.
// A link that points nowhere is not followed: nothing is made at its target.
bool PlatformFiles::createDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return isDirectory(path);
}

// Empty where the system does not tell.
std::string PlatformFiles::executablePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

// Wildcard match, letters compared without regard to case; a "*" that has
// matched too little is widened by backtracking to the latest "*".
bool PlatformFiles::matchesPattern(const std::string& name, const std::string& pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starAt = std::string::npos;
  std::size_t resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

// A folder that is not there (or is no folder) lists as empty; any other
// failure to open it means its entries are unknown.
static bool isMissingFolder(int error) { return error == ENOENT || error == ENOTDIR; }

// Whether a listed entry is a folder, a link to one included; the listing's
// own type answers for most entries without a stat.
static bool isListedFolder(const std::string& folder, const struct dirent* entry) {
  if (entry->d_type == DT_DIR)
    return true;
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
    return false;
  struct stat target;
  return ::stat((folder + entry->d_name).c_str(), &target) == 0 && S_ISDIR(target.st_mode);
}

// The entries of an open folder whose names match pattern, "." and ".."
// aside; false when a read failed part way.
static bool readEntries(DIR* listing, const std::string& folder, const std::string& pattern,
                        std::vector<FoundEntry>& found) {
  while (true) {
    errno = 0;
    const struct dirent* entry = ::readdir(listing);
    if (entry == nullptr)
      return errno == 0;
    const std::string name = entry->d_name;
    if (name == "." || name == "..")
      continue;
    if (PlatformFiles::matchesPattern(name, pattern))
      found.push_back(FoundEntry(name, isListedFolder(folder, entry)));
  }
}

// Lists into found the entries of the folder part of searchSpec whose names
// match its last part. False when the folder exists but could not be read to
// its end (no permission, a read error part way): found may then be short.
bool PlatformFiles::findEntries(const std::string& searchSpec, std::vector<FoundEntry>& found) {
  found.clear();
  std::size_t slash = searchSpec.rfind('/');
  std::string folder = slash == std::string::npos ? "./" : searchSpec.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? searchSpec : searchSpec.substr(slash + 1);
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr)
    return isMissingFolder(errno);
  if (pattern.empty()) {
    ::closedir(listing);
    return true;
  }
  const std::string dots[] = { ".", ".." };
  for (const std::string& dot : dots)
    if (matchesPattern(dot, pattern))
      found.push_back(FoundEntry(dot, true));
  const bool whole = readEntries(listing, folder, pattern, found);
  ::closedir(listing);
  std::sort(found.begin(), found.end(), listedBefore);
  return whole;
}

// The same directory however each is spelled or linked; false when either
// is missing.
bool PlatformFiles::isSameDirectory(const std::string& first, const std::string& second) {
  std::error_code error;
  const bool same = std::filesystem::equivalent(first, second, error);
  return same && !error && isDirectory(first);
}

static bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// What a file made by an output stream gets: read and write for all, less
// the umask.
static mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666) & ~mask;
}

// text into a new temporary file beside target, which then replaces target.
// The temporary name is short and fixed in length, so that any name the
// system accepts for the target can be written (one built from the
// target's own name passed the limit for a name at 248 bytes). The
// temporary file is removed on every failure.
static bool writeAndRename(const std::string& target, const std::string& text, mode_t mode) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string temporary = folder + ".stylewarden-XXXXXX";
  const int fd = ::mkstemp(&temporary[0]);
  if (fd < 0)
    return false;
  bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, text);
  written = ::close(fd) == 0 && written;
  if (written && ::rename(temporary.c_str(), target.c_str()) == 0)
    return true;
  ::unlink(temporary.c_str());
  return false;
}

// Whether the file at path holds exactly text (its size is known to match):
// a copy that would not change is left as it is, unwritten.
// Opened without waiting, and read only if still a regular file, should a
// named pipe have taken the name meanwhile.
static bool holdsExactly(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat opened;
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return false;
  }
  char buffer[65536];
  std::size_t compared = 0;
  bool same = true;
  while (same) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    const std::size_t size = static_cast<std::size_t>(got);
    same = compared + size <= text.size() && text.compare(compared, size, buffer, size) == 0;
    compared += size;
  }
  ::close(fd);
  return same && compared == text.size();
}

// A regular target, also one behind a link, is replaced whole and keeps its
// permissions; a target that does not exist is made. Anything else at the
// name (a named pipe, a device, a folder, a link to one of them or to
// nothing) is never opened, as opening a pipe waits for a reader for ever:
// it can't be written. The common targets, a plain file or none at all, are
// told apart by one lstat.
bool PlatformFiles::replaceFile(const std::string& path, const std::string& text) {
  struct stat own;
  const bool listed = ::lstat(path.c_str(), &own) == 0;
  if (!listed && errno == ENOENT)
    return writeAndRename(path, text, newFileMode());
  if (listed && S_ISREG(own.st_mode)) {
    if (::access(path.c_str(), W_OK) != 0)
      return false;
    if (static_cast<std::size_t>(own.st_size) == text.size() && holdsExactly(path, text))
      return true;
    return writeAndRename(path, text, own.st_mode & 07777);
  }
  if (!listed)
    return writeAndRename(path, text, newFileMode());
  if (!S_ISLNK(own.st_mode))
    return false;
  std::error_code resolveError;
  const std::string resolved = std::filesystem::canonical(path, resolveError).string();
  struct stat existing;
  if (resolveError || ::stat(resolved.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode) ||
      ::access(resolved.c_str(), W_OK) != 0)
    return false;
  return writeAndRename(resolved, text, existing.st_mode & 07777);
}

// A page first touched inside read() faults in the kernel, which takes the
// process's memory-map lock, and queues behind every worker whose heap is
// growing; touched here, the fault takes only its own area's lock.
static void touchPages(char* buffer, std::size_t size) {
  const std::size_t page = 4096;
  for (std::size_t at = 0; at < size; at += page)
    buffer[at] = 0;
}

// The whole 2 MB stretches of a large buffer are offered huge pages: each
// then costs one page fault instead of 512. Where the system hands huge pages
// out only on request this is what makes it do so; elsewhere nothing changes.
void PlatformFiles::offerHugePages(char* buffer, std::size_t size) {
#ifdef MADV_HUGEPAGE
  const std::uintptr_t huge = static_cast<std::uintptr_t>(2) * 1024 * 1024;
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(buffer);
  const std::uintptr_t start = (first + huge - 1) & ~(huge - 1);
  const std::uintptr_t end = (first + size) & ~(huge - 1);
  if (end > start)
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

// What the system holds in memory already, taken without waiting for the
// disk: when that is not the whole file, the rest comes from the disk.
static void takeCachedPart(int fd, char* into, std::size_t wanted, std::size_t& size, bool& fromDisk) {
#ifdef RWF_NOWAIT
  struct iovec part;
  part.iov_base = into;
  part.iov_len = wanted;
  const ssize_t got = ::preadv2(fd, &part, 1, -1, RWF_NOWAIT);
  if (got > 0)
    size = static_cast<std::size_t>(got);
  fromDisk = (got > 0 && size < wanted) || (got < 0 && errno == EAGAIN);
#endif
}

// Reads the bytes a regular file had when it was opened into held, with one
// more byte after them (left for the caller); size tells how many were read.
// A file that keeps growing is not chased, one that shrank gives what is
// left. Anything but a regular file (a folder, a device, a named pipe) fails
// before it is opened, as opening some devices acts on them; the opened file
// is checked once more, and opened without waiting should a pipe have taken
// the name meanwhile. A read error fails too. fromDisk tells whether some of
// the bytes had to come from the disk rather than from memory.
bool PlatformFiles::readRegularFile(const std::string& path, std::unique_ptr<char[]>& held, std::size_t& size,
                                    bool& fromDisk) {
  struct stat named;
  if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
    return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat opened;
  const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  const std::size_t wanted = regular ? static_cast<std::size_t>(opened.st_size) : 0;
  bool whole = regular;
  try {
    if (regular)
      held.reset(new char[wanted + 1]);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    throw;
  }
  if (regular) {
    offerHugePages(held.get(), wanted + 1);
    touchPages(held.get(), wanted + 1);
  }
  size = 0;
  fromDisk = false;
  if (regular && wanted > 0)
    takeCachedPart(fd, held.get(), wanted, size, fromDisk);
  while (whole && size < wanted) {
    const ssize_t got = ::read(fd, held.get() + size, wanted - size);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0) {
      whole = got == 0;
      break;
    }
    size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return whole;
}

// Only a hint: the file is read from the disk while the one before it is
// checked, instead of when its turn comes. Nothing but a regular file is
// opened, as opening some devices acts on them; any failure is ignored.
void PlatformFiles::adviseReadSoon(const std::string& path) {
  struct stat named;
  if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
    return;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return;
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
  ::close(fd);
}

#ifdef TEST_PLATFORMFILES
#include <iostream>

int main() {
  std::cout << "\n  current directory: " << PlatformFiles::currentDirectory();
  std::cout << "\n  full path of src/../x.cpp: " << PlatformFiles::fullPathName("src/../x.cpp");
  std::vector<FoundEntry> entries;
  PlatformFiles::findEntries("*", entries);
  for (const FoundEntry& entry : entries)
    std::cout << "\n  " << entry.first << (entry.second ? " (directory)" : "");
  std::cout << "\n";
  return 0;
}
#endif
