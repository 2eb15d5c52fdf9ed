#pragma once
// WAV bytes written by hand for the sound tests: 16-bit PCM of a 441 Hz square wave (at
// 44.1 kHz: 50 frames up, 50 down), every sample +-amplitude (0..1) on its side.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

std::vector<uint8_t> makeWav(double ms, int rate = 44100, int channels = 2, double leftAmplitude = 0.5,
                             double rightAmplitude = 0.5);
// One sample of that wave.
int16_t squareSample(std::size_t frame, int rate, double amplitude);

}  // namespace testsupport
