#pragma once
// The free-play list's cells as built objects: the song cell (a SongUI with its texts,
// disc, stars, best score, favourite, lock, difficulty, characters and play) and the notice
// row placed before the first song the player can unlock.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/gameplay/SongDiscAvatar.h"
#include "game/ui/MenuAds.h"

class MainUI;
class SongDiscAvatar;
class SongUI;

namespace song_cells {

inline constexpr float kCellWidth = 580;

SongUI* BuildSongCell(engine::Transform* parent, engine::Ref<MainUI> screen,
                      engine::Ref<SongDiscAvatar> discs, std::shared_ptr<IMenuAds> ads);
engine::GameObject* BuildNoticeCell(engine::Transform* parent);

}  // namespace song_cells
