// failListingAfter.cpp: an LD_PRELOAD library that makes the listing of one
// folder break off with a read error.
//
// It wraps readdir and readdir64. While the folder named by
// STYLEWARDEN_EIO_FOLDER is listed, the first STYLEWARDEN_EIO_AFTER entries
// (default 5, "." and ".." included) come through; the next call gives no
// entry and sets errno to EIO, as a failing disk would. Every other call
// passes straight through.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

DIR* listedDir = nullptr;
long entriesServed = 0;

// True when the open directory is the folder named by STYLEWARDEN_EIO_FOLDER.
bool isFailingFolder(DIR* dir) {
  const char* folder = std::getenv("STYLEWARDEN_EIO_FOLDER");
  struct stat listed;
  struct stat wanted;
  if (folder == nullptr || fstat(dirfd(dir), &listed) != 0 || stat(folder, &wanted) != 0)
    return false;
  return listed.st_dev == wanted.st_dev && listed.st_ino == wanted.st_ino;
}

long entriesBeforeFailure() {
  const char* after = std::getenv("STYLEWARDEN_EIO_AFTER");
  return after == nullptr ? 5 : std::atol(after);
}

template <typename Entry>
Entry* nextEntry(const char* name, DIR* dir) {
  typedef Entry* (*Reader)(DIR*);
  Reader real = reinterpret_cast<Reader>(dlsym(RTLD_NEXT, name));
  if (real == nullptr)
    return nullptr;
  if (!isFailingFolder(dir))
    return real(dir);
  if (dir != listedDir) {
    listedDir = dir;
    entriesServed = 0;
  }
  if (entriesServed >= entriesBeforeFailure()) {
    errno = EIO;
    return nullptr;
  }
  ++entriesServed;
  return real(dir);
}

}  // namespace

extern "C" struct dirent* readdir(DIR* dir) { return nextEntry<struct dirent>("readdir", dir); }

extern "C" struct dirent64* readdir64(DIR* dir) { return nextEntry<struct dirent64>("readdir64", dir); }
