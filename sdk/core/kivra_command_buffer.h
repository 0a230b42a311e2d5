#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace kivra {

struct KivraCommandBufferElement {
    enum class Element : std::int32_t { Unknown = 0, ShowInterstitial = 1, ShowRewarded = 2, LevelEvent = 3 };
    Element Command = Element::Unknown;
    std::chrono::system_clock::time_point Time;
};

// A time-stamped record of the ad and level commands of the run, in the order given. It only grows.
class KivraCommandBuffer {
public:
    void OnShowInterstitial() { Append(KivraCommandBufferElement::Element::ShowInterstitial); }
    void OnShowRewarded() { Append(KivraCommandBufferElement::Element::ShowRewarded); }
    void OnLevelEvent() { Append(KivraCommandBufferElement::Element::LevelEvent); }

    const std::vector<KivraCommandBufferElement>& Commands() const { return _commands; }

private:
    void Append(KivraCommandBufferElement::Element command);

    std::vector<KivraCommandBufferElement> _commands;
};

}  // namespace kivra
