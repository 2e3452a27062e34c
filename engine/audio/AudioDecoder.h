#pragma once
// Turns the bytes of an .mp3 or .wav file into PCM. Pure functions, safe on any thread.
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
DecodeResult DecodeMp3(const uint8_t* data, size_t size);
// RIFF/WAVE: PCM 8/16/24/32-bit, float 32/64, plain or extensible header.
DecodeResult DecodeWav(const uint8_t* data, size_t size);
// Picks the decoder from the content (a RIFF header means wav, anything else is tried as mp3).
DecodeResult DecodeAudio(const std::vector<uint8_t>& bytes);

}  // namespace engine
