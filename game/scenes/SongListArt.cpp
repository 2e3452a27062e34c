/*
 * Fills a SongDiscAvatar from a JSON file that holds two parallel lists, ids and picture paths.
 * The component is returned even when the file is missing, with its lists left empty.
 */
#include "game/scenes/SongListArt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/SongDiscAvatar.h"

namespace song_list_art {

SongDiscAvatar* AddDiscAvatars(engine::Transform* parent) {
  auto* discs =
      engine::GameObject::Create("SongDiscAvatar", parent)->AddComponent<SongDiscAvatar>();
  auto text = engine::Resources::LoadText("Data/SongDiscAvatar.json");
  if (!text) {
    engine::Log::Warning("Song discs: Data/SongDiscAvatar.json is missing");
    return discs;
  }
  engine::Json doc = engine::Json::Parse(*text);
  auto ids = doc["listId"];
  auto pictures = doc["listAvatar"];
  // Stops at the shorter list: five ids with four pictures give at most four discs.
  for (std::size_t i = 0; i < ids.Size() && i < pictures.Size(); ++i) {
    const std::string path = pictures[i].String();
    const std::string file = engine::Resources::ResolvePath(path, {".png"});
    auto texture = file.empty() ? nullptr : engine::TextureCache::LoadFile(file);
    if (!texture) {
      engine::Log::Warning("Song discs: picture missing: " + path);
      continue;
    }
    // Id and picture are added together, and only after the texture has loaded, so equal indices
    // keep belonging together when an entry is skipped.
    discs->listId.push_back(ids[i].String());
    discs->listAvatar.push_back(engine::Sprite::Create(texture));
  }
  return discs;
}

}  // namespace song_list_art
