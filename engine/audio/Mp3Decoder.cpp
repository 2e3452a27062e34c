// mp3 decoding from memory. One handle per call, so decodes can run in parallel.
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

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

// The same decoder settings for every file: gapless, float output, quiet.
bool Configure(mpg123_handle* h) {
  if (mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_FLOAT, 0) !=
      MPG123_OK)
    return false;
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  return true;
}

}  // namespace

DecodeResult DecodeMp3(const uint8_t* data, size_t size) {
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
  if (!h || !Configure(h)) {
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
  off_t expected = mpg123_length(h);
  if (expected > 0) pcm.samples.reserve(static_cast<size_t>(expected) * channels);

  unsigned char buffer[32768];
  for (;;) {
    size_t done = 0;
    int rc = mpg123_read(h, buffer, sizeof(buffer), &done);
    size_t values = done / sizeof(float);
    const float* f = reinterpret_cast<const float*>(buffer);
    pcm.samples.insert(pcm.samples.end(), f, f + values);
    if (rc == MPG123_DONE) break;
    if (rc == MPG123_NEW_FORMAT) {
      mpg123_getformat(h, &rate, &channels, &encoding);
      if (channels != pcm.channels || rate != pcm.rate) {
        result.error = "mp3 changes format mid-stream";
        return result;
      }
      continue;
    }
    if (rc != MPG123_OK) {
      // Keep what decoded so far when the tail is damaged.
      if (pcm.samples.empty()) {
        result.error = std::string("mp3 decode failed: ") + mpg123_strerror(h);
        return result;
      }
      break;
    }
  }
  pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % pcm.channels);
  result.ok = true;
  return result;
}

}  // namespace engine
