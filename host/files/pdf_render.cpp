/*
 * Draws workbook sheets into a PDF with cairo and Pango. writeSheetsPdf opens the file and a PDF
 * surface that writes through writeChunk. For each sheet it finds the printed block
 * (printedBlock), measures rows that hold wrapped text (fitRows), lays out the pages (sheetPages),
 * and has one SheetPainter paint each page after sizing the page to its paper. SheetPainter works
 * in layers: it places the texts first, because gridlines skip the cells a text runs on over, then
 * paints fills, gridlines, borders, texts, shapes and controls. Grid keeps growing caches of
 * column and row edges, and decoded pictures are cached by path across sheets. exportPdf runs the
 * whole render in a child process through renderPdfInChild; when the file fails, the partial file
 * is removed.
 */
#include "files/pdf_render.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/error.h"
#include "files/pdf_cells.h"
#include "mem/controls.h"

extern "C" {
#include "stb_image.h"
}

namespace kb::files {

namespace {

using mem::Area;
using mem::Cell;
using mem::CellFormat;
using mem::MemSheet;
using mem::SheetContent;

// Appended after a cell's own font in the family list, so fonts or glyphs it lacks fall back here.
constexpr const char* kFallbackFamily = "DejaVu Sans";
constexpr double kGridlineWidth = 0.5;
constexpr double kControlPadding = 2;
constexpr double kTickBox = 9;  // check box and option button square

// ---- colours ------------------------------------------------------------------------
struct Rgb {
    // Each component lies between 0 and 1.
    double r = 0, g = 0, b = 0;
};

// An RGB long (r + 256 g + 65536 b).
Rgb rgbOf(std::int32_t colour) {
    const auto c = static_cast<std::uint32_t>(colour);
    // The low byte is red: 255 gives {1, 0, 0}, and 65536 * 255 gives {0, 0, 1}.
    return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
}

// A control colour: an RGB long, or a system colour (high bit set) as the
// usual desktop scheme paints it.
Rgb controlColour(std::int32_t colour) {
    const auto c = static_cast<std::uint32_t>(colour);
    // Without the high bit the value is a plain RGB long; with it, only the low byte picks the
    // system colour and the other bits are ignored.
    if ((c & 0x80000000u) == 0) return rgbOf(colour);
    switch (c & 0xFF) {
        case 0x05: return {1, 1, 1};                                      // window
        case 0x04:                                                        // menu
        case 0x0F: return {240 / 255.0, 240 / 255.0, 240 / 255.0};        // button face
        case 0x10: return {160 / 255.0, 160 / 255.0, 160 / 255.0};        // button shadow
        case 0x11: return {109 / 255.0, 109 / 255.0, 109 / 255.0};        // grey text
        default: return {0, 0, 0};                                        // texts and frames
    }
}

void setColour(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

// ---- sheet geometry -------------------------------------------------------------------
// A row's printed height: fitted to its wrapped text, else its own or the
// default height.
double printedRowHeight(const SheetContent& c, const FittedRows& fitted, std::int32_t row) {
    // Rows without a fitted height use the sheet's own or default height.
    const auto it = fitted.find(row);
    return it != fitted.end() ? it->second : c.rowHeight(row);
}

// Column and row edges in points from the sheet's top-left corner; rows
// fitted to their wrapped text take their fitted heights.
class Grid {
public:
    // Without fitted heights, rows take the sheet's own heights, as printedBlock needs when it
    // places controls and shapes.
    explicit Grid(const SheetContent& c, const FittedRows* fitted = nullptr) : c_(c), fitted_(fitted) {}

    // Columns and rows are 1-based: left(1) is 0, and left(n) is the sum of the widths of columns
    // 1 to n - 1.
    double left(std::int32_t column) { return edge(columnEdges_, column, [this](std::int32_t i) {
        return columnPoints(c_.columnWidth(i));
    }); }
    double top(std::int32_t row) { return edge(rowEdges_, row, [this](std::int32_t i) { return rowHeight(i); }); }
    // The right and bottom come from the edges of the next column and row, so an area spanning
    // columns 2 to 3 is left(4) - left(2) wide.
    Rect cell(const Area& a) {
        const double x = left(a.left), y = top(a.top);
        return {x, y, left(a.right + 1) - x, top(a.bottom + 1) - y};
    }
    // The column (row) whose span holds the point; the last one for a point
    // beyond the sheet.
    std::int32_t columnAt(double x) { return indexAt(x, host::kMaxColumns, [this](std::int32_t i) { return left(i); }); }
    std::int32_t rowAt(double y) { return indexAt(y, host::kMaxRows, [this](std::int32_t i) { return top(i); }); }

private:
    template <class Size>
    double edge(std::vector<double>& edges, std::int32_t index, Size size) {
        if (edges.empty()) edges.push_back(0);  // edge of item 1
        while (static_cast<std::int32_t>(edges.size()) < index)
            edges.push_back(edges.back() + size(static_cast<std::int32_t>(edges.size())));
        return edges[static_cast<size_t>(index - 1)];
    }
    template <class Edge>
    std::int32_t indexAt(double p, std::int32_t last, Edge edgeOf) {
        std::int32_t i = 1;
        while (i < last && edgeOf(i + 1) <= p) ++i;
        return i;
    }
    double rowHeight(std::int32_t row) const {
        return fitted_ != nullptr ? printedRowHeight(c_, *fitted_, row) : c_.rowHeight(row);
    }
    const SheetContent& c_;
    const FittedRows* fitted_;
    std::vector<double> columnEdges_, rowEdges_;
};

// Widens the area to the cells under a rectangle in points.
void widenTo(Area& a, Grid& g, double x, double y, double w, double h) {
    // Taking 0.01 off the far edges keeps a rectangle that ends exactly on a gridline from taking
    // in the next cell. A shape at x 0 with width 64 over a 64-point column ends at 63.99, in
    // column 1. Negative positions are clamped to 0, so they map to column or row 1.
    const double right = x + std::max(0.0, w) - 0.01, bottom = y + std::max(0.0, h) - 0.01;
    a.left = std::min(a.left, g.columnAt(std::max(0.0, x)));
    a.top = std::min(a.top, g.rowAt(std::max(0.0, y)));
    a.right = std::max(a.right, g.columnAt(std::max(0.0, right)));
    a.bottom = std::max(a.bottom, g.rowAt(std::max(0.0, bottom)));
}

// ---- pictures ------------------------------------------------------------------------
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// The most pixels a picture may have to be drawn (a 12-megapixel photograph
// is well within it).  The size comes from the file's header: decoding a
// picture whose header claims more would take gigabytes and minutes for a
// frame a few centimetres wide, whatever the file holds.
constexpr long long kMaxPicturePixels = 25'000'000;

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A PNG, JPEG or GIF file as an image surface; nullptr when it cannot be
// read or is larger than kMaxPicturePixels.
Surface loadPicture(const std::string& path) {
    // stbi_info_from_file puts the file back where it found it, so the load below reads from the
    // start of the same handle.
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;
    int w = 0, h = 0, n = 0;
    // The pixel product is taken in long long so that large dimensions cannot overflow int before
    // the comparison.
    if (stbi_info_from_file(file.get(), &w, &h, &n) == 0 || w <= 0 || h <= 0 ||
        static_cast<long long>(w) * h > kMaxPicturePixels)
        return nullptr;
    // Asking for 4 channels gives RGBA bytes whatever the file stores.
    unsigned char* px = stbi_load_from_file(file.get(), &w, &h, &n, 4);
    if (px == nullptr) return nullptr;
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        stbi_image_free(px);
        return nullptr;
    }
    // The flush before writing to the surface's memory and mark_dirty after it bracket direct
    // pixel access, as cairo requires.
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < h; ++y) {
        // Rows are addressed by the surface stride, which can be wider than 4 * w.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            const std::uint32_t a = p[3];
            // ARGB32 wants premultiplied colour. The + 127 rounds: v 255 at a 128 gives (32640 +
            // 127) / 255 = 128.
            auto pre = [a](unsigned char v) { return (static_cast<std::uint32_t>(v) * a + 127) / 255; };
            // A native-endian word with alpha in the top byte and blue in the lowest, as ARGB32
            // lays it out.
            row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
    }
    cairo_surface_mark_dirty(s.get());
    stbi_image_free(px);
    return s;
}

// ---- text ------------------------------------------------------------------------------
struct TextStyle {
    std::string font;
    double size = 11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Rgb colour;
};

enum class HAlign { Left, Center, Right };

class TextPainter {
public:
    // A resolution of 72 makes Pango's sizes equal to cairo's user units, which are points.
    // Hinting is off so that text metrics stay the same at every scale a page is painted at.
    explicit TextPainter(cairo_t* cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {
        PangoContext* ctx = pango_layout_get_context(layout_);
        pango_cairo_context_set_resolution(ctx, 72);
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(ctx, fo);
        cairo_font_options_destroy(fo);
        // Glyphs advance by their fonts' own widths, not by whole points: the
        // widths the sheets' columns were made for.
        pango_context_set_round_glyph_positions(ctx, FALSE);
        // Makes the layout take up the context settings changed above.
        pango_layout_context_changed(layout_);
    }
    // The painter owns its layout, and copying is deleted so that the layout is not unreferenced
    // twice.
    ~TextPainter() { g_object_unref(layout_); }
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Sets the text and style; wrapWidth > 0 wraps at that width, oneLine
    // keeps a line break from starting another line.  Returns the laid-out
    // width and height.
    std::pair<double, double> set(const std::string& text, const TextStyle& st, double wrapWidth,
                                  HAlign align = HAlign::Left, bool oneLine = false) {
        // Brings the layout in line with the current transform, which paint has scaled.
        pango_cairo_update_layout(cr_, layout_);
        PangoFontDescription* fd = pango_font_description_new();
        // Pango reads a comma-separated family list in order of preference.
        const std::string family = st.font.empty() ? kFallbackFamily : st.font + "," + kFallbackFamily;
        pango_font_description_set_family(fd, family.c_str());
        // At resolution 72 an absolute size in device units is a size in points. It is held to at
        // least 1.
        pango_font_description_set_absolute_size(fd, std::max(1.0, st.size) * PANGO_SCALE);
        pango_font_description_set_weight(fd, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(fd, st.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(layout_, fd);
        pango_font_description_free(fd);
        PangoAttrList* attrs = pango_attr_list_new();
        if (st.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        // The attribute list is replaced on every call, so an underline does not carry over to the
        // next text.
        pango_layout_set_attributes(layout_, attrs);
        pango_attr_list_unref(attrs);
        pango_layout_set_alignment(layout_, align == HAlign::Right    ? PANGO_ALIGN_RIGHT
                                            : align == HAlign::Center ? PANGO_ALIGN_CENTER
                                                                      : PANGO_ALIGN_LEFT);
        if (wrapWidth > 0) {
            pango_layout_set_width(layout_, static_cast<int>(wrapWidth * PANGO_SCALE));
            pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        } else {
            // A width of -1 turns wrapping off.
            pango_layout_set_width(layout_, -1);
        }
        pango_layout_set_single_paragraph_mode(layout_, oneLine ? TRUE : FALSE);
        pango_layout_set_text(layout_, text.c_str(), -1);
        // Kept for draw and drawRun, which run after set.
        colour_ = st.colour;
        underline_ = st.underline;
        PangoRectangle logical;
        pango_layout_get_extents(layout_, nullptr, &logical);
        // Pango units divided by PANGO_SCALE give points: 11264 units is 11 points.
        return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
    }
    // Draws what set() laid out with its top-left corner at (x, y), clipped.
    // The file's text is what the page shows: a character whose advance
    // lies wholly inside the part of the clip that prints, on a line whose
    // baseline lies inside it, is text; one the edge cuts is drawn as its
    // outline, which looks the same and is no text; one the clip hides is
    // left out.
    void draw(double x, double y, const Rect& clip) {
        // save and restore confine the clip to this one text.
        cairo_save(cr_);
        cairo_rectangle(cr_, clip.x, clip.y, clip.w, clip.h);
        cairo_clip(cr_);
        Rect seen;
        double x2 = 0, y2 = 0;
        // The clip extents are this rectangle intersected with the clip paint set, in user space,
        // so seen is what can actually print.
        cairo_clip_extents(cr_, &seen.x, &seen.y, &x2, &y2);
        seen.w = x2 - seen.x;
        seen.h = y2 - seen.y;
        setColour(cr_, colour_);
        PangoRectangle logical;
        pango_layout_get_extents(layout_, nullptr, &logical);
        const Rect laid{x + pangoPoints(logical.x), y + pangoPoints(logical.y), pangoPoints(logical.width),
                        pangoPoints(logical.height)};
        // The fast path needs the whole logical box inside seen, give or take kEdgeSlack.
        const bool whole = inside(laid.x, laid.right(), seen.x, seen.right()) &&
                           inside(laid.y, laid.bottom(), seen.y, seen.bottom());
        if (whole) {
            cairo_move_to(cr_, x, y);
            pango_cairo_show_layout(cr_, layout_);
        } else {
            PangoLayoutIter* it = pango_layout_get_iter(layout_);
            // A null run marks a line's end; continue in a do-while still evaluates the condition,
            // so the iterator advances.
            do {
                PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
                if (run == nullptr) continue;  // a line's end
                pango_layout_iter_get_run_extents(it, nullptr, &logical);
                // Run x comes from the run's extents and y from the line's baseline, both relative
                // to the layout's top-left corner.
                drawRun(run, x + pangoPoints(logical.x), y + pangoPoints(pango_layout_iter_get_baseline(it)), seen);
            } while (pango_layout_iter_next_run(it));
            pango_layout_iter_free(it);
        }
        cairo_restore(cr_);
    }
    // Unwrapped width. It replaces the layout's text and style, so the next draw must follow a
    // fresh set.
    double textWidth(const std::string& text, const TextStyle& st) { return set(text, st, 0).first; }

private:
    // How a clip shows a character: its whole advance, a part of its ink,
    // or nothing.
    enum class Shown { Text, Outline, Nothing };

    // Edges within this of each other count as one (Pango's units).
    static constexpr double kEdgeSlack = 1e-3;
    static double pangoPoints(int units) { return static_cast<double>(units) / PANGO_SCALE; }
    static bool inside(double from, double to, double lo, double hi) {
        return from >= lo - kEdgeSlack && to <= hi + kEdgeSlack;
    }

    // One run of a line, from x on its baseline, each character shown as
    // `seen` shows it.  Consecutive characters shown alike are drawn
    // together, as the run's own glyphs split at their edges.
    void drawRun(PangoLayoutRun* run, double x, double baseline, const Rect& seen) {
        // left[i] is the x of glyph i; it has count + 1 entries, the last being the run's right
        // edge.
        PangoGlyphString* glyphs = run->glyphs;
        PangoFont* font = run->item->analysis.font;
        const char* text = pango_layout_get_text(layout_);
        const auto count = static_cast<size_t>(glyphs->num_glyphs);
        std::vector<double> left(count + 1, x);  // each glyph's left edge
        for (size_t i = 0; i < count; ++i) left[i + 1] = left[i] + pangoPoints(glyphs->glyphs[i].geometry.width);
        // A line counts as seen only if its baseline lies within seen's vertical span.
        const bool lineSeen = inside(baseline, baseline, seen.y, seen.bottom());

        struct Piece {
            int end = 0;         // the byte after its last character
            int firstGlyph = 0;  // its leftmost glyph
            Shown shown = Shown::Nothing;
        };
        std::vector<Piece> pieces;
        PangoGlyphItemIter c;
        for (gboolean more = pango_glyph_item_iter_init_start(&c, run, text); more;
             more = pango_glyph_item_iter_next_cluster(&c)) {
            // Handles both directions as a half-open glyph range. Left to right, start 2 and end 4
            // give [2, 4); right to left, start 5 and end 3 give [4, 6).
            const int lo = std::min(c.start_glyph, c.end_glyph + 1), hi = std::max(c.start_glyph, c.end_glyph - 1) + 1;
            const double from = left[static_cast<size_t>(lo)], to = left[static_cast<size_t>(hi)];
            Shown shown = Shown::Text;
            // Only characters not wholly visible as text need their ink. Any ink that overlaps
            // seen, however little, makes the character an outline.
            if (!lineSeen || !inside(from, to, seen.x, seen.right())) {
                PangoRectangle ink;
                pango_glyph_string_extents_range(glyphs, lo, hi, font, &ink, nullptr);
                const double inkX = from + pangoPoints(ink.x), inkY = baseline + pangoPoints(ink.y);
                const bool inkSeen = ink.width > 0 && ink.height > 0 && inkX < seen.right() &&
                                     inkX + pangoPoints(ink.width) > seen.x && inkY < seen.bottom() &&
                                     inkY + pangoPoints(ink.height) > seen.y;
                shown = inkSeen ? Shown::Outline : Shown::Nothing;
            }
            // Runs of characters shown alike merge into one piece. Taking the minimum glyph keeps
            // the leftmost glyph when right-to-left clusters come in descending glyph order.
            if (pieces.empty() || pieces.back().shown != shown) pieces.push_back(Piece{0, lo, shown});
            pieces.back().end = c.end_index;
            pieces.back().firstGlyph = std::min(pieces.back().firstGlyph, lo);
        }
        // Splitting works on a copy. pango_glyph_item_split detaches and returns the part before
        // the byte offset, counted from the item's start, and leaves the remainder in rest; the
        // last piece is rest itself.
        PangoGlyphItem* rest = pango_glyph_item_copy(run);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            PangoGlyphItem* piece =
                i + 1 < pieces.size() ? pango_glyph_item_split(rest, text, p.end - rest->item->offset) : rest;
            if (piece == nullptr) piece = rest;  // not to be split: the rest is this piece
            // Each piece starts at its leftmost glyph's x on the baseline.
            cairo_move_to(cr_, left[static_cast<size_t>(p.firstGlyph)], baseline);
            if (p.shown == Shown::Text) pango_cairo_show_glyph_item(cr_, text, piece);
            if (p.shown == Shown::Outline) {
                // Filling the glyphs' path paints their shapes without putting text in the file.
                pango_cairo_glyph_string_path(cr_, font, piece->glyphs);
                cairo_fill(cr_);
            }
            // Clears any path the glyph calls left, so it is not painted by a later fill or
            // stroke.
            cairo_new_path(cr_);
            // rest is freed once, after the loop.
            if (piece == rest) break;
            pango_glyph_item_free(piece);
        }
        pango_glyph_item_free(rest);
        // The underline spans the whole run, whatever the clip shows of its characters, and the
        // clip limits what prints of it.
        if (underline_) underlineRun(glyphs, font, x, baseline);
    }

    // An underline under a run, as Pango draws one.
    void underlineRun(PangoGlyphString* glyphs, PangoFont* font, double x, double baseline) {
        PangoRectangle ink, logical;
        pango_glyph_string_extents(glyphs, font, &ink, &logical);
        PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
        // The metric is the underline's distance above the baseline, so subtracting it places the
        // underline's top: -1.5 puts it 1.5 points below the baseline.
        const double above = pangoPoints(pango_font_metrics_get_underline_position(m));  // its top, mostly < 0
        const double thick = pangoPoints(pango_font_metrics_get_underline_thickness(m));
        pango_font_metrics_unref(m);
        // It spans the larger of the ink and logical extents.
        cairo_rectangle(cr_, x + pangoPoints(std::min(ink.x, logical.x)), baseline - above,
                        pangoPoints(std::max(ink.width, logical.width)), thick);
        cairo_fill(cr_);
    }

    cairo_t* cr_;
    PangoLayout* layout_;
    Rgb colour_;
    bool underline_ = false;
};

// The font name, size and styles come straight from the format; the colour goes through rgbOf.
TextStyle cellStyle(const CellFormat& f) {
    return {f.fontName, f.fontSize, f.bold, f.italic, f.underline, rgbOf(f.fontColor)};
}

// The width wrapped text is laid out at in a cell this wide.
double wrapWidthIn(double cellWidth) { return std::max(1.0, cellRoom(cellWidth)); }

// An explicit left, right or centre wins. Otherwise numbers go right, booleans and errors go in
// the centre, and everything else goes left.
HAlign cellAlign(const CellFormat& f, const Variant& v) {
    switch (f.horizontalAlignment) {
        case host::xlHAlignLeft: return HAlign::Left;
        case host::xlHAlignRight: return HAlign::Right;
        case host::xlHAlignCenter: return HAlign::Center;
        default: break;
    }
    if (v.isNumber()) return HAlign::Right;
    if (v.isBoolean() || v.isError()) return HAlign::Center;
    return HAlign::Left;
}

// The heights of the rows without a height of their own that hold wrapped
// text in a cell outside merged areas (and in a column that shows).
FittedRows fitRows(const SheetContent& c, cairo_t* cr) {
    // Measures on the PDF's own context, so the heights match what is drawn. Skipped: rows with a
    // height of their own, merged cells, columns of zero width, and empty or non-string values.
    TextPainter text(cr);
    std::map<std::int32_t, std::vector<double>> wrapped;
    for (const auto& [key, cell] : c.cells) {
        const auto [row, column] = key;
        const CellFormat& f = cell.fmt();
        if (!f.wrapText || !cell.value.isString() || cell.value.stringValue().empty()) continue;
        if (c.rowHeights.count(row) != 0 || c.mergeAt(row, column) != nullptr) continue;
        const double width = columnPoints(c.columnWidth(column));
        // The negated test also rejects a width that is NaN.
        if (!(width > 0)) continue;
        wrapped[row].push_back(text.set(cell.value.stringValue(), cellStyle(f), wrapWidthIn(width)).second);
    }
    FittedRows fitted;
    // Every wrapped height collected for a row goes to fittedRowHeight together with the default
    // height.
    for (const auto& [row, heights] : wrapped) fitted[row] = fittedRowHeight(c.defaultRowHeight, heights);
    return fitted;
}

// ---- one sheet ---------------------------------------------------------------------------
// A cell's text as it will be drawn: where, clipped to what, and the
// columns its run-on covers in its row (runLeft = runRight without one).
struct PlacedText {
    std::string text;
    TextStyle style;
    HAlign align = HAlign::Left;
    double wrapWidth = 0;
    double x = 0, y = 0;
    Rect clip;
    // row is the cell's row; runLeft and runRight are the first and last columns the clip covers.
    std::int32_t row = 0, runLeft = 0, runRight = 0;
};

class SheetPainter {
public:
    SheetPainter(cairo_t* cr, const MemSheet& sheet, const FittedRows& fitted, const Area& block,
                 std::map<std::string, Surface>& pictures)
        : cr_(cr), sheet_(sheet), c_(sheet.content()), grid_(sheet.content(), &fitted), block_(block),
          pictures_(pictures) {}

    void paint(const PrintPage& page) {
        // Page rows and columns are 0-based within the block; band_ turns them into sheet rows and
        // columns.
        band_ = Area{block_.top + page.firstRow, block_.left + page.firstColumn, block_.top + page.lastRow,
                     block_.left + page.lastColumn};
        const Rect shown = grid_.cell(band_);
        cairo_save(cr_);
        // Maps the band's top-left corner onto the page origin. With shown.x 128, scale 0.5 and
        // originX 72, sheet x 128 lands at 72 on the paper.
        cairo_translate(cr_, page.originX, page.originY);
        cairo_scale(cr_, page.scale, page.scale);
        cairo_translate(cr_, -shown.x, -shown.y);
        // The borders on the part's edges print whole.
        const double half = kBorderWidth / 2;
        // The clip is half a border wider than the band on each side.
        cairo_rectangle(cr_, shown.x - half, shown.y - half, shown.w + 2 * half, shown.h + 2 * half);
        cairo_clip(cr_);
        TextPainter text(cr_);
        // Placed before anything is painted because gridlines need the run-on spans; drawn after
        // borders so that text lies on top.
        const std::vector<PlacedText> texts = placeTexts(text);
        fills();
        if (sheet_.memPageSetup().settings().printGridlines) gridlines(texts);
        borders();
        drawTexts(text, texts);
        // Shapes and controls are drawn on every page at their sheet positions, and the clip keeps
        // only the part inside this band.
        shapes(text);
        for (const auto& c : sheet_.memControls()) control(text, *c, 0, 0);
        cairo_restore(cr_);
    }

private:
    // Calls f(area, cell) for every stored cell of the band that is not
    // inside a merged area, then for every merged area that overlaps the
    // band, with its top-left cell (nullptr when that holds nothing).
    template <class F>
    void eachPrintedCell(F&& f) {
        // The cells are ordered by row and then column, so lower_bound finds the row's first
        // stored cell at or after band_.left. Cells inside merges are skipped here and reported
        // once with their merge's whole area, which may reach past the band.
        for (std::int32_t r = band_.top; r <= band_.bottom; ++r) {
            for (auto it = c_.cells.lower_bound({r, band_.left});
                 it != c_.cells.end() && it->first.first == r && it->first.second <= band_.right; ++it) {
                if (c_.mergeAt(r, it->first.second)) continue;
                f(Area{r, it->first.second, r, it->first.second}, &it->second);
            }
        }
        for (const Area& m : c_.merges)
            if (m.intersects(band_)) f(m, c_.find(m.top, m.left));
    }

    void fills() {
        eachPrintedCell([&](const Area& a, const Cell* cell) {
            // A merge whose top-left cell is not stored has no fill.
            if (!cell || cell->fmt().interiorColor == mem::kNoFill) return;
            const Rect r = grid_.cell(a);
            setColour(cr_, rgbOf(cell->fmt().interiorColor));
            cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
            cairo_fill(cr_);
        });
    }

    // True when the edge between two cells lies inside one merged area.
    bool insideMerge(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2) const {
        const Area* m = c_.mergeAt(r1, c1);
        return m && m->contains(r2, c2);
    }

    void line(double x1, double y1, double x2, double y2) {
        cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
    }

    // Gridlines; none between the cells a text runs on over.
    void gridlines(const std::vector<PlacedText>& texts) {
        std::set<mem::CellKey> covered;  // cells whose right edge a text crosses
        for (const PlacedText& t : texts)
            for (std::int32_t c = t.runLeft; c < t.runRight; ++c) covered.insert({t.row, c});
        cairo_save(cr_);
        cairo_set_line_width(cr_, kGridlineWidth);
        setColour(cr_, {0.62, 0.62, 0.62});
        for (std::int32_t r = band_.top; r <= band_.bottom; ++r) {
            for (std::int32_t c = band_.left; c <= band_.right; ++c) {
                const Rect x = grid_.cell(Area{r, c, r, c});
                if (!insideMerge(r, c, r, c + 1) && !covered.count({r, c})) line(x.right(), x.y, x.right(), x.bottom());
                if (!insideMerge(r, c, r + 1, c)) line(x.x, x.bottom(), x.right(), x.bottom());
                if (c == band_.left) line(x.x, x.y, x.x, x.bottom());
                if (r == band_.top) line(x.x, x.y, x.right(), x.y);
            }
        }
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }

    // Square caps fill the corners where a horizontal and a vertical border meet. Only stored
    // cells in the band add borders, and neighbouring cells may add the same edge twice.
    void borders() {
        cairo_save(cr_);
        cairo_set_line_width(cr_, kBorderWidth);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
        setColour(cr_, {0, 0, 0});
        for (std::int32_t r = band_.top; r <= band_.bottom; ++r) {
            for (auto it = c_.cells.lower_bound({r, band_.left});
                 it != c_.cells.end() && it->first.first == r && it->first.second <= band_.right; ++it) {
                const std::uint8_t b = it->second.fmt().borders;
                if (b == 0) continue;
                const std::int32_t c = it->first.second;
                const Rect x = grid_.cell(Area{r, c, r, c});
                if ((b & mem::kBorderLeft) && !insideMerge(r, c, r, c - 1)) line(x.x, x.y, x.x, x.bottom());
                if ((b & mem::kBorderRight) && !insideMerge(r, c, r, c + 1)) line(x.right(), x.y, x.right(), x.bottom());
                if ((b & mem::kBorderTop) && !insideMerge(r, c, r - 1, c)) line(x.x, x.y, x.right(), x.y);
                if ((b & mem::kBorderBottom) && !insideMerge(r, c, r + 1, c)) line(x.x, x.bottom(), x.right(), x.bottom());
            }
        }
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }

    // A neighbour a text may run on over: inside the block, not merged, no value.
    bool freeForRunOn(std::int32_t r, std::int32_t c) const {
        // Bounded by the block, not the band, so a run-on can reach into columns on another page;
        // this page's clip cuts it.
        return c >= block_.left && c <= block_.right && !c_.hasValue(r, c) && !c_.mergeAt(r, c);
    }

    std::vector<PlacedText> placeTexts(TextPainter& text) {
        std::vector<PlacedText> placed;
        eachPrintedCell([&](const Area& a, const Cell* cell) {
            if (!cell || cell->value.isEmpty()) return;
            const CellFormat& f = cell->fmt();
            PlacedText t;
            const Rect box = grid_.cell(a);
            t.style = cellStyle(f);
            const bool number = cell->value.isNumber();
            std::string measured;  // the last text measured for a number, and its size
            std::pair<double, double> measuredSize;
            if (number) {
                t.text = numberText(cell->value.numberValue(), f.numberFormat, cellRoom(box.w),
                                    [&](const std::string& s) {
                                        measured = s;
                                        measuredSize = text.set(s, t.style, 0);
                                        return measuredSize.first;
                                    });
            } else {
                t.text = mem::displayText(cell->value, f.numberFormat);
            }
            // A value whose displayed text is empty places nothing.
            if (t.text.empty()) return;
            t.align = cellAlign(f, cell->value);
            t.row = a.top;
            t.runLeft = t.runRight = a.left;
            t.clip = box;
            // Wrapped text never runs on. Text taller than the cell starts at its top and is cut
            // at the bottom: a 30-point text in a 15-point row starts at box.y.
            if (f.wrapText && !number) {
                t.wrapWidth = wrapWidthIn(box.w);
                const double h = text.set(t.text, t.style, t.wrapWidth, t.align).second;
                t.x = box.x + kCellPadding;
                t.y = h > box.h ? box.y : box.bottom() - kCellPaddingDown - h;
            } else {
                auto [w, h] = number && t.text == measured ? measuredSize : text.set(t.text, t.style, 0);
                // Only an unmerged cell with non-number text runs on; the need counts the padding
                // on both sides.
                if (a.isCell() && !number) runOn(t, w + 2 * kCellPadding);
                t.x = box.x + kCellPadding;
                if (t.align == HAlign::Right) t.x = box.right() - kCellPadding - w;
                // A centred text is centred on its own cell, not on the run-on, and without
                // padding.
                if (t.align == HAlign::Center) t.x = box.x + (box.w - w) / 2;
                t.y = box.bottom() - kCellPaddingDown - h;
            }
            placed.push_back(std::move(t));
        });
        return placed;
    }

    void drawTexts(TextPainter& text, const std::vector<PlacedText>& placed) {
        for (const PlacedText& t : placed) {
            // The layout is shared, so each text is set again before it is drawn.
            text.set(t.text, t.style, t.wrapWidth, t.align);
            text.draw(t.x, t.y, t.clip);
        }
    }

    // Widens the text's clip over free neighbours until `need` fits.
    void runOn(PlacedText& t, double need) {
        const std::int32_t r = t.row;
        std::int32_t& left = t.runLeft;
        std::int32_t& right = t.runRight;
        auto width = [&] { return grid_.left(right + 1) - grid_.left(left); };
        while (width() < need) {
            const bool canRight = t.align != HAlign::Right && freeForRunOn(r, right + 1);
            const bool canLeft = t.align != HAlign::Left && freeForRunOn(r, left - 1);
            if (!canRight && !canLeft) break;
            if (canRight) ++right;
            if (canLeft) --left;
            if (t.align == HAlign::Center && !(canRight && canLeft)) break;
        }
        // Only the clip widens; t.x stays where placeTexts put it.
        t.clip.x = grid_.left(left);
        t.clip.w = width();
    }

    // Picture loads are cached by path, failures included, so an unreadable file is read once per
    // document. The image is stretched to the rectangle, with no regard for its aspect ratio.
    void picture(const std::string& path, const Rect& r) {
        if (path.empty() || r.w <= 0 || r.h <= 0) return;
        auto it = pictures_.find(path);
        if (it == pictures_.end()) it = pictures_.emplace(path, loadPicture(path)).first;
        cairo_surface_t* img = it->second.get();
        if (!img) return;
        const int iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        if (iw <= 0 || ih <= 0) return;
        cairo_save(cr_);
        cairo_translate(cr_, r.x, r.y);
        cairo_scale(cr_, r.w / iw, r.h / ih);
        cairo_set_source_surface(cr_, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_rectangle(cr_, 0, 0, iw, ih);
        cairo_fill(cr_);
        cairo_restore(cr_);
    }

    // Fills the rectangle, then strokes its edge in the given colour when one is given.
    void box(const Rect& r, const Rgb& fill, std::optional<Rgb> edge) {
        setColour(cr_, fill);
        cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
        cairo_fill(cr_);
        if (!edge) return;
        cairo_save(cr_);
        cairo_set_line_width(cr_, kBorderWidth);
        setColour(cr_, *edge);
        cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }

    // How a text sits in its rectangle: wrapped at its width from its
    // top-left, on one line from its left inner edge and cut at its right
    // inner edge (a text or combo box's entry), or centred.
    enum class InBox { Wrapped, OneLine, Centred };

    void boxText(TextPainter& text, const std::string& s, const TextStyle& st, const Rect& r,
                 InBox how = InBox::Wrapped) {
        if (s.empty()) return;
        // The inner width is held to at least 1 point.
        const double inner = std::max(1.0, r.w - 2 * kControlPadding);
        auto [w, h] = text.set(s, st, how == InBox::Wrapped ? inner : 0, HAlign::Left, how == InBox::OneLine);
        double x = r.x + kControlPadding, y = r.y + kControlPadding;
        if (how == InBox::Centred) x = r.x + (r.w - w) / 2;
        // Text that fits the box's height sits in its middle.
        if (how == InBox::Centred || h <= r.h - 2 * kControlPadding) y = r.y + (r.h - h) / 2;
        Rect clip = r;
        // The one-line clip keeps its left edge and gives up only the right padding.
        if (how == InBox::OneLine) clip.w = std::max(0.0, r.w - kControlPadding);
        text.draw(x, y, clip);
    }

    void shapes(TextPainter& text) {
        for (const auto& s : sheet_.shapes()) {
            const Rect r{s->left, s->top, s->width, s->height};
            if (s->kind() == mem::ShapeKind::Picture) {
                picture(s->picturePath(), r);
            } else {
                // Anything that is not a picture prints as a white box with a black edge and its
                // text in the default font.
                box(r, {1, 1, 1}, Rgb{0, 0, 0});
                boxText(text, s->text(), TextStyle{mem::kDefaultFontName, mem::kDefaultFontSize, false, false, false, Rgb{}}, r);
            }
        }
    }

    // A check box's square or an option button's circle, with its state.
    void tickMark(const mem::MemControl& c, const Rect& r) {
        // The mark shrinks to fit the control's height. A null value fills it light grey, as a
        // third state.
        const double s = std::min(kTickBox, r.h);
        const double x = r.x + kControlPadding, y = r.y + (r.h - s) / 2;
        const Variant v = c.value();
        const bool on = v.isBoolean() && v.boolValue();
        const bool null = v.isNull();
        cairo_save(cr_);
        cairo_set_line_width(cr_, kBorderWidth);
        if (c.kind() == mem::ControlKind::OptionButton) {
            cairo_arc(cr_, x + s / 2, y + s / 2, s / 2, 0, 2 * M_PI);
        } else {
            cairo_rectangle(cr_, x, y, s, s);
        }
        setColour(cr_, null ? Rgb{0.85, 0.85, 0.85} : Rgb{1, 1, 1});
        cairo_fill_preserve(cr_);
        setColour(cr_, {0.2, 0.2, 0.2});
        cairo_stroke(cr_);
        if (on) {
            setColour(cr_, controlColour(c.foreColor()));
            if (c.kind() == mem::ControlKind::OptionButton) {
                cairo_arc(cr_, x + s / 2, y + s / 2, s / 4.5, 0, 2 * M_PI);
                cairo_fill(cr_);
            } else {
                cairo_set_line_width(cr_, s / 7);
                // line() starts the tick and cairo_line_to adds its second stroke, so both are
                // stroked as one path.
                line(x + s * 0.2, y + s * 0.5, x + s * 0.42, y + s * 0.75);
                cairo_line_to(cr_, x + s * 0.8, y + s * 0.25);
                cairo_stroke(cr_);
            }
        }
        cairo_restore(cr_);
    }

    void control(TextPainter& text, const mem::MemControl& c, double dx, double dy) {
        // A hidden control and all its children are skipped.
        if (!c.visible()) return;
        const Rect r{c.left() + dx, c.top() + dy, c.width(), c.height()};
        const TextStyle st{c.fontName(), c.fontSize(), c.fontBold(), false, false, controlColour(c.foreColor())};
        // A text or combo box at the host's default colour prints on white,
        // the spreadsheet's own default for them.
        const bool defaultBack = c.backColor() == mem::kColorButtonFace;
        switch (c.kind()) {
            case mem::ControlKind::TextBox:
            case mem::ControlKind::ComboBox:
                box(r, defaultBack ? Rgb{1, 1, 1} : controlColour(c.backColor()), Rgb{0.5, 0.5, 0.5});
                boxText(text, c.text(), st, r, InBox::OneLine);
                break;
            case mem::ControlKind::CheckBox:
            case mem::ControlKind::OptionButton: {
                tickMark(c, r);
                // The caption starts past the padding, the mark and a 3-point gap.
                const double skip = kControlPadding + kTickBox + 3;
                Rect cap{r.x + skip, r.y, std::max(0.0, r.w - skip), r.h};
                // The caption sits on one unwrapped line, centred down the control.
                const double h = text.set(c.caption(), st, 0).second;
                text.draw(cap.x, cap.y + (cap.h - h) / 2, cap);
                break;
            }
            case mem::ControlKind::Label: boxText(text, c.caption(), st, r); break;
            case mem::ControlKind::CommandButton:
                box(r, controlColour(c.backColor()), Rgb{0.4, 0.4, 0.4});
                boxText(text, c.caption(), st, r, InBox::Centred);
                break;
            case mem::ControlKind::Frame:
                cairo_save(cr_);
                cairo_set_line_width(cr_, kBorderWidth);
                setColour(cr_, {0.5, 0.5, 0.5});
                cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
                cairo_stroke(cr_);
                cairo_restore(cr_);
                boxText(text, c.caption(), st, r);
                // Children's positions are relative to the frame, so they are offset by the
                // frame's corner.
                for (const auto& child : c.children()) control(text, *child, r.x, r.y);
                break;
            default: break;  // multi-pages and images print nothing of their own
        }
    }

    cairo_t* cr_;
    const MemSheet& sheet_;
    const SheetContent& c_;
    Grid grid_;
    Area block_;
    Area band_;
    // Owned by writeSheetsPdf and shared by the painters of all its sheets.
    std::map<std::string, Surface>& pictures_;
};

// ---- the file ---------------------------------------------------------------------------
struct FileSink {
    std::FILE* f = nullptr;
    // errno of the first failed write, or EIO when errno was 0, so a reason is always there.
    int error = 0;
};

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<FileSink*>(closure);
    if (std::fwrite(data, 1, length, sink->f) != length) {
        sink->error = errno ? errno : EIO;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

[[noreturn]] void cannotWrite(const std::string& path, const std::string& reason) {
    raise(err::Application, "", "Cannot write the PDF file " + path + ": " + reason);
}

}  // namespace

// A print area, unless ignored, is taken from the first area of its address; whole columns or rows
// are cut to the used range, or to 1 when the sheet holds nothing. Without one, the used range is
// widened to take in visible controls and shapes; with nothing at all it is a default Area.
mem::Area printedBlock(const mem::MemSheet& sheet, bool ignorePrintArea) {
    const SheetContent& c = sheet.content();
    const std::optional<Area> used = c.usedArea();
    const std::string& printArea = sheet.memPageSetup().settings().printArea;
    if (!ignorePrintArea && !printArea.empty()) {
        Area a = mem::parseAddress(printArea).front();
        if (a.wholeColumns()) {
            a.top = 1;
            a.bottom = used ? used->bottom : 1;
        }
        if (a.wholeRows()) {
            a.left = 1;
            a.right = used ? used->right : 1;
        }
        return a;
    }
    std::optional<Area> a = used;
    // The grid uses the sheet's own row heights, with no fitted ones.
    Grid g(c);
    auto widen = [&](double x, double y, double w, double h) {
        // With no used range, the first rectangle starts the area at its own top-left cell.
        if (!a) {
            a = Area{g.rowAt(std::max(0.0, y)), g.columnAt(std::max(0.0, x)), 0, 0};
            a->bottom = a->top;
            a->right = a->left;
        }
        widenTo(*a, g, x, y, w, h);
    };
    for (const auto& ctl : sheet.memControls())
        if (ctl->visible()) widen(ctl->left(), ctl->top(), ctl->width(), ctl->height());
    for (const auto& s : sheet.shapes()) widen(s->left, s->top, s->width, s->height);
    return a.value_or(Area{});
}

PageRule pageRuleOf(const mem::PageSettings& page) {
    PageRule r;
    r.paper = paperFor(page.paperSize, page.orientation);
    r.left = page.margins[host::kMarginLeft];
    r.right = page.margins[host::kMarginRight];
    r.top = page.margins[host::kMarginTop];
    r.bottom = page.margins[host::kMarginBottom];
    // A boolean such as False means no count. Numbers are truncated, so 1.9 pages becomes 1.
    auto count = [](const Variant& v) -> std::optional<std::int32_t> {
        if (v.isBoolean() || !v.isNumber()) return std::nullopt;
        return static_cast<std::int32_t>(v.numberValue());
    };
    // A boolean zoom means fitting; a number is kept as the zoom percentage.
    if (!page.zoom.isBoolean() && page.zoom.isNumber()) r.zoom = page.zoom.numberValue();
    r.fitWide = count(page.fitToPagesWide);
    r.fitTall = count(page.fitToPagesTall);
    r.centerHorizontally = page.centerHorizontally;
    r.centerVertically = page.centerVertically;
    return r;
}

std::vector<PrintPage> sheetPages(const mem::MemSheet& sheet, const FittedRows& fitted, bool ignorePrintArea) {
    const Area block = printedBlock(sheet, ignorePrintArea);
    const SheetContent& c = sheet.content();
    std::vector<double> widths, heights;
    // Widths and heights are listed in the block's order, as layOutPages indexes them from 0.
    for (std::int32_t col = block.left; col <= block.right; ++col) widths.push_back(columnPoints(c.columnWidth(col)));
    for (std::int32_t row = block.top; row <= block.bottom; ++row) heights.push_back(printedRowHeight(c, fitted, row));
    return layOutPages(widths, heights, pageRuleOf(sheet.memPageSetup().settings()));
}

void writeSheetsPdf(const std::vector<const mem::MemSheet*>& sheets, const std::string& path,
                    const PdfDocumentInfo& info) {
    FileSink sink;
    sink.f = std::fopen(path.c_str(), "wb");
    if (!sink.f) cannotWrite(path, std::strerror(errno));
    // Closes the file, removes what was written, and raises; sink.f is cleared so nothing closes
    // the file twice.
    auto failed = [&](const std::string& reason) {
        if (sink.f) std::fclose(sink.f);
        sink.f = nullptr;
        std::error_code ec;
        std::filesystem::remove(path, ec);
        cannotWrite(path, reason);
    };

    // The surface starts as A4; each page is resized to its own paper before it is drawn.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(writeChunk, &sink, 595.28, 841.89);
    if (!info.title.empty()) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Kestrabel");
    cairo_t* cr = cairo_create(surface);
    std::map<std::string, Surface> pictures;
    bool anyPage = false;
    for (const mem::MemSheet* sheet : sheets) {
        const Area block = printedBlock(*sheet, info.ignorePrintAreas);
        // Measured on the PDF context itself, so the fitted heights match the drawing.
        const FittedRows fitted = fitRows(sheet->content(), cr);
        SheetPainter painter(cr, *sheet, fitted, block, pictures);
        for (const PrintPage& page : sheetPages(*sheet, fitted, info.ignorePrintAreas)) {
            // The new size must be set before anything is drawn on the page.
            cairo_pdf_surface_set_size(surface, page.paper.width, page.paper.height);
            painter.paint(page);
            cairo_show_page(cr);
            anyPage = true;
        }
    }
    if (!anyPage) cairo_show_page(cr);  // a PDF holds at least one page
    // Taken before destroy, which releases the context that holds it.
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing writes the rest of the document through writeChunk, so write errors can first show
    // up here.
    cairo_surface_finish(surface);
    const cairo_status_t written = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS || drawn != CAIRO_STATUS_SUCCESS)
        failed(sink.error ? std::strerror(sink.error) : cairo_status_to_string(written ? written : drawn));
    if (std::fflush(sink.f) != 0 || std::ferror(sink.f)) failed(std::strerror(errno ? errno : EIO));
    // sink.f is cleared before fclose, so failed cannot close the same file again.
    std::FILE* f = sink.f;
    sink.f = nullptr;
    if (std::fclose(f) != 0) failed(std::strerror(errno));
}

void renderRequestPdf(const mem::MemWorkbook& workbook, const mem::ExportRequest& request) {
    std::vector<const mem::MemSheet*> sheets(request.sheets.begin(), request.sheets.end());
    PdfDocumentInfo info;
    // The workbook's name becomes the title only when document properties are asked for.
    if (request.options.includeDocProperties) info.title = workbook.name();
    info.ignorePrintAreas = request.options.ignorePrintAreas;
    writeSheetsPdf(sheets, request.fileName, info);
}

void exportPdf(mem::MemWorkbook& workbook, const mem::ExportRequest& request) {
    // Everything, including writing the file, happens in the child; the caller sees only the
    // errors renderPdfInChild raises.
    renderPdfInChild([&] { renderRequestPdf(workbook, request); });
}

}  // namespace kb::files
