#pragma once
// Pictures the song list screen reads from the content by resource path: the song discs.
#include "engine/core/Transform.h"

class SongDiscAvatar;

namespace song_list_art {

// A SongDiscAvatar filled from "Data/SongDiscAvatar.json" (id fragments and disc pictures).
SongDiscAvatar* AddDiscAvatars(engine::Transform* parent);

}  // namespace song_list_art
