#pragma once
// Folding of Vietnamese letters to plain Latin ones, so song names and singers
// compare and search without diacritics. Shared by the song record and the
// text utilities of the catalogue.
#include <string>
#include <string_view>

namespace vk {

// The 67 precomposed lower-case letters of the Vietnamese table and their
// upper-case forms become their base letter ("Đắk Lắk" -> "Dak Lak"). Anything
// else, combining marks included, stays as it is; case is kept.
std::string FoldVietnamese(std::string_view s);
// Canonical decomposition, every run of U+0300..U+036F removed, then
// "đ" -> "d" and "Đ" -> "D".
std::string FoldByDecomposition(std::string_view s);

}  // namespace vk
