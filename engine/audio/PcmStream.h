#pragma once
// A long mp3 kept compressed and decoded in small blocks as it plays, so a song costs its
// file size plus a few blocks instead of its whole length in samples. Blocks are decoded
// on the thread that renders (the sound card's, or the frame's for manual devices), the
// only thread that reads a stream once it plays.
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct mpg123_handle_struct;

namespace engine {

class PcmStream {
 public:
  static constexpr int64_t kBlockFrames = 16384;
  static constexpr int kBlocks = 4;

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

 private:
  PcmStream() = default;
  const int16_t* Block(int64_t index);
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
  int64_t decoderAt_ = -1;  // the frame the decoder reads next (-1: unknown)
  struct Slot {
    int64_t index = -1;
    uint64_t used = 0;
    std::vector<int16_t> samples;
  };
  std::array<Slot, kBlocks> slots_;
  uint64_t clock_ = 0;
};

}  // namespace engine
