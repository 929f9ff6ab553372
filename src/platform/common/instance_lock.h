// The single-instance lock shared by both backends: an exclusive flock() on a lock file.
#pragma once

#include <string>

// The lock file's name for a Shift-JIS program name: the name in UTF-8 with '/' replaced,
// inside `dir`. Empty when the name cannot be converted.
std::string InstanceLock_Path(const std::string& dir, const char* sjisName, const char* suffix);

// Takes the lock on the file at hostPath. 1 taken (the file stays open in *fd until released),
// 0 another holder has it or the file cannot be opened.
int InstanceLock_Take(const std::string& hostPath, int* fd);
void InstanceLock_Release(int* fd);
