/*
 * The constructor settles the outcome once; fd_ stays open only while the lock is held, so the
 * destructor's close is the unlock.
 */
#include "engine/services/SaveDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sg {

SaveDirLock::SaveDirLock(const std::string& dir) {
  fd_ = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = "cannot open " + dir + ": " + std::strerror(errno);
    return;
  }
  int rc;
  do {
    rc = flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = Held;
    return;
  }
  // errno is read before close, which may change it; EWOULDBLOCK means another open holds the
  // lock.
  state_ = errno == EWOULDBLOCK ? Busy : Failed;
  if (state_ == Failed) error_ = "cannot lock " + dir + ": " + std::strerror(errno);
  close(fd_);
  fd_ = -1;
}

SaveDirLock::~SaveDirLock() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor of the open releases the lock
}

}  // namespace sg
