#pragma once

// Private to engine/text: the libraries behind a Font.

#include <cstdint>
#include <string>
#include <vector>

#include <freetype/freetype.h>
#include <hb.h>

#include "engine/text/font.h"

namespace engine {

FT_Library FreeType();

struct Font::Impl {
    uint32_t id = 0;
    std::string path;
    std::vector<unsigned char> data;  // FreeType and HarfBuzz both read the file from here
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;  // scaled to font units: positions divide by unitsPerEm to give ems
    float unitsPerEm = 1000;
    FT_F26Dot6 pixelSize = 0;  // the size FreeType's face is set to now

    ~Impl();
    // Sets FreeType's face to a pixel size in 26.6 fixed point, when it is not already.
    void SetPixelSize(FT_F26Dot6 size);
};

}  // namespace engine
