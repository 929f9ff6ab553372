// Picking one general out of a list by his 政治, as the computer clans choose envoys and
// the executing generals of their commands.
#pragma once

#include <cstdint>
#include <span>

// The general of the list (ending at the first -1, at most 3000 entries) whose effective
// 政治 is the highest (mode 0) or the lowest (mode 1); among equal 政治 the lowest general
// number. A list of one general gives him as he is. -1 for an empty list; -1 and a report
// for any other mode. Numbers outside the general table are passed over.
int16_t Busho_BySeiji_Pick(std::span<const int16_t> generals, uint8_t mode);
