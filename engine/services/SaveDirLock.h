// One game per save folder: an exclusive lock on the folder, held for as long as this object lives.
//
// Two games on one folder would both play and each commit its own frames over the other's, so the store
// would keep only some of their wins. The lock is flock(2) on the folder itself (no lock file: a read-only
// folder, which the store still plays from, could not take one). The kernel drops it when the process
// dies, however it dies, so a killed game never blocks the next start. The folder's descriptor is
// close-on-exec: a program the game starts does not inherit the lock.
//
//   SaveDirLock lock(dir);
//   if (lock.State() == SaveDirLock::Held) ...play...
//   else if (lock.State() == SaveDirLock::Busy) ...another game has it...
//
// NOTE: flock locks an open file description, so two locks taken in one process on one folder exclude
// each other as two processes do.
#pragma once

#include <string>

namespace sg {

class SaveDirLock {
 public:
  enum StateKind {
    Held,    // this object holds the folder
    Busy,    // another open of the folder (another game) holds it
    Failed,  // the folder cannot be locked at all (it cannot be opened, or its file system has no locks)
  };

  // Tries once, without waiting. `dir` must exist.
  explicit SaveDirLock(const std::string& dir);
  ~SaveDirLock();
  SaveDirLock(const SaveDirLock&) = delete;
  SaveDirLock& operator=(const SaveDirLock&) = delete;

  StateKind State() const { return state_; }
  // Why the lock failed; empty unless State() is Failed.
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  StateKind state_ = Failed;
  std::string error_;
};

}  // namespace sg
