/*
 * Page arithmetic for printing: paperFor turns a code and an orientation into a paper size,
 * printScale derives one scale per sheet, and layOutPages cuts the block into pages. layOutPages
 * sums the widths and heights, takes the scale, cuts column bands and row bands with cutBands
 * against the printable area, and emits one PrintPage for each pair, column bands outer. Bands
 * keep unscaled lengths, so scaling happens only where centring offsets are worked out.
 */
#include "files/pdf_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kb::files {

namespace {

// The lowest scale printScale returns, even when fitting would ask for less.
constexpr double kMinScale = 0.1;
// Sizes within this of the space count as fitting (sums of decimal widths).
constexpr double kFitSlack = 1e-6;

// An inclusive range of item indices and the sum of their sizes; last = first - 1 marks a band
// that holds nothing.
struct Band {
    std::int32_t first = 0, last = 0;
    double length = 0;  // unscaled
};

// Cuts the sizes into bands of whole items that fit `space` at `scale`.
std::vector<Band> cutBands(const std::vector<double>& sizes, double space, double scale) {
    std::vector<Band> bands;
    // An empty list still yields one empty band, so the cross product in layOutPages gives one
    // page.
    if (sizes.empty()) return {Band{0, -1, 0}};
    Band b{0, -1, 0};
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(sizes.size()); ++i) {
        const double s = sizes[static_cast<size_t>(i)];
        // A band that holds at least one item closes when the next item would overflow. An empty
        // band always takes the item, so an item wider than the space gets a band of its own.
        // Sizes 300, 300, 300 in space 500 at scale 1 give three bands; at scale 0.5 their sum
        // scales to 450, and all three share one band.
        if (b.last >= b.first && (b.length + s) * scale > space + kFitSlack) {
            bands.push_back(b);
            b = Band{i, i - 1, 0};
        }
        b.last = i;
        b.length += s;
    }
    bands.push_back(b);
    return bands;
}

// Never negative, so a band larger than the space starts at the margin rather than before it.
double offsetIn(double space, double used, bool centre) { return centre ? std::max(0.0, (space - used) / 2) : 0; }

}  // namespace

PaperSize paperFor(std::int32_t paperCode, std::int32_t orientation) {
    PaperSize p;
    switch (paperCode) {
        case 8: p = {841.89, 1190.55}; break;  // A3
        case 1: p = {612, 792}; break;         // Letter
        default: p = {595.28, 841.89}; break;  // A4 (9) and any other
    }
    if (orientation == 2) std::swap(p.width, p.height);
    return p;
}

double printScale(double blockWidth, double blockHeight, const PageRule& rule) {
    // A zoom overrides both fit settings.
    if (rule.zoom) return *rule.zoom / 100;
    const double areaWidth = rule.paper.width - rule.left - rule.right;
    const double areaHeight = rule.paper.height - rule.top - rule.bottom;
    double scale = 1;
    // One border width is added, half a border on each side. With fitWide 1, a printable width of
    // 500 and a block of 999.25, the scale is 500 / 1000 = 0.5.
    if (rule.fitWide && blockWidth > 0) scale = std::min(scale, *rule.fitWide * areaWidth / (blockWidth + kBorderWidth));
    if (rule.fitTall && blockHeight > 0)
        scale = std::min(scale, *rule.fitTall * areaHeight / (blockHeight + kBorderWidth));
    // Whole percent, down; a ratio that is a whole percent to within
    // rounding stays that percent.
    scale = std::floor(scale * 100 + kFitSlack) / 100;
    return std::max(scale, kMinScale);
}

std::vector<PrintPage> layOutPages(const std::vector<double>& columnWidths, const std::vector<double>& rowHeights,
                                   const PageRule& rule) {
    const double blockWidth = std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0);
    const double blockHeight = std::accumulate(rowHeights.begin(), rowHeights.end(), 0.0);
    const double scale = printScale(blockWidth, blockHeight, rule);
    // Margins wider than the paper give an area of 0 here, though printScale works with the
    // unclamped value.
    const double areaWidth = std::max(0.0, rule.paper.width - rule.left - rule.right);
    const double areaHeight = std::max(0.0, rule.paper.height - rule.top - rule.bottom);

    std::vector<PrintPage> pages;
    // Column bands are the outer loop, so pages run down each column band before moving across.
    for (const Band& across : cutBands(columnWidths, areaWidth, scale)) {
        for (const Band& down : cutBands(rowHeights, areaHeight, scale)) {
            PrintPage p;
            p.paper = rule.paper;
            p.scale = scale;
            p.firstColumn = across.first;
            p.lastColumn = across.last;
            p.firstRow = down.first;
            p.lastRow = down.last;
            p.originX = rule.left + offsetIn(areaWidth, across.length * scale, rule.centerHorizontally);
            p.originY = rule.top + offsetIn(areaHeight, down.length * scale, rule.centerVertically);
            pages.push_back(p);
        }
    }
    return pages;
}

}  // namespace kb::files
