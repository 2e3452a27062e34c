/*
 * Walks the id fragments in list order, so an earlier fragment wins when several occur in one song
 * id.
 */
#include "game/gameplay/SongDiscAvatar.h"

#include <algorithm>

engine::SpriteRef SongDiscAvatar::getAvatar(std::string_view songId) const {
  std::size_t n = std::min(listId.size(), listAvatar.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (songId.find(listId[i]) != std::string_view::npos) return listAvatar[i];
  }
  return listAvatar.empty() ? nullptr : listAvatar.front();
}
