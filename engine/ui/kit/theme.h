#pragma once

#include <glm/vec4.hpp>

#include "engine/text/font.h"

namespace engine::ui {

// What a control is for, which sets its colours: go on (green), watch an ad (orange), the main action
// (purple), a quiet one (white), and one that loses something (red).
enum class Tone { Go, Ad, Primary, Neutral, Danger };

struct ToneColors {
    glm::vec4 face;       // the body
    glm::vec4 highlight;  // the light band across its top
    glm::vec4 edge;       // the darker rim below, which makes it stand up
    glm::vec4 ink;        // text and icons on it
};

// The one look of the game's screens. Sizes are canvas units.
struct Theme {
    glm::vec4 backdropTop{0.863f, 0.800f, 0.973f, 1};
    glm::vec4 backdropBottom{0.765f, 0.812f, 0.980f, 1};
    glm::vec4 dimmerTop{0.478f, 0.431f, 0.647f, 0.94f};
    glm::vec4 dimmerBottom{0.431f, 0.431f, 0.651f, 0.94f};
    glm::vec4 card{1, 1, 1, 1};
    glm::vec4 inset{0.875f, 0.843f, 1.0f, 1};  // panels inside a card, such as a picture's frame
    glm::vec4 shadow{0.204f, 0.153f, 0.420f, 0.20f};
    glm::vec4 title{0.231f, 0.184f, 0.420f, 1};
    glm::vec4 label{0.624f, 0.596f, 0.761f, 1};
    glm::vec4 icon{0.478f, 0.361f, 0.941f, 1};
    glm::vec4 track{0.788f, 0.745f, 0.984f, 1};
    glm::vec4 trackEnd{0.914f, 0.898f, 0.980f, 1};
    glm::vec4 badge{1.0f, 0.914f, 0.722f, 1};
    glm::vec4 placeholder{0.878f, 0.910f, 0.992f, 1};  // where something else goes (the ad space)

    float cardRadius = 76;
    float shadowSoftness = 44;
    float shadowDrop = 14;
    float edgeDepth = 14;  // how far a button's rim shows below its face
    float pillHeight = 128;
    float iconButtonSize = 112;
    float bigButtonSize = 240;

    float titleSize = 84;
    float labelSize = 46;
    float buttonTextSize = 52;

    ToneColors go{{0.208f, 0.812f, 0.447f, 1}, {0.427f, 0.863f, 0.600f, 1}, {0.137f, 0.627f, 0.341f, 1}, {1, 1, 1, 1}};
    ToneColors ad{{1.0f, 0.655f, 0.200f, 1}, {1.0f, 0.753f, 0.424f, 1}, {0.859f, 0.478f, 0.086f, 1}, {1, 1, 1, 1}};
    ToneColors primary{
        {0.518f, 0.408f, 0.980f, 1}, {0.643f, 0.565f, 0.988f, 1}, {0.361f, 0.251f, 0.816f, 1}, {1, 1, 1, 1}};
    ToneColors neutral{{1, 1, 1, 1}, {1, 1, 1, 1}, {0.851f, 0.824f, 0.945f, 1}, {0.478f, 0.361f, 0.941f, 1}};
    ToneColors danger{{1.0f, 0.310f, 0.380f, 1}, {1.0f, 0.506f, 0.576f, 1}, {0.800f, 0.161f, 0.259f, 1}, {1, 1, 1, 1}};

    const ToneColors& Colors(Tone tone) const;
    // The face (Quicksand Bold, then the fallbacks).
    const FontChain& Fonts() const;
};

const Theme& CurrentTheme();

// A colour from "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument on anything else.
glm::vec4 HexColor(const char* hex);

}  // namespace engine::ui
