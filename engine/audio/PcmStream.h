#pragma once
// A long mp3 kept compressed and decoded in small blocks as it plays, so a song costs its
// file size plus a few blocks instead of its whole length in samples. A worker of its own
// decodes the blocks ahead of the one being read, so the thread that renders (the sound
// card's, or the frame's for manual devices; the only one that reads a stream) normally
// just copies; it decodes a block itself only when it jumps to one not yet decoded.
#include <sys/types.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct mpg123_handle_struct;

namespace engine {

class PcmStream {
 public:
  static constexpr int64_t kBlockFrames = 16384;
  static constexpr int kBlocks = 6;
  // Blocks kept decoded after the one being read (the first ones again after the last, for
  // a loop).
  static constexpr int kAhead = 3;

  // Reads the stream's format and exact length (a scan of the frame headers); nullptr
  // with `error` set when the bytes are not a playable mp3.
  static std::shared_ptr<PcmStream> Open(std::vector<uint8_t> bytes, std::string& error);
  ~PcmStream();
  PcmStream(const PcmStream&) = delete;
  PcmStream& operator=(const PcmStream&) = delete;

  int channels() const { return channels_; }
  int rate() const { return rate_; }
  int64_t frames() const { return frames_; }
  size_t compressedBytes() const { return bytes_.size(); }

  // Copies frames [first, first + count) interleaved into `out`; frames past the end, or
  // a block that cannot be decoded, read as silence.
  void Read(int64_t first, int64_t count, int16_t* out);
  // Blocks the reader had to decode itself since the stream opened.
  int64_t misses() const { return misses_.load(); }
  // Waits until the blocks ahead of the last read are decoded (tests and benchmarks).
  void WaitForAhead();

 private:
  PcmStream() = default;
  int64_t blockCount() const { return (frames_ + kBlockFrames - 1) / kBlockFrames; }
  // Copies `n` frames from `offset` of block `index` when it is decoded.
  bool CopyFrom(int64_t index, int64_t offset, int64_t n, int16_t* out);
  bool Has(int64_t index);
  // Decodes block `index` into `into` (the decoder is shared, so one at a time).
  void Decode(int64_t index, std::vector<int16_t>& into);
  // Puts a decoded block in the least recently used slot outside [keepFirst, keepFirst +
  // kAhead]; `block` gets that slot's old storage back.
  void Install(int64_t index, std::vector<int16_t>& block, int64_t keepFirst);
  void DecodeAhead();
  void StartWorker();
  static ssize_t ReadMemory(void* handle, void* buffer, size_t bytes);
  static off_t SeekMemory(void* handle, off_t offset, int whence);

  struct Memory {
    const uint8_t* data = nullptr;
    size_t size = 0, pos = 0;
  };
  std::vector<uint8_t> bytes_;
  Memory memory_;
  mpg123_handle_struct* handle_ = nullptr;
  int channels_ = 0, rate_ = 0;
  int64_t frames_ = 0;
  std::mutex decoder_;      // the mpg123 handle and decoderAt_
  int64_t decoderAt_ = -1;  // the frame the decoder reads next (-1: unknown)
  struct Slot {
    int64_t index = -1;
    uint64_t used = 0;
    std::vector<int16_t> samples;
  };
  std::mutex table_;  // the slots; held only to look up, copy out or swap in a block
  std::array<Slot, kBlocks> slots_;
  uint64_t clock_ = 0;
  std::vector<int16_t> missBlock_;   // the reader's own, for a block it must decode
  std::vector<int16_t> aheadBlock_;  // the worker's
  std::atomic<int64_t> misses_{0};

  std::mutex wake_;
  std::condition_variable wakeCv_;
  std::condition_variable doneCv_;
  int64_t wanted_ = 0;    // the block the reader is at
  int64_t settled_ = -1;  // the last `wanted_` the worker finished decoding ahead of
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine
