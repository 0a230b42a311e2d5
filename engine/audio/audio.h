#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/samples.h"

namespace engine {

namespace detail {
struct AudioDevice;
}

// Sound that the device holds, shared by every source that plays it and freed with its last user.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    double Seconds() const { return _seconds; }
    int Channels() const { return _channels; }
    int Rate() const { return _rate; }

private:
    friend class Audio;
    friend class AudioSource;
    AudioClip(std::shared_ptr<detail::AudioDevice> device, const Samples& samples);

    std::shared_ptr<detail::AudioDevice> _device;
    unsigned _buffer = 0;  // none when silent
    double _seconds = 0;
    int _channels = 1;
    int _rate = 0;
};

// The sound output. Without a sound device everything works and plays silently: one info line says so,
// and no call fails for it. One at a time per process.
class Audio {
public:
    // The system's default device, or the one named.
    explicit Audio(std::string_view deviceName = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool Silent() const { return !_device; }

    std::shared_ptr<AudioClip> MakeClip(const Samples& samples);

    // For the app's pause: the device stops mixing, so that a paused app leaves the processor idle. A pause
    // does not nest: one Resume undoes any number of them, and a Resume with no pause before does nothing.
    // The state is kept when silent too.
    void Pause();
    void Resume();
    bool Paused() const { return _paused; }

private:
    friend class AudioSource;
    std::shared_ptr<detail::AudioDevice> _device;
    bool _paused = false;
};

// A voice of its own for a clip: music, loops, a sound the game stops or bends.
class AudioSource {
public:
    explicit AudioSource(Audio& audio);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // From the start, or again from the start when playing.
    void Play();
    void Stop();
    // False when silent.
    bool IsPlaying() const;

    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    float Pitch() const { return _pitch; }
    bool Loop() const { return _loop; }

private:
    std::shared_ptr<detail::AudioDevice> _device;
    std::shared_ptr<AudioClip> _clip;
    unsigned _source = 0;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
};

}  // namespace engine
