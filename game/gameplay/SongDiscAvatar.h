#pragma once
// Picks the disc picture of a song in the song list by id fragments.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class SongDiscAvatar : public engine::Component {
 public:
  // The component created last.
  static inline engine::Ref<SongDiscAvatar> ins;

  // Paired by position.
  std::vector<std::string> listId;
  std::vector<engine::SpriteRef> listAvatar;

  SongDiscAvatar() { ins = this; }

  // The picture of the first listed fragment that occurs in the id, else the
  // first picture; null when there are no pictures.
  engine::SpriteRef getAvatar(std::string_view songId) const;
};
