#pragma once
// The texts of the folder picker, kept as a string table under the numbers the picker asks
// for, so the texts live in one place and the picker reads them as it is prepared.

#include <string>

namespace wt {

inline constexpr int kStrCreate = 58910;
inline constexpr int kStrSelectDirectory = 58911;
inline constexpr int kStrCancel = 58991;
inline constexpr int kStrOk = 58992;
inline constexpr int kStrRoot = 65272;

// The text of a string resource; empty for a number the table does not hold.
std::u16string LoadDialogString(int id);

}  // namespace wt
