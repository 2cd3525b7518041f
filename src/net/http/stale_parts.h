#pragma once
// The hidden ".NAME.part-XXXXXX" files a download writes into before they take their name.
// A download that was killed (the program ended, the machine went down) leaves its part file
// behind; the next download into the same folder removes such leftovers. A part file is a
// leftover only when both hold: nobody holds its lock (every download locks its part file
// while it writes it, and the kernel drops the lock of a process that died) and it has not
// been written to for kStalePartAge (which covers the moment between making the file and
// locking it, and a lock that cannot be had on some network file systems).
#include <chrono>
#include <string>

namespace quib {

inline constexpr std::chrono::minutes kStalePartAge{10};

// True for a name a download gives its part file.
bool isPartFileName(const std::string& name);

// Removes the leftover part files of `folder` (OS spelling): regular files of this user only,
// never through a link. The count removed; failures only leave files where they are.
int removeStaleParts(const std::string& folder,
                     std::chrono::seconds age = std::chrono::seconds(kStalePartAge));

}  // namespace quib
