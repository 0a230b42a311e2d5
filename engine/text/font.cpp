/*
 * Loads font files for both FreeType and HarfBuzz, finds installed ones through fontconfig and
 * strings them into fallback chains. Font::Load shares a live font among its callers and gives
 * each newly loaded one its own id, which the chains use to compare fonts. FontChain::Default
 * looks up each default family with FindFontFile and loads what it finds, once per weight. FontFor
 * then picks the first font in chain order that covers a whole cluster, so the order of a chain
 * decides how text looks.
 */
#include "engine/text/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include <fontconfig/fontconfig.h>
#include <unicode/uchar.h>

#include "engine/core/log.h"
#include "engine/text/font_impl.h"
#include "engine/text/shaper.h"

namespace engine {
namespace {

// The order here is the order of fallback in FontChain::Default. The script names appear only in
// its warnings.
constexpr FontFamily kDefaultFamilies[] = {
    {"Quicksand", "Latin"},         {"Noto Sans", "Latin, Greek and Cyrillic"}, {"Noto Sans Arabic", "Arabic"},
    {"Noto Sans Hebrew", "Hebrew"}, {"Noto Sans Devanagari", "Devanagari"},     {"Noto Sans Thai", "Thai"},
};

// Ids start at 1, so the 0 of an Impl that is still being loaded matches no loaded font. The
// counter is a plain static without a lock.
uint32_t NextFontId() {
    static uint32_t next = 1;
    return next++;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Characters that shape into nothing visible: a font need not have them to draw a cluster.
bool DrawsNothing(char32_t c) {
    // The zero width joiner U+200D and the variation selectors have this property, for example.
    // Asking for them would send a cluster to a later font over a character nobody sees.
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

std::string FontconfigString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
    // The value belongs to the pattern, so it is copied into a string before the caller frees the
    // font set.
    return reinterpret_cast<const char*>(value);
}

}  // namespace

FT_Library FreeType() {
    // Never freed: fonts held by statics may outlive any owner we could give it.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType did not start");
        return made;
    }();
    return library;
}

// The body runs before the members are destroyed, so both libraries let go of the file's bytes
// while data still exists. The null checks serve a load that failed halfway.
Font::Impl::~Impl() {
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
}

void Font::Impl::SetPixelSize(FT_F26Dot6 size) {
    if (size == pixelSize) return;
    // A width of 0 means the same as the height. Sizes are in 64ths of a pixel, so 1024 sets 16
    // pixels.
    FT_Set_Char_Size(face, 0, size, 72, 72);  // at 72 dpi a point is a pixel
    pixelSize = size;
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    // Weak pointers let a font go with its last user. A later call then finds an expired slot,
    // reads the file again and gives the font a new id.
    static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> loaded;
    auto& slot = loaded[{path, faceIndex}];
    if (auto font = slot.lock()) return font;

    auto impl = std::make_unique<Impl>();
    impl->path = path;
    // The bytes must be in place before either library sees them and must not be resized
    // afterwards: both keep pointers into this buffer instead of copies.
    impl->data = ReadFile(path);
    if (FT_New_Memory_Face(FreeType(), impl->data.data(), static_cast<FT_Long>(impl->data.size()), faceIndex,
                           &impl->face) != 0 ||
        !FT_IS_SCALABLE(impl->face))
        throw std::runtime_error("not a scalable font: " + path);

    // With no destroy callback the blob only borrows the bytes; Impl::data stays the owner.
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(impl->data.data()), static_cast<unsigned>(impl->data.size()),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    impl->shaper = hb_font_create(face);
    // The HarfBuzz font holds its own reference to the face, and the face one to the blob, so only
    // the local references end here.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    impl->unitsPerEm = static_cast<float>(impl->face->units_per_EM);
    // With the scale equal to the em, HarfBuzz answers in font units: an advance of 500 in a font
    // of 1000 units per em is 0.5 em.
    hb_font_set_scale(impl->shaper, impl->face->units_per_EM, impl->face->units_per_EM);
    impl->id = NextFontId();

    auto font = std::make_shared<Font>(std::move(impl));
    slot = font;
    return font;
}

Font::Font(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Font::~Font() = default;

uint32_t Font::Id() const {
    return _impl->id;
}
const std::string& Font::Path() const {
    return _impl->path;
}
std::string Font::FamilyName() const {
    return _impl->face->family_name ? _impl->face->family_name : "";
}
std::string Font::StyleName() const {
    return _impl->face->style_name ? _impl->face->style_name : "";
}

bool Font::HasCharacter(char32_t c) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's missing-glyph box, so it does not count as having the character.
    return hb_font_get_nominal_glyph(_impl->shaper, c, &glyph) && glyph != 0;
}

float Font::Ascender() const {
    return static_cast<float>(_impl->face->ascender) / _impl->unitsPerEm;
}
float Font::Descender() const {
    // FreeType gives the descender as negative below the baseline: -200 of 1000 units becomes 0.2.
    return static_cast<float>(-_impl->face->descender) / _impl->unitsPerEm;
}
float Font::LineGap() const {
    // The height is the distance between baselines, so the gap is what ascender and descender
    // leave of it: 1250 - 1000 - 200 = 50 units, or 0.05 em at 1000 units. Fonts with a height
    // smaller than that sum get 0.
    auto gap = _impl->face->height - _impl->face->ascender + _impl->face->descender;
    return static_cast<float>(std::max<FT_Short>(gap, 0)) / _impl->unitsPerEm;
}

std::optional<std::string> FindFontFile(std::string_view family, std::string_view style) {
    // Our own configuration rather than fontconfig's global one, so that it is freed at exit.
    static std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    if (!config) return std::nullopt;

    FcPattern* pattern = FcPatternCreate();
    // The temporary string lives until the end of the statement, which is enough because
    // fontconfig copies the value.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(std::string(style).c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_STYLE, nullptr);
    FcFontSet* found = FcFontList(config.get(), pattern, objects);

    // Several files may claim the same family and style; the first path keeps the choice stable.
    std::optional<std::string> best;
    for (int i = 0; found && i < found->nfont; ++i) {
        std::string file = FontconfigString(found->fonts[i], FC_FILE);
        if (!file.empty() && (!best || file < *best)) best = file;
    }
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return best;
}

std::span<const FontFamily> DefaultFontFamilies() {
    return kDefaultFamilies;
}

FontChain::FontChain(std::vector<std::shared_ptr<Font>> fonts) : _fonts(std::move(fonts)) {}

const FontChain& FontChain::Default(FontWeight weight) {
    static std::map<FontWeight, FontChain> chains;
    // Only the first call for a weight searches and logs. Map entries do not move, so the returned
    // reference stays good when the other weight is added.
    auto [it, made] = chains.try_emplace(weight);
    if (!made) return it->second;

    std::string_view style = weight == FontWeight::Bold ? "Bold" : "Regular";
    for (const auto& entry : kDefaultFamilies) {
        auto file = FindFontFile(entry.family, style);
        if (!file) {
            LogWarning("No font {} {}: {} text falls back further", entry.family, style, entry.script);
            continue;
        }
        try {
            it->second.Add(Font::Load(*file));
        } catch (const std::exception& e) {
            // One unreadable file costs only its own family; the loop goes on with the next.
            LogWarning("Font {} {} left out: {}", entry.family, style, e.what());
        }
    }
    if (it->second.Empty()) LogError("No font for text: every label will be empty");
    for (const auto& font : it->second.Fonts()) LogInfo("Text font {} {}: {}", font->FamilyName(), style, font->Path());
    return it->second;
}

FontChain FontChain::WithDefaults(std::shared_ptr<Font> first, FontWeight weight) {
    FontChain chain;
    chain.Add(std::move(first));
    // Load returns the same object for the same file, so comparing ids keeps the chosen font from
    // appearing twice when it is also a default.
    for (const auto& font : Default(weight).Fonts())
        if (font->Id() != chain.Primary().Id()) chain.Add(font);
    return chain;
}

FontChain& FontChain::Add(std::shared_ptr<Font> font) {
    if (!font) throw std::invalid_argument("a font chain takes no empty font");
    _fonts.push_back(std::move(font));
    return *this;
}

int FontChain::FontFor(std::u32string_view cluster) const {
    for (size_t i = 0; i < _fonts.size(); ++i) {
        // The cluster is tested as a whole so that a base letter and its marks come from one font.
        // A cluster that is empty or draws nothing gets the first font, index 0.
        bool all = std::all_of(cluster.begin(), cluster.end(),
                               [&](char32_t c) { return DrawsNothing(c) || _fonts[i]->HasCharacter(c); });
        if (all) return static_cast<int>(i);
    }
    return -1;
}

std::vector<char32_t> FontChain::MissingCharacters(std::string_view text) const {
    return FindMissingCharacters(*this, text);
}

bool FontChain::operator==(const FontChain& other) const {
    // Chains are equal when they hold the same loaded fonts in the same order.
    return std::equal(_fonts.begin(), _fonts.end(), other._fonts.begin(), other._fonts.end(),
                      [](const auto& a, const auto& b) { return a->Id() == b->Id(); });
}

}  // namespace engine
