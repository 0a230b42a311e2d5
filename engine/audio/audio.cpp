/*
 * Plays clips through OpenAL, or does nothing audible when no device opens. Audio opens the
 * device, and its clips and sources share ownership of it, so they may outlive Audio itself. A
 * null device or a zero buffer marks the silent case, which the methods test before they touch
 * OpenAL. Calls on buffers and sources act on the current context, so each method makes the
 * device's context current first.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cstdlib>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include "engine/core/log.h"

namespace engine {

namespace detail {

// The device and its context; the last clip or source to go closes it.
struct AudioDevice {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // These two stay null when the device lacks the pause extension; Pause() and Resume() then
    // change only their flag.
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;

    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    // The context has to stop being current before it is destroyed, and the device can close only
    // after its context is gone.
    ~AudioDevice() {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

}  // namespace detail

namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8;

extern "C" void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// With no sound card, the system's sound library writes a dozen lines of complaint straight to standard
// error, and the mixer adds its own; our one info line says all of it.
void QuietenSoundLibraries() {
    // An overwrite of 0 keeps a log level the user has already set in the environment.
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // ALSA is looked up at run time, so a system without the library or the function skips this
    // step.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL))
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsa);
}

std::shared_ptr<detail::AudioDevice> OpenDevice(std::string_view name) {
    QuietenSoundLibraries();
    auto device = std::make_shared<detail::AudioDevice>();
    std::string wanted(name);
    device->device = alcOpenDevice(wanted.empty() ? nullptr : wanted.c_str());
    if (!device->device) {
        LogInfo("No sound device{}: playing silently", wanted.empty() ? "" : " named " + wanted);
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        LogInfo("The sound device cannot be used: playing silently");
        // Returning drops the only reference, so the destructor releases whatever was opened up to
        // this point.
        return nullptr;
    }
    if (alcIsExtensionPresent(device->device, "ALC_SOFT_pause_device")) {
        device->pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device->device, "alcDevicePauseSOFT"));
        device->resume =
            reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device->device, "alcDeviceResumeSOFT"));
    }
    return device;
}

// The state starts as stopped, so a query that writes nothing reads as not playing.
bool Playing(unsigned source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// The game's sounds play flat, in the listener's head.
void MakeFlat(unsigned source) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
}

}  // namespace

AudioClip::AudioClip(std::shared_ptr<detail::AudioDevice> device, const Samples& samples)
    : _device(std::move(device)), _seconds(samples.Seconds()), _channels(samples.channels), _rate(samples.rate) {
    // Length, channels and rate are already stored, so a silent clip still reports them.
    if (!_device || samples.data.empty()) return;
    _device->MakeCurrent();
    // OpenAL holds an error until it is read; clearing an old one makes the check below speak for
    // this upload alone.
    alGetError();
    alGenBuffers(1, &_buffer);
    alBufferData(_buffer, samples.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data.data(),
                 ALsizei(samples.data.size() * sizeof(std::int16_t)), samples.rate);
    if (alGetError() != AL_NO_ERROR) {
        LogWarning("A sound of {:.2f} s could not be handed to the sound device; it plays silently", _seconds);
        alDeleteBuffers(1, &_buffer);
        // A zero buffer makes Play() return early and leaves the destructor nothing to free.
        _buffer = 0;
    }
}

AudioClip::~AudioClip() {
    if (!_buffer) return;
    _device->MakeCurrent();
    alDeleteBuffers(1, &_buffer);
}

Audio::Audio(std::string_view deviceName) : _device(OpenDevice(deviceName)) {}

Audio::~Audio() = default;

std::shared_ptr<AudioClip> Audio::MakeClip(const Samples& samples) {
    // The constructor is private to its friends, so make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(_device, samples));
}

void Audio::Pause() {
    if (_paused) return;
    _paused = true;
    if (_device && _device->pause) _device->pause(_device->device);
}

void Audio::Resume() {
    if (!_paused) return;
    _paused = false;
    if (_device && _device->resume) _device->resume(_device->device);
}

AudioSource::AudioSource(Audio& audio) : _device(audio._device) {
    if (!_device) return;
    _device->MakeCurrent();
    alGenSources(1, &_source);
    MakeFlat(_source);
}

// The source goes before the _clip member is released, because OpenAL refuses to delete a buffer
// that is still attached to a source.
AudioSource::~AudioSource() {
    if (!_device) return;
    _device->MakeCurrent();
    alSourceStop(_source);
    alDeleteSources(1, &_source);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (_device) {
        _device->MakeCurrent();
        // A playing source does not accept another buffer, so it stops first. The old buffer is
        // detached here, before _clip lets go of what may be its last reference.
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, clip && clip->_buffer ? ALint(clip->_buffer) : 0);
    }
    _clip = std::move(clip);
}

void AudioSource::Play() {
    if (!_device || !_clip || !_clip->_buffer) return;
    _device->MakeCurrent();
    alSourcePlay(_source);
}

void AudioSource::Stop() {
    if (!_device) return;
    _device->MakeCurrent();
    alSourceStop(_source);
}

bool AudioSource::IsPlaying() const {
    if (!_device) return false;
    _device->MakeCurrent();
    return Playing(_source);
}

void AudioSource::SetVolume(float volume) {
    // The value is kept when silent too, so Volume() reports what was set; negative input becomes
    // 0.
    _volume = std::max(0.f, volume);
    if (!_device) return;
    _device->MakeCurrent();
    alSourcef(_source, AL_GAIN, _volume);
}

void AudioSource::SetPitch(float pitch) {
    // OpenAL needs a pitch above zero: 0 is stored as 0.01, and 20 as 8.
    _pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (!_device) return;
    _device->MakeCurrent();
    alSourcef(_source, AL_PITCH, _pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (!_device) return;
    _device->MakeCurrent();
    alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

}  // namespace engine
