#include "game/level/level_file.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <pugixml.hpp>

#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/level/level_raster.h"

namespace tincture {
namespace {

constexpr float kViewBox = 100;
constexpr glm::vec2 kWorldOfOrigin{-0.5f, 0.56f};  // world (x, z) of the viewBox's top left
constexpr float kWorldPerUnit = 0.01f;

constexpr int kBoundsPixels = 128;      // the whole viewBox, to find each piece and its details
constexpr int kGridCells = 128;         // the mesh's grid
constexpr float kSquareMargin = 4;      // round a piece's bounds in its texture square
constexpr float kGridMargin = 3;        // round a piece's bounds on the mesh's grid
constexpr float kEdgeCoverage = 0.02f;  // less is empty, when finding bounds
constexpr float kCutAwayArea = 1;       // a piece with less left than this is gone
constexpr float kMinIslandArea = 1;     // an island smaller than this is a crumb of anti-aliasing
constexpr uint8_t kMaskInside = 128;

const char* const kSkipped[] = {"title", "desc", "metadata", "defs", "style"};
const char* const kAppearance[] = {"style",
                                   "class",
                                   "opacity",
                                   "fill-opacity",
                                   "stroke",
                                   "stroke-width",
                                   "stroke-opacity",
                                   "stroke-linejoin",
                                   "stroke-linecap",
                                   "stroke-dasharray",
                                   "stroke-dashoffset",
                                   "stroke-miterlimit",
                                   "filter",
                                   "mask",
                                   "clip-path"};

// A window onto the viewBox, in the file's units.
struct Window {
    glm::vec2 min{};
    float side = kViewBox;
};

glm::vec2 ToWorld(glm::vec2 svg) {
    return {kWorldOfOrigin.x + svg.x * kWorldPerUnit, kWorldOfOrigin.y - svg.y * kWorldPerUnit};
}

class StringWriter : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

std::string Markup(const pugi::xml_node& node) {
    StringWriter writer;
    node.print(writer, "", pugi::format_raw);
    return std::move(writer.text);
}

std::string_view Trim(std::string_view s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool HasClass(const pugi::xml_node& node, std::string_view name) {
    std::string_view classes = node.attribute("class").value();
    while (!classes.empty()) {
        auto end = classes.find_first_of(" \t\r\n");
        if (classes.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        classes.remove_prefix(end + 1);
    }
    return false;
}

// The fill the element sets itself, from its style or its attribute; empty when it inherits.
std::string OwnFill(const pugi::xml_node& node) {
    std::string_view style = node.attribute("style").value();
    for (size_t at = 0; at < style.size();) {
        auto end = std::min(style.find(';', at), style.size());
        auto declaration = style.substr(at, end - at);
        auto colon = declaration.find(':');
        if (colon != std::string_view::npos && Trim(declaration.substr(0, colon)) == "fill")
            return std::string(Trim(declaration.substr(colon + 1)));
        at = end + 1;
    }
    return std::string(Trim(node.attribute("fill").value()));
}

std::vector<float> ParseNumbers(std::string_view text) {
    std::vector<float> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        if (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n' || *at == '\r') {
            ++at;
            continue;
        }
        float value;
        auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc()) return {};
        numbers.push_back(value);
        at = next;
    }
    return numbers;
}

// Reports faults as "file:line: <tag id="...">: what".
class Reporter {
public:
    Reporter(std::string_view file, std::string_view text) : _file(file), _text(text) {}

    int Line(ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto upTo = _text.substr(0, std::min(static_cast<size_t>(offset), _text.size()));
        return 1 + static_cast<int>(std::count(upTo.begin(), upTo.end(), '\n'));
    }
    std::string Name(const pugi::xml_node& node) const {
        std::string_view id = node.attribute("id").value();
        return id.empty() ? fmt::format("<{}>", node.name()) : fmt::format("<{} id=\"{}\">", node.name(), id);
    }
    std::string Where(const pugi::xml_node& node) const {
        return fmt::format("{}:{}: {}", _file, Line(node.offset_debug()), Name(node));
    }
    [[noreturn]] void Fail(std::string_view what) const { throw LevelError(fmt::format("{}: {}", _file, what)); }
    [[noreturn]] void Fail(const pugi::xml_node& node, std::string_view what) const {
        throw LevelError(fmt::format("{}: {}", Where(node), what));
    }

private:
    std::string_view _file, _text;
};

struct Detail {
    ptrdiff_t order;     // where it is in the file: marks are drawn in the file's order
    std::string markup;  // wrapped in its parents' attributes, so that it inherits what it did in the file
};

struct Source {
    pugi::xml_node node;
    const PaletteColor* color = nullptr;
    std::string shape;   // the piece in white, without its details, strokes or transparency
    std::string cutter;  // the shape and a seam round it
    std::vector<Detail> details;
};

bool IsSkipped(const pugi::xml_node& node) {
    return std::any_of(std::begin(kSkipped), std::end(kSkipped),
                       [&](auto name) { return node.name() == std::string_view(name); });
}

// The fills a <g> without a fill takes from its children.
void CollectFills(const pugi::xml_node& node, std::vector<std::pair<std::string, pugi::xml_node>>& fills) {
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element || HasClass(child, "detail")) continue;
        if (auto fill = OwnFill(child); !fill.empty()) {
            if (fill != "none") fills.emplace_back(fill, child);
        } else {
            CollectFills(child, fills);
        }
    }
}

const PaletteColor* TargetColor(const pugi::xml_node& node, const Palette& palette, const Reporter& report) {
    auto fill = OwnFill(node);
    if (fill.empty() && node.name() == std::string_view("g")) {
        std::vector<std::pair<std::string, pugi::xml_node>> fills;
        CollectFills(node, fills);
        for (auto& [other, child] : fills)
            if (palette.FindHex(other) != palette.FindHex(fills[0].first) || !palette.FindHex(other))
                report.Fail(child, fmt::format("fill {} differs from the rest of piece \"{}\"; a piece has one colour",
                                               other, node.attribute("id").value()));
        if (!fills.empty()) fill = fills[0].first;
    }
    if (fill.empty() || fill == "none") report.Fail(node, "has no fill; a piece's fill is its target colour");
    auto* color = palette.FindHex(fill);
    if (!color) report.Fail(node, fmt::format("fill {} is not a colour of the palette", fill));
    return color;
}

// Makes the copy of a piece draw its shape alone: white, opaque, unstroked (or stroked with the seam for a cutter).
void Whiten(pugi::xml_node node, bool isRoot, bool cutter) {
    auto fill = OwnFill(node);
    for (auto name : kAppearance) node.remove_attribute(name);
    if (fill == "none") {
        node.append_attribute("fill") = "none";
        node.append_attribute("stroke") = "none";
    } else if (!fill.empty() || isRoot) {
        node.remove_attribute("fill");
        node.append_attribute("fill") = "#fff";
    }
    if (isRoot && cutter) {
        node.append_attribute("stroke") = "#fff";
        node.append_attribute("stroke-width") = fmt::format("{}", 2 * kSeam).c_str();
        node.append_attribute("stroke-linejoin") = "round";
    }
    for (auto child = node.first_child(); child;) {
        auto next = child.next_sibling();
        if (child.type() != pugi::node_element) {
        } else if (HasClass(child, "detail")) {
            node.remove_child(child);
        } else {
            Whiten(child, false, cutter);
        }
        child = next;
    }
}

std::string ShapeMarkup(const pugi::xml_node& node, bool cutter) {
    pugi::xml_document copy;
    auto root = copy.append_copy(node);
    Whiten(root, true, cutter);
    return Markup(root);
}

// The details inside a piece, each wrapped in copies of its parents (their transforms and fills, not their shapes).
void CollectDetails(const pugi::xml_node& node, std::vector<pugi::xml_node>& parents, std::vector<Detail>& details) {
    parents.push_back(node);
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!HasClass(child, "detail")) {
            CollectDetails(child, parents, details);
            continue;
        }
        pugi::xml_document wrapped;
        pugi::xml_node at = wrapped;
        for (auto& parent : parents) {
            at = at.append_child("g");
            for (auto attribute : parent.attributes())
                if (attribute.name() != std::string_view("id") && attribute.name() != std::string_view("class"))
                    at.append_attribute(attribute.name()) = attribute.value();
        }
        at.append_copy(child);
        details.push_back({child.offset_debug(), Markup(wrapped.first_child())});
    }
    parents.pop_back();
}

std::string Document(std::string_view body, const Window& window, int pixels) {
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="{1} {2} {3} {3}">{4}</svg>)",
        pixels, window.min.x, window.min.y, window.side, body);
}

// Coverage 0..1 of the markup in the window, the top row first.
std::vector<float> Coverage(const std::string& body, const Window& window, int pixels, const Reporter& report,
                            const pugi::xml_node& node) {
    std::vector<float> coverage(static_cast<size_t>(pixels) * pixels, 0.0f);
    if (body.empty()) return coverage;
    std::vector<uint8_t> rgba;
    try {
        rgba = RasterizeSvg(Document(body, window, pixels), pixels);
    } catch (const std::exception& e) {
        report.Fail(node, fmt::format("cannot be drawn: {}", e.what()));
    }
    for (size_t k = 0; k < coverage.size(); ++k) coverage[k] = rgba[4 * k + 3] / 255.0f;
    return coverage;
}

class PieceDrawer {
public:
    PieceDrawer(const std::vector<Source>& sources, const Reporter& report) : _sources(sources), _report(report) {
        for (size_t i = sources.size(); i-- > 0;) {
            _later.insert(_later.begin(), _cutters);
            _cutters = sources[i].cutter + _cutters;
        }
    }

    // Piece i as it lies: its shape less the later pieces and their seams.
    std::vector<float> Final(size_t i, const Window& window, int pixels) const {
        auto coverage = Coverage(_sources[i].shape, window, pixels, _report, _sources[i].node);
        if (!_later[i].empty()) {
            auto cut = Coverage(_later[i], window, pixels, _report, _sources[i].node);
            for (size_t k = 0; k < coverage.size(); ++k) coverage[k] *= 1 - cut[k];
        }
        return coverage;
    }

private:
    const std::vector<Source>& _sources;
    const Reporter& _report;
    std::string _cutters;
    std::vector<std::string> _later;
};

struct Bounds {
    glm::vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    float area = 0;

    bool Empty() const { return min.x > max.x; }
    glm::vec2 Center() const { return (min + max) / 2.0f; }
    float Side() const { return std::max(max.x - min.x, max.y - min.y); }
};

Bounds FindBounds(const std::vector<float>& coverage, int pixels) {
    Bounds bounds;
    float unit = kViewBox / pixels;
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            float c = coverage[static_cast<size_t>(y) * pixels + x];
            bounds.area += c * unit * unit;
            if (c < kEdgeCoverage) continue;
            bounds.min = glm::min(bounds.min, glm::vec2(x, y) * unit);
            bounds.max = glm::max(bounds.max, glm::vec2(x + 1, y + 1) * unit);
        }
    }
    return bounds;
}

Window Around(const Bounds& bounds, float side) {
    return {bounds.Center() - side / 2, side};
}

// The rows of a raster turned to start at v = 0 (its bottom).
template <class T>
std::vector<T> BottomUp(const std::vector<T>& rows, int pixels, int channels = 1) {
    std::vector<T> flipped(rows.size());
    size_t row = static_cast<size_t>(pixels) * channels;
    for (int y = 0; y < pixels; ++y) std::copy_n(rows.begin() + y * row, row, flipped.begin() + (pixels - 1 - y) * row);
    return flipped;
}

TextureSquare ToTexture(const Window& window) {
    return {ToWorld({window.min.x, window.min.y + window.side}), window.side * kWorldPerUnit};
}

// Islands (8-connected) of the mask and the width of the narrowest, by a chamfer distance to the outside.
void MeasureIslands(LevelPiece& piece, float unitsPerPixel) {
    int n = piece.mask.size;
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < n && y < n && piece.mask.At(x, y) >= kMaskInside;
    };
    constexpr float kDiagonal = 1.41421356f;
    std::vector<float> distance(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) distance[static_cast<size_t>(y) * n + x] = inside(x, y) ? 1e9f : 0.0f;
    auto relax = [&](int x, int y, int dx, int dy, float step) {
        float& d = distance[static_cast<size_t>(y) * n + x];
        int fx = x + dx, fy = y + dy;
        float from = fx >= 0 && fy >= 0 && fx < n && fy < n ? distance[static_cast<size_t>(fy) * n + fx] : 0.0f;
        d = std::min(d, from + step);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            relax(x, y, -1, 0, 1), relax(x, y, 0, -1, 1), relax(x, y, -1, -1, kDiagonal), relax(x, y, 1, -1, kDiagonal);
    for (int y = n; y-- > 0;)
        for (int x = n; x-- > 0;)
            relax(x, y, 1, 0, 1), relax(x, y, 0, 1, 1), relax(x, y, 1, 1, kDiagonal), relax(x, y, -1, 1, kDiagonal);

    std::vector<int> island(static_cast<size_t>(n) * n, -1);
    piece.islands = 0;
    piece.narrowest = std::numeric_limits<float>::max();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!inside(x, y) || island[static_cast<size_t>(y) * n + x] >= 0) continue;
            std::vector<std::pair<int, int>> stack{{x, y}};
            island[static_cast<size_t>(y) * n + x] = piece.islands;
            int pixels = 0;
            float deepest = 0;
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                ++pixels;
                deepest = std::max(deepest, distance[static_cast<size_t>(py) * n + px]);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int qx = px + dx, qy = py + dy;
                        if (!inside(qx, qy) || island[static_cast<size_t>(qy) * n + qx] >= 0) continue;
                        island[static_cast<size_t>(qy) * n + qx] = piece.islands;
                        stack.emplace_back(qx, qy);
                    }
                }
            }
            if (pixels * unitsPerPixel * unitsPerPixel < kMinIslandArea) continue;
            ++piece.islands;
            // The deepest pixel's centre lies half a pixel inside the circle's edge.
            piece.narrowest = std::min(piece.narrowest, 2 * (deepest - 0.5f) * unitsPerPixel);
        }
    }
    if (piece.islands == 0) piece.narrowest = 0;
}

PieceDetails DrawDetails(std::vector<Detail> details, const Window& window, const PieceMask& mask,
                         const Reporter& report, const pugi::xml_node& node) {
    PieceDetails drawn{.size = mask.size, .pixels = std::vector<uint8_t>(mask.values.size() * 4, 0)};
    if (details.empty()) return drawn;
    std::sort(details.begin(), details.end(), [](auto& a, auto& b) { return a.order < b.order; });
    std::string body;
    for (auto& d : details) body += d.markup;
    std::vector<uint8_t> rgba;
    try {
        rgba = RasterizeSvg(Document(body, window, mask.size), mask.size);
    } catch (const std::exception& e) {
        report.Fail(node, fmt::format("details cannot be drawn: {}", e.what()));
    }
    drawn.pixels = BottomUp(rgba, mask.size, 4);
    for (size_t k = 0; k < mask.values.size(); ++k)
        drawn.pixels[4 * k + 3] = static_cast<uint8_t>((drawn.pixels[4 * k + 3] * mask.values[k] + 127) / 255);
    return drawn;
}

LevelPiece BuildPiece(const Source& source, const PieceDrawer& drawer, size_t index, const Bounds& bounds,
                      const Reporter& report) {
    LevelPiece piece{.id = source.node.attribute("id").value(), .color = *source.color};
    Window square = Around(bounds, std::max(kMinTextureSide / kWorldPerUnit, bounds.Side() + 2 * kSquareMargin));
    piece.square = ToTexture(square);
    piece.mask.size = kPieceTextureSize;
    auto coverage = drawer.Final(index, square, kPieceTextureSize);
    piece.mask.values.resize(coverage.size());
    auto flipped = BottomUp(coverage, kPieceTextureSize);
    for (size_t k = 0; k < flipped.size(); ++k)
        piece.mask.values[k] = static_cast<uint8_t>(std::lround(flipped[k] * 255));
    piece.area = bounds.area;
    MeasureIslands(piece, square.side / kPieceTextureSize);
    piece.details = DrawDetails(source.details, square, piece.mask, report, source.node);

    Window gridWindow = Around(bounds, bounds.Side() + 2 * kGridMargin);
    CoverageGrid grid{.size = kGridCells,
                      .origin = ToTexture(gridWindow).min,
                      .cell = gridWindow.side * kWorldPerUnit / kGridCells,
                      .values = BottomUp(drawer.Final(index, gridWindow, kGridCells), kGridCells)};
    piece.mesh = BuildPieceMesh(grid, piece.square);
    if (piece.mesh.indices.empty()) report.Fail(source.node, "is too thin to stand; a piece is at least 6 units wide");
    piece.attachment = piece.mesh.peak;
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (auto& p : piece.mesh.positions)
        low = glm::min(low, glm::vec2(p.x, p.z)), high = glm::max(high, glm::vec2(p.x, p.z));
    piece.footprint = high - low;
    return piece;
}

struct LooseDetail {
    Detail detail;
    pugi::xml_node node;
};

// The pieces in drop order; the details at the top level go to `loose` until the pieces are drawn.
std::vector<Source> ReadPieces(const pugi::xml_node& root, const Palette& palette, const Reporter& report,
                               std::vector<LooseDetail>& loose) {
    std::vector<Source> sources;
    for (auto node : root.children()) {
        if (node.type() != pugi::node_element || IsSkipped(node)) continue;
        std::string_view id = node.attribute("id").value();
        if (HasClass(node, "detail")) {
            loose.push_back({{node.offset_debug(), Markup(node)}, node});
        } else if (!id.empty()) {
            for (auto& other : sources)
                if (other.node.attribute("id").value() == id) report.Fail(node, "has the id of an earlier piece");
            Source source{.node = node, .color = TargetColor(node, palette, report)};
            source.shape = ShapeMarkup(node, false);
            source.cutter = ShapeMarkup(node, true);
            std::vector<pugi::xml_node> parents;
            CollectDetails(node, parents, source.details);
            sources.push_back(std::move(source));
        } else {
            engine::LogWarning("{}: has no id and is not a detail; left out", report.Where(node));
        }
    }
    if (sources.empty()) report.Fail("has no piece; a piece is a top-level element with an id");
    return sources;
}

// A detail at the top level marks the piece it covers most, as the pieces lie over the whole viewBox.
void PlaceDetail(LooseDetail loose, const std::vector<std::vector<float>>& lying, std::vector<Source>& sources,
                 const Reporter& report) {
    auto mark = Coverage(loose.detail.markup, Window{}, kBoundsPixels, report, loose.node);
    size_t best = 0;
    float bestOverlap = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        float overlap = 0;
        for (size_t k = 0; k < mark.size(); ++k) overlap += mark[k] * lying[i][k];
        if (overlap > bestOverlap) best = i, bestOverlap = overlap;
    }
    if (bestOverlap <= 0) report.Fail(loose.node, "is a detail on no piece");
    sources[best].details.push_back(std::move(loose.detail));
}

}  // namespace

float PieceMask::Sample(glm::vec2 uv) const {
    glm::vec2 f = uv * static_cast<float>(size) - 0.5f;
    int x = std::clamp(static_cast<int>(std::floor(f.x)), 0, size - 2);
    int y = std::clamp(static_cast<int>(std::floor(f.y)), 0, size - 2);
    float tx = std::clamp(f.x - x, 0.0f, 1.0f), ty = std::clamp(f.y - y, 0.0f, 1.0f);
    float bottom = At(x, y) + (At(x + 1, y) - At(x, y)) * tx;
    float top = At(x, y + 1) + (At(x + 1, y + 1) - At(x, y + 1)) * tx;
    return (bottom + (top - bottom) * ty) / 255.0f;
}

bool PieceDetails::Empty() const {
    for (size_t k = 3; k < pixels.size(); k += 4)
        if (pixels[k] != 0) return false;
    return true;
}

Level ParseLevel(std::string_view svg, std::string_view fileName, const Palette& palette) {
    Reporter report(fileName, svg);
    pugi::xml_document document;
    auto parsed = document.load_buffer(svg.data(), svg.size());
    if (!parsed)
        throw LevelError(
            fmt::format("{}:{}: not well-formed SVG: {}", fileName, report.Line(parsed.offset), parsed.description()));
    auto root = document.document_element();
    if (root.name() != std::string_view("svg")) report.Fail(root, "is not <svg>");
    if (ParseNumbers(root.attribute("viewBox").value()) != std::vector<float>{0, 0, kViewBox, kViewBox})
        report.Fail(root, "needs viewBox=\"0 0 100 100\"");

    Level level{.id = std::filesystem::path(fileName).stem().string()};
    level.title = Trim(root.child("title").text().get());
    if (level.title.empty()) report.Fail(root, "needs a <title>");

    std::vector<LooseDetail> loose;
    auto sources = ReadPieces(root, palette, report, loose);
    // The pieces are drawn and built side by side: each reads only the file, and writes only its own slot.
    PieceDrawer drawer(sources, report);
    std::vector<std::vector<float>> lying(sources.size());
    std::vector<Bounds> bounds(sources.size());
    engine::RunInParallel(sources.size(), [&](size_t i) {
        lying[i] = drawer.Final(i, Window{}, kBoundsPixels);
        bounds[i] = FindBounds(lying[i], kBoundsPixels);
        if (bounds[i].area < kCutAwayArea) {
            auto alone = Coverage(sources[i].shape, Window{}, kBoundsPixels, report, sources[i].node);
            bool drawn = !FindBounds(alone, kBoundsPixels).Empty();
            report.Fail(sources[i].node, drawn ? "is cut away entirely by the pieces after it" : "draws nothing");
        }
    });
    for (auto& detail : loose) PlaceDetail(std::move(detail), lying, sources, report);

    level.pieces.resize(sources.size());
    engine::RunInParallel(sources.size(),
                          [&](size_t i) { level.pieces[i] = BuildPiece(sources[i], drawer, i, bounds[i], report); });
    for (const auto& piece : level.pieces)
        if (std::none_of(level.colors.begin(), level.colors.end(), [&](auto& c) { return c.hex == piece.color.hex; }))
            level.colors.push_back(piece.color);
    level.choices = ChooseColors(palette, level.colors);
    return level;
}

Level LoadLevel(const std::filesystem::path& file, const Palette& palette) {
    auto start = std::chrono::steady_clock::now();
    auto text = engine::ReadFile(file);
    if (!text) throw LevelError(fmt::format("{}: cannot be read", file.string()));
    auto level = ParseLevel(*text, file.string(), palette);
    size_t triangles = 0;
    for (auto& piece : level.pieces) triangles += piece.mesh.TriangleCount();
    auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine::LogInfo("Level {} \"{}\": {} pieces, {} triangles, loaded in {:.0f} ms", level.id, level.title,
                    level.pieces.size(), triangles, elapsed);
    return level;
}

std::filesystem::path LevelFile(const std::filesystem::path& folder, int id) {
    return folder / fmt::format("{}.svg", id);
}

Level LoadLevelOrFallback(const std::filesystem::path& folder, int id, const Palette& palette) {
    try {
        return LoadLevel(LevelFile(folder, id), palette);
    } catch (const LevelError& e) {
        engine::LogError("{}; playing level {} instead", e.what(), kFallbackLevel);
    }
    return LoadLevel(LevelFile(folder, kFallbackLevel), palette);
}

}  // namespace tincture
