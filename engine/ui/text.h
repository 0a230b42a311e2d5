#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/text/font.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class TextAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextShadowStyle {
    glm::vec4 color{0, 0, 0, 0.25f};
    glm::vec2 offset{0, -6};  // canvas units, y up
    float softness = 6;
};

// A text element: laid out in its rectangle in canvas units and drawn with glyphs rasterised at the screen's
// pixel size, so that it stays sharp at any window size. Markup: <b>, <color=#rrggbb>, <size=N>, <link="id">.
// Nothing is laid out again until the string, the style, the rectangle or the screen's scale change. A text takes
// no touches unless it has links.
class Text final : public Graphic, public PressHandler {
public:
    Text();
    ~Text() override;

    const std::string& String() const { return _string; }
    Text& SetText(std::string_view utf8);
    float FontSize() const { return _size; }
    Text& SetFontSize(float size);
    Text& SetFonts(FontChain fonts);
    Text& SetAnchor(TextAnchor anchor);
    Text& SetWrap(bool wrap);
    Text& SetLineSpacing(float spacing);
    // Shrinks the size (down to min) until the text fits its rectangle; grows up to max.
    Text& SetAutoSize(float min, float max);
    Text& SetShadow(std::optional<TextShadowStyle> shadow);
    // Resizes the rectangle to the text: its width to the preferred width (capped, 0 for none), and its height
    // to the lines that width gives.
    Text& SetFitWidth(bool fit, float maxWidth = 0);
    Text& SetFitHeight(bool fit);

    // The size of the text on one line per paragraph.
    glm::vec2 PreferredSize();
    float PreferredWidth() { return PreferredSize().x; }
    // The laid-out height in the current rectangle.
    float ContentHeight();
    // The font size chosen (with auto size, the one that fit).
    float ShownSize();
    // No glyph of the string is missing from the fonts.
    bool CanDraw();

    // Raised with the link's id when a <link="id"> is tapped.
    Event<const std::string&> LinkClicked;

    void Build(CanvasMesh& mesh, const DrawContext& context) override;
    void OnDestroy() override;
    // A text with links takes touches on its links only, so that a label on a button leaves it the rest.
    bool HitTest(glm::vec2 local) const override;
    bool AcceptsPress(const PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;
    // Applies the fit settings; the canvas calls it before placing rows and columns.
    void FitSize();

private:
    struct Layer;
    Layer& Prepared();
    const std::string* LinkAt(glm::vec2 canvasPoint);
    const std::string* LinkAtLocal(glm::vec2 local) const;

    std::unique_ptr<Layer> _layer;
    std::string _string;
    float _size = 64;
    bool _fitWidth = false, _fitHeight = false;
    float _maxWidth = 0;
    bool _hasLinks = false;
};

// The glyph pages' changes since the last call, for the drawing code: page, its size, then the dirty rectangle
// and its texels, rows packed.
struct GlyphPageUpdate {
    int page = 0;
    glm::ivec2 pageSize{0};
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> texels;
};
std::vector<GlyphPageUpdate> TakeGlyphPageUpdates();
int GlyphPageCount();
// A whole page, for a texture made afresh.
GlyphPageUpdate WholeGlyphPage(int page);
uint64_t GlyphAtlasGeneration();
// Frees the glyphs of the sizes that no text shows any more, such as a closed scene's.
void DropUnusedGlyphSizes();

}  // namespace engine::ui
