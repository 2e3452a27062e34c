#include "engine/audio/PcmStream.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/audio/PcmData.h"

namespace engine {
namespace {

bool InitLibrary() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = mpg123_init() == MPG123_OK; });
  return ok;
}

}  // namespace

ssize_t PcmStream::ReadMemory(void* handle, void* buffer, size_t bytes) {
  auto* m = static_cast<Memory*>(handle);
  const size_t n = std::min(bytes, m->size - m->pos);
  if (n == 0) return 0;  // also an empty file, whose data() may be null
  std::memcpy(buffer, m->data + m->pos, n);
  m->pos += n;
  return static_cast<ssize_t>(n);
}

off_t PcmStream::SeekMemory(void* handle, off_t offset, int whence) {
  auto* m = static_cast<Memory*>(handle);
  const off_t base = whence == SEEK_CUR   ? static_cast<off_t>(m->pos)
                     : whence == SEEK_END ? static_cast<off_t>(m->size)
                                          : 0;
  const off_t target = base + offset;
  if (target < 0 || target > static_cast<off_t>(m->size)) return -1;
  m->pos = static_cast<size_t>(target);
  return target;
}

std::shared_ptr<PcmStream> PcmStream::Open(std::vector<uint8_t> bytes, std::string& error) {
  if (!InitLibrary()) {
    error = "mpg123 could not start";
    return nullptr;
  }
  std::shared_ptr<PcmStream> s(new PcmStream());
  s->bytes_ = std::move(bytes);
  s->memory_ = {s->bytes_.data(), s->bytes_.size(), 0};
  int err = MPG123_OK;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  s->handle_ = h;
  if (!h) {
    error = "mpg123 setup failed";
    return nullptr;
  }
  mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_param(h, MPG123_RESYNC_LIMIT, -1, 0);
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_replace_reader_handle(h, &PcmStream::ReadMemory, &PcmStream::SeekMemory, nullptr) !=
          MPG123_OK ||
      mpg123_open_handle(h, &s->memory_) != MPG123_OK ||
      mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
      channels > 2) {
    error = "not an mp3 stream";
    return nullptr;
  }
  // The exact length from the frames themselves (a header's claim is not trusted).
  if (mpg123_scan(h) != MPG123_OK) {
    error = std::string("mp3 scan failed: ") + mpg123_strerror(h);
    return nullptr;
  }
  const off_t length = mpg123_length(h);
  if (length <= 0 || length > static_cast<off_t>(kMaxClipSeconds * rate)) {
    error = length <= 0 ? "mp3 holds no sound" : "mp3 is longer than a song can be";
    return nullptr;
  }
  s->rate_ = static_cast<int>(rate);
  s->channels_ = channels;
  s->frames_ = length;
  for (Slot& slot : s->slots_) slot.samples.assign(kBlockFrames * channels, 0);
  mpg123_seek(h, 0, SEEK_SET);
  s->decoderAt_ = 0;
  return s;
}

PcmStream::~PcmStream() {
  if (!handle_) return;
  mpg123_close(handle_);
  mpg123_delete(handle_);
}

const int16_t* PcmStream::Block(int64_t index) {
  ++clock_;
  Slot* victim = &slots_[0];
  for (Slot& slot : slots_) {
    if (slot.index == index) {
      slot.used = clock_;
      return slot.samples.data();
    }
    if (slot.used < victim->used) victim = &slot;
  }
  const int64_t first = index * kBlockFrames;
  if (decoderAt_ != first) {
    decoderAt_ = mpg123_seek(handle_, static_cast<off_t>(first), SEEK_SET) == first ? first : -1;
  }
  victim->index = index;
  victim->used = clock_;
  std::fill(victim->samples.begin(), victim->samples.end(), 0);
  if (decoderAt_ != first) return victim->samples.data();  // silence where it cannot seek
  auto* out = reinterpret_cast<unsigned char*>(victim->samples.data());
  const size_t want = victim->samples.size() * sizeof(int16_t);
  size_t got = 0;
  int errors = 0;
  while (got < want) {
    size_t done = 0;
    const int rc = mpg123_read(handle_, out + got, want - got, &done);
    got += done;
    if (rc == MPG123_DONE || rc == MPG123_NEED_MORE) break;
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT && ++errors > 64) break;
  }
  decoderAt_ = got == want ? first + kBlockFrames : -1;
  return victim->samples.data();
}

void PcmStream::Read(int64_t first, int64_t count, int16_t* out) {
  while (count > 0) {
    if (first < 0 || first >= frames_) {
      const int64_t n = first < 0 ? std::min(count, -first) : count;
      std::fill(out, out + n * channels_, 0);
      out += n * channels_;
      first += n;
      count -= n;
      continue;
    }
    const int64_t index = first / kBlockFrames;
    const int64_t offset = first - index * kBlockFrames;
    const int64_t n = std::min({count, kBlockFrames - offset, frames_ - first});
    const int16_t* block = Block(index);
    std::memcpy(out, block + offset * channels_, static_cast<size_t>(n * channels_) * 2);
    out += n * channels_;
    first += n;
    count -= n;
  }
}

}  // namespace engine
