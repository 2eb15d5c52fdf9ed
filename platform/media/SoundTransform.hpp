#pragma once
// Loudness and balance of a channel (or of everything, through SoundMixer): volume 0 (silent)
// to 1 (full), pan -1 (left only) to 1 (right only). Values outside are kept as given and
// clamped where the gains are worked out.
namespace platform {

class SoundTransform {
public:
    explicit SoundTransform(double volume = 1, double pan = 0) : volume(volume), pan(pan) {}

    double volume;
    double pan;

    // What each side's samples are multiplied by: volume and pan clamped, NaN read as 0.
    double leftGain() const;
    double rightGain() const;

    bool operator==(const SoundTransform&) const = default;
};

}  // namespace platform
