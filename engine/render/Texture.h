#pragma once
// A picture the renderer can draw. Pixels live on the CPU; the renderer uploads
// them on first draw and again after Apply(), so textures work before a window exists.
//
// A texture read from a file (FromFile) knows its size at once; its pixels are decoded on a
// worker once something asks for them (RequestDecode, the frame's look-ahead, pixelsReady),
// so a picture that is loaded but never shown costs no decode. A draw or read before the
// worker is done waits for it. Its pixels may be held smaller
// than its size (a picture shrunk for a small screen): width/height, rects and GetPixel stay
// in the file's pixels. Once the renderer holds its own copy it may drop the CPU one; the
// file is read again if anything asks for the pixels after that.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class PictureJob;

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture() : Texture(Image()) {}
  explicit Texture(Image image);
  ~Texture();

  static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
  static std::shared_ptr<Texture> FromImage(Image image);
  // Null (logged) when the file is missing or does not decode.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // A picture file whose header says it is width x height, decoded on a worker and held at
  // `scale` of that size when the scale is below 1.
  static std::shared_ptr<Texture> FromFile(const std::string& file, int width, int height,
                                           float scale);

  int width() const { return width_; }
  int height() const { return height_; }
  // The size the pixels are held at (smaller than width x height for a shrunk picture).
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // The pixels at pixelWidth x pixelHeight, waiting for (or doing) their decode if needed.
  const Image& image() const;
  // Starts the decode on a worker if no one has asked for it yet. Cheap when already asked.
  void RequestDecode() const;
  // True once the decode has been asked for (or the pixels were never a file's to decode).
  bool decodeRequested() const;
  // True once the pixels are in memory (no wait in image()); asks for the decode if no one has.
  bool pixelsReady() const;
  // True when drawing it now would not wait: its pixels are in memory or a renderer already
  // holds them (pixelsReady stays false once the CPU copy is dropped). Asks for the decode.
  bool readyToDraw() const;
  // True while its picture is not decoded yet: drawing it now would wait.
  bool decoding() const;
  // A renderer holds a copy now: drops the CPU one of a picture read from a file (read again
  // on demand); false, nothing dropped, for a texture made or changed in code.
  bool ReleasePixels() const;
  bool fromFile() const { return file_ != nullptr; }
  // A renderer has taken a copy of these pixels at least once.
  bool drawn() const { return drawn_; }

  // Pixels as colours, rows bottom to top (the order texture coordinates use).
  std::vector<Color> GetPixels() const;
  // Needs exactly width*height colours, same order; false (logged) otherwise.
  bool SetPixels(const std::vector<Color>& pixels);
  Color GetPixel(int x, int y) const;  // y from the bottom
  void SetPixel(int x, int y, Color c);
  // New size, contents cleared; false for a size of 0 or less.
  bool Reinitialize(int width, int height);
  // Replaces the picture with decoded file data; false (texture unchanged) when it does not decode.
  bool LoadImage(const void* data, std::size_t size);
  // Marks the pixels changed so the next draw uploads them.
  void Apply() { ++version_; }

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  // Code is about to change the pixels: they become this texture's own, at its full size.
  void OwnPixels();
  void SetImage(Image image);

  // The pixels are a copy of the file's when file_ is set, hence mutable.
  mutable Image image_;
  mutable std::shared_ptr<PictureJob> pending_;
  mutable bool requested_ = false;  // pending_ has been handed to the workers
  mutable bool released_ = false;
  mutable bool drawn_ = false;
  std::shared_ptr<const std::string> file_;
  int width_ = 0, height_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
