/*
 * Keeps a picture's pixels on the CPU and puts off a file's decode until something needs it. A
 * texture from FromFile is in one of three states: a job pending, pixels held in image_, or pixels
 * released. image() is the way back to held pixels, and GetPixel and OwnPixels both go through it.
 * SetPixel and SetPixels first call OwnPixels, which cuts the link to the file, because a later
 * re-read would lose the change. Only the job has a lock; the texture's own fields have none, so
 * calls on one texture must not overlap across threads.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/ImageShrink.h"
#include "engine/render/PictureWorkers.h"

namespace engine {

namespace {
// Ids start at 1, and the atomic counter keeps them distinct when textures are made on several
// threads.
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// A file that cannot be opened and an empty one both end with no bytes, so one check covers both.
std::optional<Image> ReadPicture(const std::string& file, int width, int height) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    Log::Warning("Texture: cannot read " + file);
    return std::nullopt;
  }
  return DecodePicture(bytes.data(), bytes.size(), width, height);
}
}  // namespace

// One file's decode: a worker runs it, unless whoever needs the pixels first gets there
// before any worker has begun, and then decodes it on its own thread instead of waiting.
class PictureJob {
 public:
  PictureJob(std::shared_ptr<const std::string> file, int width, int height)
      : file_(std::move(file)), width_(width), height_(height) {}

  // The job is claimed under the lock but decoded outside it, so done() never has to wait for a
  // whole file read. When Take has claimed it first, the worker returns with nothing to do.
  void RunIfQueued() {
    {
      std::lock_guard lock(mutex_);
      if (state_ != State::Queued) return;
      state_ = State::Running;
    }
    auto image = ReadPicture(*file_, width_, height_);
    {
      std::lock_guard lock(mutex_);
      result_ = std::move(image);
      state_ = State::Done;
    }
    done_.notify_all();
  }

  // Call this once per job. When it claims a queued job it returns the picture directly and the
  // state stays Running, so a second call would wait forever; image() drops the job right after.
  std::optional<Image> Take() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Queued) {
      state_ = State::Running;
      lock.unlock();
      return ReadPicture(*file_, width_, height_);
    }
    // The predicate is checked before sleeping, so a worker that finished earlier is not missed.
    done_.wait(lock, [&] { return state_ == State::Done; });
    return std::move(result_);
  }

  bool done() {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
  }

 private:
  enum class State { Queued, Running, Done };
  std::shared_ptr<const std::string> file_;
  int width_, height_;
  std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::Queued;
  // Also empty after a failed decode: Done means finished, not succeeded.
  std::optional<Image> result_;
};

Texture::Texture(Image image) : id_(NextTextureId()) {
  SetImage(std::move(image));
}

Texture::~Texture() = default;

// Sets both sizes from the image, so a texture that was held shrunk becomes full size. It touches
// neither file_ nor version_; callers handle those.
void Texture::SetImage(Image image) {
  image_ = std::move(image);
  width_ = pixelWidth_ = image_.width;
  height_ = pixelHeight_ = image_.height;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
  return std::make_shared<Texture>(Image(width, height, fill));
}

std::shared_ptr<Texture> Texture::FromImage(Image image) {
  return std::make_shared<Texture>(std::move(image));
}

// Decodes at once on the calling thread. The result has no file_, so ReleasePixels never drops its
// pixels.
std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  auto img = Image::LoadFile(path);
  if (!img) return nullptr;
  return FromImage(std::move(*img));
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& file, int width, int height,
                                           float scale) {
  if (width <= 0 || height <= 0) return nullptr;
  auto t = std::make_shared<Texture>();
  // image_ stays empty until image() runs, so the sizes are filled in from the arguments rather
  // than through SetImage.
  t->file_ = std::make_shared<const std::string>(file);
  t->width_ = width;
  t->height_ = height;
  t->pixelWidth_ = ScaledSize(width, scale);
  t->pixelHeight_ = ScaledSize(height, scale);
  // Not decoded yet: a picture of a panel that never opens is never read.
  t->pending_ = std::make_shared<PictureJob>(t->file_, t->pixelWidth_, t->pixelHeight_);
  return t;
}

void Texture::RequestDecode() const {
  if (!pending_ || requested_) return;
  requested_ = true;
  // The worker gets a weak pointer: if the texture is destroyed or drops its job first, the decode
  // is skipped.
  PictureWorkers::Run([weak = std::weak_ptr<PictureJob>(pending_)] {
    if (auto j = weak.lock()) j->RunIfQueued();
  });
}

bool Texture::decodeRequested() const {
  return !pending_ || requested_;
}

const Image& Texture::image() const {
  if (!pending_ && !released_) return image_;
  // After a release a new job is made here and never handed to the workers, so Take reads the file
  // on this thread.
  if (!pending_) pending_ = std::make_shared<PictureJob>(file_, pixelWidth_, pixelHeight_);
  auto decoded = pending_->Take();
  pending_.reset();
  requested_ = false;
  released_ = false;
  // GetPixel maps coordinates with pixelWidth_ and pixelHeight_, so only an image of exactly that
  // size is accepted.
  if (decoded && decoded->width == pixelWidth_ && decoded->height == pixelHeight_) {
    image_ = std::move(*decoded);
  } else {
    // Changed or damaged since its header was read: keep the promised size, drawn clear.
    Log::Warning("Texture: " + *file_ + " no longer decodes at " + std::to_string(width_) + "x" +
                 std::to_string(height_));
    image_ = Image(pixelWidth_, pixelHeight_);
  }
  return image_;
}

// A released texture returns before RequestDecode, so polling it never starts a re-read. A failed
// decode also counts as ready, since image() then gives the clear picture without waiting.
bool Texture::pixelsReady() const {
  if (released_) return false;
  RequestDecode();
  return !pending_ || pending_->done();
}

bool Texture::readyToDraw() const { return released_ || pixelsReady(); }

// Unlike pixelsReady this starts nothing, so a picture no one has asked for stays in this state.
bool Texture::decoding() const {
  return pending_ && !pending_->done();
}

bool Texture::ReleasePixels() const {
  // Set before the test below, so textures whose pixels cannot be dropped are marked as drawn too.
  drawn_ = true;
  if (!file_ || pending_ || released_) return false;
  image_ = Image();
  released_ = true;
  return true;
}

void Texture::OwnPixels() {
  if (!file_) return;
  // Must come before file_.reset(), because image() may have to read the file again.
  Image pixels = image();
  // Stretches a shrunk picture to full size by repeating pixels. With 100x100 held at 50x50, x =
  // 99 reads column 99 * 50 / 100 = 49, and each held pixel fills a 2x2 block.
  if (pixels.width != width_ || pixels.height != height_) {
    Image full(width_, height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        full.SetPixel(x, y, pixels.GetPixel(x * pixelWidth_ / width_, y * pixelHeight_ / height_));
    pixels = std::move(full);
  }
  file_.reset();
  SetImage(std::move(pixels));
}

std::vector<Color> Texture::GetPixels() const {
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(width()) * height());
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) out.push_back(GetPixel(x, y));
  return out;
}

bool Texture::SetPixels(const std::vector<Color>& pixels) {
  // Checked before OwnPixels, so a refused call leaves both the pixels and the link to the file
  // alone.
  if (pixels.size() != static_cast<size_t>(width()) * height()) {
    Log::Error("Texture: SetPixels needs " + std::to_string(width() * height()) + " pixels, got " +
               std::to_string(pixels.size()));
    return false;
  }
  OwnPixels();
  size_t i = 0;
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) SetPixel(x, y, pixels[i++]);
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  const Image& pixels = image();
  const int row = height() - 1 - y;
  if (pixelWidth_ == width_ && pixelHeight_ == height_) return pixels.GetPixel(x, row);
  // Needed before scaling: integer division would turn x = -1 at half size into -50 / 100 = 0 and
  // return an edge pixel.
  if (x < 0 || row < 0 || x >= width_ || row >= height_) return Color::Clear();
  return pixels.GetPixel(x * pixelWidth_ / width_, row * pixelHeight_ / height_);
}

// Only the first write pays for OwnPixels; after that file_ is null and it returns at once. The
// version is not raised here, so the caller has to call Apply() when done.
void Texture::SetPixel(int x, int y, Color c) {
  OwnPixels();
  image_.SetPixel(x, height() - 1 - y, c);
}

bool Texture::Reinitialize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Texture: refused size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  // The job and flags must go along with the old picture, or the next image() would put the file's
  // pixels over the new ones.
  pending_.reset();
  requested_ = false;
  released_ = false;
  file_.reset();
  SetImage(Image(width, height));
  return true;
}

bool Texture::LoadImage(const void* data, std::size_t size) {
  // Decoded before anything is reset, so a failure leaves the texture as it was.
  auto img = Image::Decode(data, size);
  if (!img) return false;
  pending_.reset();
  requested_ = false;
  released_ = false;
  file_.reset();
  SetImage(std::move(*img));
  Apply();
  return true;
}

}  // namespace engine
