#pragma once
// Turns the bytes of an .mp3 or .wav file into PCM. Pure functions, safe on any thread.
// Every length comes from the data actually decoded, never from what a header claims;
// running out of memory ends in a failed result, not an exception.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace engine {

struct DecodeResult {
  bool ok = false;
  PcmData pcm;
  std::string error;  // set when !ok
};

// mp3 through libmpg123 with gapless decoding; every mp3 in the game goes through here.
// A damaged frame is skipped (the decoder resyncs); a stream longer than kMaxClipSeconds
// is refused.
DecodeResult DecodeMp3(const uint8_t* data, size_t size,
                       SampleFormat format = SampleFormat::Float32);
// RIFF/WAVE: PCM 8/16/24/32-bit, float 32/64, plain or extensible header. A file whose
// rate and length make it longer than kMaxClipSeconds is refused.
DecodeResult DecodeWav(const uint8_t* data, size_t size,
                       SampleFormat format = SampleFormat::Float32);
// Picks the decoder from the content (a RIFF header means wav, anything else is tried as mp3).
DecodeResult DecodeAudio(const std::vector<uint8_t>& bytes,
                         SampleFormat format = SampleFormat::Float32);

}  // namespace engine
