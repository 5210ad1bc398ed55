#pragma once
// The single-instance test: an exclusive lock on a file, held while the object lives. A second
// program with the same data folder finds it taken; programs with other data folders run side by side.
#include <string_view>

namespace platform {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False only when another holder has the lock. The file is made when missing and never written;
  // a file that cannot be opened at all stops nobody.
  bool Acquire(std::u16string_view path);

 private:
  int fd_ = -1;
};

}  // namespace platform
