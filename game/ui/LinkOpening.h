#pragma once
// Buttons that open a web page (store, developer page, house ads, banners). When nothing opens
// (no link set up in this build, or one refused) the player is told so on screen: the log
// line alone would leave the button looking dead.

namespace link_opening {

inline constexpr const char* kNotOpened =
    "Ch\xc6\xb0\x61 m\xe1\xbb\x9f \xc4\x91\xc6\xb0\xe1\xbb\xa3\x63 trang n\xc3\xa0y, vui "
    "l\xc3\xb2ng "
    "th\xe1\xbb\xad l\xe1\xba\xa1i sau!";

// Shows the toast above when `opened` is false; returns `opened`.
bool TellIfNotOpened(bool opened);

}  // namespace link_opening
