#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace engine::synth {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// Long enough for any sound to start and stop without a click, short enough not to soften its attack.
constexpr float kEdgeFade = 0.004f;

using Buffer = std::vector<float>;

Buffer Silence(float seconds) {
    return Buffer(size_t(seconds * kRate), 0.f);
}

float Time(size_t i) {
    return float(i) / kRate;
}

// Rises over attack, then decays by e every decay seconds.
float Envelope(float t, float attack, float decay) {
    if (t < 0) return 0;
    float rise = t < attack ? std::sin(0.5f * std::numbers::pi_v<float> * t / attack) : 1.f;
    return rise * std::exp(-t / decay);
}

// A sine whose frequency follows frequency(t) from time start on, its phase kept continuous.
template <class Frequency, class Amplitude>
void AddTone(Buffer& out, float start, Frequency frequency, Amplitude amplitude) {
    float phase = 0;
    for (size_t i = size_t(std::max(0.f, start) * kRate); i < out.size(); ++i) {
        float t = Time(i) - start;
        out[i] += amplitude(t) * std::sin(phase);
        phase += kTwoPi * frequency(t) / kRate;
    }
}

// A two-operator FM voice: the modulator's depth falls away, leaving the carrier's pure tone.
void AddFmVoice(Buffer& out, float start, float frequency, float ratio, float index, float indexDecay, float gain,
                float attack, float decay) {
    for (size_t i = size_t(start * kRate); i < out.size(); ++i) {
        float t = Time(i) - start;
        float modulator = index * std::exp(-t / indexDecay) * std::sin(kTwoPi * frequency * ratio * t);
        out[i] += gain * Envelope(t, attack, decay) * std::sin(kTwoPi * frequency * t + modulator);
    }
}

// A bubble rings at a pitch that climbs as it shrinks.
void AddBubble(Buffer& out, float start, float frequency, float rise, float gain, float decay, bool wrap = false) {
    size_t length = size_t(8 * decay * kRate);
    float phase = 0;
    for (size_t n = 0; n < length; ++n) {
        size_t i = size_t(start * kRate) + n;
        if (i >= out.size()) {
            if (!wrap) break;
            i %= out.size();
        }
        float t = Time(n);
        out[i] += gain * Envelope(t, 0.002f, decay) * std::sin(phase);
        phase += kTwoPi * frequency * (1 + rise * t) / kRate;
    }
}

// Fades both ends and scales the peak to the level given, then rounds to 16 bits.
Samples Finish(Buffer buffer, float peak, bool fadeEdges = true) {
    size_t fade = std::min(buffer.size() / 2, size_t(kEdgeFade * kRate));
    if (fadeEdges)
        for (size_t i = 0; i < fade; ++i) {
            float gain = float(i) / fade;
            buffer[i] *= gain;
            buffer[buffer.size() - 1 - i] *= gain;
        }
    float loudest = 0;
    for (float v : buffer) loudest = std::max(loudest, std::abs(v));
    float scale = loudest > 0 ? peak / loudest : 0;
    Samples samples{.rate = kRate, .channels = 1};
    samples.data.reserve(buffer.size());
    for (float v : buffer) samples.data.push_back(std::int16_t(std::lround(std::clamp(v * scale, -1.f, 1.f) * 32767)));
    return samples;
}

}  // namespace

Samples SoftPluck() {
    Buffer out = Silence(0.35f);
    constexpr float kNote = 784;  // G5
    AddFmVoice(out, 0, kNote, 2, 1.4f, 0.035f, 1, 0.004f, 0.09f);
    AddFmVoice(out, 0, 2 * kNote, 1, 0.5f, 0.02f, 0.18f, 0.003f, 0.05f);
    return Finish(std::move(out), 0.45f);
}

Samples Plop() {
    Buffer out = Silence(0.3f);
    AddTone(
        out, 0, [](float t) { return 120 + 150 * std::exp(-t / 0.045f); },
        [](float t) { return Envelope(t, 0.003f, 0.07f); });
    // A breath of low noise gives the plop its contact.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1, 1);
    float low = 0;
    constexpr float kSmoothing = 0.08f;
    for (size_t i = 0; i < out.size(); ++i) {
        low += kSmoothing * (noise(random) - low);
        out[i] += 0.6f * low * Envelope(Time(i), 0.002f, 0.015f);
    }
    return Finish(std::move(out), 0.55f);
}

Samples BubblePop() {
    Buffer out = Silence(0.16f);
    AddBubble(out, 0, 520, 14, 1, 0.022f);
    AddBubble(out, 0.06f, 760, 12, 0.55f, 0.016f);
    return Finish(std::move(out), 0.5f);
}

Samples Tick() {
    Buffer out = Silence(0.09f);
    AddFmVoice(out, 0, 1150, 1.41f, 0.9f, 0.008f, 1, 0.0015f, 0.016f);
    AddFmVoice(out, 0, 2300, 1, 0.f, 1, 0.25f, 0.0015f, 0.01f);
    return Finish(std::move(out), 0.4f);
}

Samples BubblingLoop() {
    Buffer out = Silence(2.f);
    const size_t length = out.size();
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> unit(0, 1);

    // The bed: noise through two gentle low passes. The filters run over the loop twice and keep the second
    // pass, so the end leads into the start as the middle leads into itself.
    Buffer noise(length);
    for (auto& v : noise) v = 2 * unit(random) - 1;
    float a = 0, b = 0;
    constexpr float kFirst = 0.06f, kSecond = 0.12f;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < length; ++i) {
            a += kFirst * (noise[i] - a);
            b += kSecond * (a - b);
            if (pass == 1) out[i] = b;
        }
    // A slow swell, a whole number of times per loop.
    for (size_t i = 0; i < length; ++i) out[i] *= 0.8f + 0.2f * std::sin(kTwoPi * 2 * float(i) / length);

    // Bubbles anywhere in the loop; one that runs past the end finishes at its start.
    constexpr int kBubbles = 18;
    for (int n = 0; n < kBubbles; ++n) {
        float start = unit(random) * Time(length);
        float frequency = 320 + 600 * unit(random);
        float gain = 0.5f + 0.9f * unit(random);
        AddBubble(out, start, frequency, 8 + 10 * unit(random), gain, 0.012f + 0.02f * unit(random), /*wrap=*/true);
    }
    return Finish(std::move(out), 0.35f, /*fadeEdges=*/false);
}

}  // namespace engine::synth
