// mp3 decoding from memory. One handle per call, so decodes can run in parallel.
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "engine/audio/AudioDecoder.h"

namespace engine {
namespace {

struct MemoryStream {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

ssize_t ReadMemory(void* handle, void* buffer, size_t bytes) {
  auto* s = static_cast<MemoryStream*>(handle);
  size_t n = std::min(bytes, s->size - s->pos);
  std::memcpy(buffer, s->data + s->pos, n);
  s->pos += n;
  return static_cast<ssize_t>(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(handle);
  off_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<off_t>(s->pos);
  if (whence == SEEK_END) base = static_cast<off_t>(s->size);
  off_t target = base + offset;
  if (target < 0 || target > static_cast<off_t>(s->size)) return -1;
  s->pos = static_cast<size_t>(target);
  return target;
}

bool InitLibrary() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = mpg123_init() == MPG123_OK; });
  return ok;
}

struct HandleCloser {
  mpg123_handle* h;
  ~HandleCloser() {
    if (!h) return;
    mpg123_close(h);
    mpg123_delete(h);
  }
};

// The same decoder settings for every file: gapless, quiet, one sample format.
bool Configure(mpg123_handle* h, SampleFormat format) {
  const long flags =
      MPG123_GAPLESS | MPG123_QUIET | (format == SampleFormat::Float32 ? MPG123_FORCE_FLOAT : 0);
  if (mpg123_param(h, MPG123_FLAGS, flags, 0) != MPG123_OK) return false;
  // Skip over damaged stretches instead of giving up on the track.
  mpg123_param(h, MPG123_RESYNC_LIMIT, -1, 0);
  mpg123_format_none(h);
  const int encoding = format == SampleFormat::Float32 ? MPG123_ENC_FLOAT_32 : MPG123_ENC_SIGNED_16;
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, encoding);
  return true;
}

// Appends decoded bytes; false when memory runs out or the clip grows past the cap.
template <typename T>
bool Append(std::vector<T>& out, const unsigned char* bytes, size_t count, size_t cap) {
  const size_t values = count / sizeof(T);
  if (out.size() + values > cap) return false;
  try {
    const T* v = reinterpret_cast<const T*>(bytes);
    out.insert(out.end(), v, v + values);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Consecutive read errors tolerated before the rest of the stream is given up.
constexpr int kMaxReadErrors = 64;

}  // namespace

DecodeResult DecodeMp3(const uint8_t* data, size_t size, SampleFormat format) {
  DecodeResult result;
  if (!InitLibrary()) {
    result.error = "mpg123 could not start";
    return result;
  }
  if (!data || size == 0) {
    result.error = "no data";
    return result;
  }
  int err = MPG123_OK;
  HandleCloser handle{mpg123_new(nullptr, &err)};
  mpg123_handle* h = handle.h;
  if (!h || !Configure(h, format)) {
    result.error = std::string("mpg123 setup failed: ") + mpg123_plain_strerror(err);
    return result;
  }
  MemoryStream stream{data, size, 0};
  if (mpg123_replace_reader_handle(h, ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
      mpg123_open_handle(h, &stream) != MPG123_OK) {
    result.error = std::string("mpg123 open failed: ") + mpg123_strerror(h);
    return result;
  }
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
      channels > 2) {
    result.error = "not an mp3 stream";
    return result;
  }
  PcmData& pcm = result.pcm;
  pcm.rate = static_cast<int>(rate);
  pcm.channels = channels;
  // Nothing is reserved from the header's frame count: a header can claim anything.
  const size_t cap = static_cast<size_t>(kMaxClipSeconds * rate) * channels;
  const bool wide = format == SampleFormat::Float32;
  auto decoded = [&] { return wide ? pcm.samples.size() : pcm.samples16.size(); };
  // Room for what the file's bytes can hold at the first frame's bit rate. Pages never
  // written stay free, so an overestimate costs nothing; a failure only skips the reservation.
  mpg123_frameinfo info{};
  if (mpg123_info(h, &info) == MPG123_OK && info.bitrate > 0) {
    const double seconds = static_cast<double>(size) * 8 / (info.bitrate * 1000.0);
    const size_t estimate = std::min(cap, static_cast<size_t>(seconds * rate * 1.05) * channels);
    try {
      if (wide)
        pcm.samples.reserve(estimate);
      else
        pcm.samples16.reserve(estimate);
    } catch (const std::bad_alloc&) {
    }
  }

  unsigned char buffer[32768];
  int errors = 0;
  bool sameFormat = true;
  for (;;) {
    size_t done = 0;
    int rc = mpg123_read(h, buffer, sizeof(buffer), &done);
    if (!sameFormat) done = 0;  // a false sync in damaged data: its output is noise
    const bool kept =
        wide ? Append(pcm.samples, buffer, done, cap) : Append(pcm.samples16, buffer, done, cap);
    if (!kept) {
      result.error = decoded() + done / (wide ? 4 : 2) > cap ? "mp3 is longer than a song can be"
                                                             : "out of memory decoding mp3";
      pcm = PcmData{};
      return result;
    }
    if (rc == MPG123_DONE) break;
    if (rc == MPG123_NEW_FORMAT) {
      // A real stream keeps one format; another one mid-stream is damage, skipped until the
      // stream's own frames come back.
      mpg123_getformat(h, &rate, &channels, &encoding);
      sameFormat = channels == pcm.channels && rate == pcm.rate;
      if (!sameFormat && ++errors > kMaxReadErrors) break;
      continue;
    }
    if (rc == MPG123_OK) {
      errors = 0;
      continue;
    }
    // A damaged frame: the decoder resyncs on the next read; give up only on a dead stream.
    if (rc == MPG123_NEED_MORE || ++errors > kMaxReadErrors) break;
  }
  if (decoded() == 0) {
    result.error = std::string("mp3 decode failed: ") + mpg123_strerror(h);
    return result;
  }
  if (wide)
    pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % pcm.channels);
  else
    pcm.samples16.resize(pcm.samples16.size() - pcm.samples16.size() % pcm.channels);
  result.ok = true;
  return result;
}

}  // namespace engine
