// vanishAfterListing.cpp: an LD_PRELOAD library that makes one file vanish
// between the listing of its folder and its opening.
//
// It wraps readdir and readdir64. When a listing of the folder that holds the
// file named by STYLEWARDEN_VANISH ends (readdir gives no further entry), the
// file is unlinked: it has been listed, and is gone when the program opens
// it. Every other call passes straight through.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// True when the open directory is the folder that holds path.
bool listsFolderOf(DIR* dir, const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat listed;
  struct stat wanted;
  if (fstat(dirfd(dir), &listed) != 0 || stat(folder.c_str(), &wanted) != 0)
    return false;
  return listed.st_dev == wanted.st_dev && listed.st_ino == wanted.st_ino;
}

// errno is kept: the caller tells the end of a listing from a failure by it.
void listingEnded(DIR* dir) {
  const int savedErrno = errno;
  const char* path = std::getenv("STYLEWARDEN_VANISH");
  if (path != nullptr && *path != '\0' && listsFolderOf(dir, path))
    unlink(path);
  errno = savedErrno;
}

template <typename Entry>
Entry* nextEntry(const char* name, DIR* dir) {
  typedef Entry* (*Reader)(DIR*);
  Reader real = reinterpret_cast<Reader>(dlsym(RTLD_NEXT, name));
  if (real == nullptr)
    return nullptr;
  Entry* entry = real(dir);
  if (entry == nullptr)
    listingEnded(dir);
  return entry;
}

}  // namespace

extern "C" struct dirent* readdir(DIR* dir) { return nextEntry<struct dirent>("readdir", dir); }

extern "C" struct dirent64* readdir64(DIR* dir) { return nextEntry<struct dirent64>("readdir64", dir); }
