/*
 * Builds a lock file path from a Shift-JIS program name, then holds an exclusive, non-blocking
 * flock() on that file for as long as the descriptor stays open. Take runs at most once per
 * process, and Release unlocks, closes and sets the descriptor back to -1.
 */
#include "platform/common/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

std::string InstanceLock_Path(const std::string& dir, const char* sjisName, const char* suffix) {
    if (sjisName == nullptr) return std::string();
    char utf8[512];
    if (Plat_Sjis_ToUtf8(sjisName, -1, utf8, sizeof utf8) < 0 || utf8[0] == '\0') {
        return std::string();
    }
    std::string name = utf8;
    for (char& c : name) {
        if (c == '/' || c == '\\') c = '_';
    }
    return dir + "/" + name + (suffix != nullptr ? suffix : "") + ".lock";
}

int InstanceLock_Take(const std::string& hostPath, int* fd) {
    if (fd == nullptr || hostPath.empty()) return 0;
    if (*fd >= 0) return 1;  // this process holds it already
    const int f = open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (f < 0) return 0;
    int r;
    // Only an interrupting signal is retried; any other failure, such as another holder having the
    // lock, closes the file and returns 0.
    do {
        r = flock(f, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        close(f);
        return 0;
    }
    *fd = f;
    return 1;
}

void InstanceLock_Release(int* fd) {
    if (fd == nullptr || *fd < 0) return;
    flock(*fd, LOCK_UN);
    close(*fd);
    *fd = -1;
}
