#pragma once
// Every picture of the content folder comes through here: one texture per file, shared by
// all its sprites, and kept across a scene change. A texture nobody else holds is let go a
// moment later (EndFrame), so the next scene can pick up what the last one used.
//
// Pictures are made for a screen 1080 pixels wide; on a smaller target they are decoded
// smaller (see SetTarget). The size a texture reports stays the file's.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
 public:
  // The texture of a content picture ("Sprites/UI/panel"; the ".png" may be left out). Its
  // size is read from the file's header; its pixels are decoded on a worker. Null (logged)
  // when the path leaves the content folder, is missing, or is not a picture.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // The same for a file path the caller has already checked.
  static std::shared_ptr<Texture> LoadFile(const std::string& file);

  // The drawing target's size: pictures are decoded at the scale it needs (never above 1).
  static void SetTarget(int width, int height);
  static float decodeScale();

  // Once a frame: lets go of textures no one but the cache has held for kKeepFrames frames.
  static void EndFrame();
  // Lets go at once of every texture no one else holds (tests, a display change).
  static void Trim();
  // Textures the cache holds (in use or waiting to be let go).
  static std::size_t size();
  // Their files, and of those the ones drawn since loaded (tools that measure what a
  // screen shows).
  static std::vector<std::string> files();
  static std::vector<std::string> drawnFiles();

  static constexpr int kArtScreenWidth = 1080;
  static constexpr int kArtScreenHeight = 1920;
  static constexpr int kKeepFrames = 30;
};

}  // namespace engine
