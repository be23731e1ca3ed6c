// Headings of the printed sheets that must not be cut or run into their
// neighbours: each text, laid out at its own font as the PDF renderer lays
// it out (pango over cairo, the sheet's font with DejaVu Sans behind it),
// fits its cell: on one line within the column, or wrapped within the
// column and the row's height.
#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "files/pdf_cells.h"
#include "files/pdf_layout.h"
#include "mem/address.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/sheetdata.h"
#include "mem/user.h"

namespace kb {
namespace {

// The laid-out size of a text at a cell's font, in points; wrapped at
// wrapWidth when it is above 0.
std::pair<double, double> laidOut(const std::string& text, const mem::CellFormat& f, double wrapWidth) {
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_context_set_round_glyph_positions(pango_layout_get_context(layout), FALSE);
    pango_layout_context_changed(layout);
    PangoFontDescription* fd = pango_font_description_new();
    const std::string family = f.fontName.empty() ? "DejaVu Sans" : f.fontName + ",DejaVu Sans";
    pango_font_description_set_family(fd, family.c_str());
    pango_font_description_set_absolute_size(fd, f.fontSize * PANGO_SCALE);
    pango_font_description_set_weight(fd, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

TEST(PrintWidths, HeadingsFitTheirCells) {
    struct Case {
        const char* sheet;  // workbook/sheets/<sheet>.sheet
        const char* cell;
        const char* text;
    };
    const Case cases[] = {
        {"Master10", "X2", "Against the reference"},  // the Summary's last column
        {"Master10", "X3", "Difference"},
        {"BbsMaster", "P1", "Date checked"},  // beside the revision number in O
        {"BbsMaster", "P3", "Date checked"},
        {"BbsMaster", "P5", "Date checked"},
        {"BbsMaster", "P2", "Checked by"},
        {"BbsMaster", "N1", "Rev. 1"},
    };
    mem::ScriptedUser user;
    mem::MemApplication app(user);
    auto& book = app.adopt(std::make_unique<mem::MemWorkbook>(app, app.silentBus(), "", "Print.xlsx"), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + "!" + c.cell);
        mem::MemSheet* sheet = book.findSheet(c.sheet);
        if (sheet == nullptr) {
            sheet = &book.addSheet(c.sheet);
            mem::readSheetDataFile(*sheet, std::string(KB_SOURCE_DIR) + "/workbook/sheets/" + c.sheet + ".sheet");
        }
        std::int32_t row = 0, column = 0;
        ASSERT_TRUE(mem::parseCell(c.cell, row, column));
        const auto& content = sheet->content();
        ASSERT_EQ(content.value(row, column).stringValue(), c.text);
        const auto it = content.cells.find({row, column});
        ASSERT_NE(it, content.cells.end());
        const mem::CellFormat& f = it->second.fmt();
        const double room = files::cellRoom(files::columnPoints(content.columnWidth(column)));
        if (f.wrapText) {
            const auto [w, h] = laidOut(c.text, f, room);
            EXPECT_LE(w, room);
            EXPECT_LE(h, content.rowHeight(row)) << "wrapped into " << h << " pt";
        } else {
            EXPECT_LE(laidOut(c.text, f, 0).first, room);
        }
    }
}

}  // namespace
}  // namespace kb
