#pragma once
// All pictures of the packaged content, the characters' animator controllers, and the review
// contact sheet.
#include <string>
#include <vector>

#include "tools/content/Scenery.h"
#include "tools/content/SongList.h"

namespace vkc {

// Writes PNGs under Sprites/, controllers under Animations/Characters/, and Sprites/index.json
// (pivot and scale of the pictures that need one). `written` gets every file path relative to
// the content folder.
bool WriteArt(const SongList& list, const std::vector<SceneryLook>& looks,
              const std::string& contentDir, std::vector<std::string>* written, std::string* error);

// One PNG with every character pose and the note art, for review.
bool WriteContactSheet(const std::string& path, std::string* error);

// The animator controller of a character in the engine's JSON controller format.
std::string CharacterController(const std::string& character);

}  // namespace vkc
