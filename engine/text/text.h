#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace engine {

// A text element's layout, kept until something it depends on changes: shaping when the string or the
// fonts change, line breaking when the box, the size or the scale do, glyph lookups when the atlas starts
// a new generation. Asking again with nothing changed costs a few comparisons.
struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    std::vector<LinkRegion> links;
    float size = 0;  // the font size used, canvas units
    glm::vec2 extent{0};
    bool fits = true;
};

class Text {
public:
    // The atlas outlives the text.
    explicit Text(GlyphAtlas& atlas);

    void SetString(std::string_view utf8);
    void SetStyle(const TextStyle& style);
    void SetBox(glm::vec2 size);
    void SetPixelScale(float pixelsPerUnit);

    const std::string& String() const { return _string; }
    const TextStyle& Style() const { return _style; }
    glm::vec2 Box() const { return _box; }

    const TextLayout& Layout();
    // Goes up each time Layout gives something new, so a renderer can keep its batch until then.
    uint64_t Revision() const { return _revision; }

    // The size of the text unwrapped, at its size (or its largest automatic size).
    glm::vec2 PreferredSize();
    // The id of the link under a point of the box (canvas units, y up), or none.
    const std::string* LinkAt(glm::vec2 point);
    // No character of the string would be drawn as a missing glyph.
    bool CanDraw();
    // Lets go of the glyph sizes it holds in the atlas, for a text that will not be drawn again.
    void ReleaseGlyphs();

private:
    void Shape();
    void Place();

    GlyphAtlas& _atlas;
    std::string _string;
    TextStyle _style;
    glm::vec2 _box{0};
    float _scale = 1;

    std::shared_ptr<const ShapedText> _shaped;  // none: shape again
    PlacedText _placed;
    bool _placeAgain = true, _quadsAgain = true;
    uint64_t _atlasGeneration = 0;
    std::vector<GlyphAtlas::SizeLease> _leases;
    TextLayout _layout;
    uint64_t _revision = 0;
};

}  // namespace engine
