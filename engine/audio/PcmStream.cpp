/*
 * Plays an mp3 held in memory by keeping a few decoded blocks in a small table of slots. Open sets
 * up the decoder, scans the length and starts the worker; from then on Read copies out of the
 * table and posts the block it is at in wanted_, which wakes the worker to fill in the blocks
 * after it. Three locks split the shared state: decoder_ for the mpg123 handle, table_ for the
 * slots, wake_ for the hand-over between the threads. No method here holds two of them at once, so
 * they need no order.
 */
#include "engine/audio/PcmStream.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/audio/PcmData.h"

namespace engine {
namespace {

// The outcome is remembered, so a failed start is not tried again and later Opens fail too.
bool InitLibrary() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = mpg123_init() == MPG123_OK; });
  return ok;
}

}  // namespace

ssize_t PcmStream::ReadMemory(void* handle, void* buffer, size_t bytes) {
  auto* m = static_cast<Memory*>(handle);
  // pos never passes size (SeekMemory refuses such targets), so this subtraction cannot wrap.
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
  // With 1000 bytes, SEEK_END and -128 land on 872. Landing exactly on the size is allowed; the
  // next read then returns 0, the end of the file.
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
  // memory_ points into bytes_, and mpg123 is given the address of memory_, so neither may change
  // or move while the handle lives.
  s->memory_ = {s->bytes_.data(), s->bytes_.size(), 0};
  int err = MPG123_OK;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  // Stored before the check so that the destructor frees the handle on every failed return below.
  s->handle_ = h;
  if (!h) {
    error = "mpg123 setup failed";
    return nullptr;
  }
  mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_param(h, MPG123_RESYNC_LIMIT, -1, 0);
  // All output formats are cleared and only 16-bit ones allowed again, because the slots hold
  // int16_t.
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
  // Every buffer must have this same size: Install swaps them around, and Decode takes the amount
  // to decode from the size.
  for (Slot& slot : s->slots_) slot.samples.assign(kBlockFrames * channels, 0);
  s->missBlock_.assign(kBlockFrames * channels, 0);
  s->aheadBlock_.assign(kBlockFrames * channels, 0);
  mpg123_seek(h, 0, SEEK_SET);
  s->decoderAt_ = 0;
  s->StartWorker();  // the first blocks are decoded before the stream is asked to play
  return s;
}

PcmStream::~PcmStream() {
  if (worker_.joinable()) {
    {
      // Setting stop_ under the lock keeps the worker from missing it between testing its
      // condition and going to sleep. The join has to come before the handle is closed, since the
      // worker may still be decoding.
      std::lock_guard lock(wake_);
      stop_ = true;
    }
    wakeCv_.notify_all();
    worker_.join();
  }
  if (!handle_) return;
  mpg123_close(handle_);
  mpg123_delete(handle_);
}

void PcmStream::StartWorker() {
  worker_ = std::thread([this] { DecodeAhead(); });
}

void PcmStream::DecodeAhead() {
  std::unique_lock lock(wake_);
  while (!stop_) {
    // settled_ starts at -1 and wanted_ at 0, so the first pass does not wait and decodes from
    // block 0.
    if (settled_ == wanted_) {
      wakeCv_.wait(lock, [&] { return stop_ || settled_ != wanted_; });
      continue;
    }
    const int64_t at = wanted_;
    // Decoding runs without wake_, so Read can post a new position without waiting for it.
    lock.unlock();
    const int64_t count = blockCount();
    for (int k = 0; k <= kAhead && k < count; ++k) {
      // Wraps for a loop: with 10 blocks and the reader at 8, this visits 8, 9, 0 and 1.
      const int64_t index = (at + k) % count;
      if (Has(index)) continue;
      Decode(index, aheadBlock_);
      Install(index, aheadBlock_, at);
      std::lock_guard check(wake_);
      if (stop_ || wanted_ != at) break;  // the reader moved on: start from where it is
    }
    lock.lock();
    // If the reader moved meanwhile, settled_ stays behind and the loop runs again for the new
    // position; blocks already held are skipped.
    if (wanted_ == at) {
      settled_ = at;
      doneCv_.notify_all();
    }
  }
}

void PcmStream::WaitForAhead() {
  std::unique_lock lock(wake_);
  doneCv_.wait(lock, [&] { return stop_ || settled_ == wanted_; });
}

bool PcmStream::Has(int64_t index) {
  std::lock_guard lock(table_);
  for (const Slot& slot : slots_)
    if (slot.index == index) return true;
  return false;
}

bool PcmStream::CopyFrom(int64_t index, int64_t offset, int64_t n, int16_t* out) {
  // The copy is made under the lock so that Install cannot swap the samples away halfway.
  std::lock_guard lock(table_);
  for (Slot& slot : slots_) {
    if (slot.index != index) continue;
    slot.used = ++clock_;
    std::memcpy(out, slot.samples.data() + offset * channels_,
                static_cast<size_t>(n * channels_) * 2);
    return true;
  }
  return false;
}

void PcmStream::Install(int64_t index, std::vector<int16_t>& block, int64_t keepFirst) {
  const int64_t count = blockCount();
  auto kept = [&](int64_t i) {
    if (i < 0) return false;
    // The distance ahead, going round the end: with 10 blocks and keepFirst 8, block 1 gives -7 +
    // 10 = 3 and is kept, block 2 gives 4 and is not.
    const int64_t ahead = ((i - keepFirst) % count + count) % count;
    return ahead <= kAhead;
  };
  std::lock_guard lock(table_);
  Slot* victim = nullptr;
  for (Slot& slot : slots_) {
    if (slot.index == index) return;  // decoded meanwhile by the other side
    if (kept(slot.index) && slot.index != -1) continue;
    // Empty slots have used 0 and the clock hands out 1 first, so they are taken before any
    // decoded block.
    if (!victim || slot.used < victim->used) victim = &slot;
  }
  if (!victim) {
    victim = &slots_[0];
    for (Slot& slot : slots_)
      if (slot.used < victim->used) victim = &slot;
  }
  victim->index = index;
  victim->used = ++clock_;
  // Swapping keeps the time under the lock short and allocates nothing.
  victim->samples.swap(block);
}

void PcmStream::Decode(int64_t index, std::vector<int16_t>& into) {
  std::lock_guard lock(decoder_);
  const int64_t first = index * kBlockFrames;
  // Consecutive blocks continue where the decoder stands; only a jump costs a seek.
  if (decoderAt_ != first) {
    decoderAt_ = mpg123_seek(handle_, static_cast<off_t>(first), SEEK_SET) == first ? first : -1;
  }
  // The buffer still holds an older block after a swap, and the last block of a song is usually
  // shorter than the buffer.
  std::fill(into.begin(), into.end(), 0);
  if (decoderAt_ != first) return;  // silence where it cannot seek
  auto* out = reinterpret_cast<unsigned char*>(into.data());
  const size_t want = into.size() * sizeof(int16_t);
  size_t got = 0;
  int errors = 0;
  while (got < want) {
    size_t done = 0;
    const int rc = mpg123_read(handle_, out + got, want - got, &done);
    got += done;
    if (rc == MPG123_DONE || rc == MPG123_NEED_MORE) break;
    // Damaged frames are skipped over, but the 65th error gives the block up, leaving the rest
    // silent.
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT && ++errors > 64) break;
  }
  // After a short block the position counts as unknown, which forces a seek next time.
  decoderAt_ = got == want ? first + kBlockFrames : -1;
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
    // Stops at the block's edge: 256 frames from 16380 are 4 from block 0, then 252 from block 1.
    const int64_t n = std::min({count, kBlockFrames - offset, frames_ - first});
    if (!CopyFrom(index, offset, n, out)) {
      // Jumped ahead of the worker (a seek): this block cannot wait for it.
      misses_.fetch_add(1);
      // This may first wait for the block the worker is decoding, as both use one decoder.
      Decode(index, missBlock_);
      Install(index, missBlock_, index);
      if (!CopyFrom(index, offset, n, out)) std::fill(out, out + n * channels_, 0);
    }
    out += n * channels_;
    first += n;
    count -= n;
    bool moved = false;
    {
      std::lock_guard lock(wake_);
      if (wanted_ != index) {
        wanted_ = index;
        moved = true;
      }
    }
    if (moved) wakeCv_.notify_one();
  }
}

}  // namespace engine
