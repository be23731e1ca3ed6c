// The drawing settings a saved workbook brings (the layer table, the text
// and dimension styles) and its texts, as the drawing export takes them:
// the layer table is checked as before a drawing is opened, then every
// entity writer, the dimension, the leaders and ticks and the tables of a
// drawing are written with them (the drawing is kept in memory).
//
// The input's lines: 1 to 7 the layer entries "name|colour|linetype|
// lineweight"; 8 and 9 the general and title text styles "name|font|
// height"; 10 the dimension style "name|overall scale|arrow size"; the
// rest are texts (labels, and together a leader's lines).
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common.h"
#include "core/convert.h"
#include "core/error.h"
#include "drawing/layer.h"
#include "dxf/annotation.h"
#include "dxf/entities.h"
#include "dxf/layer_check.h"
#include "dxf/leaders.h"
#include "dxf/pairs.h"
#include "dxf/tables.h"
#include "engine/dxf_publics.h"
#include "engine/publics.h"
#include "fuzz_target.h"

namespace {

std::vector<std::string> fields(const std::string& line, std::size_t count) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (out.size() + 1 < count) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string::npos) break;
        out.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
    out.push_back(line.substr(std::min(start, line.size())));
    out.resize(count);
    return out;
}

// A number box's value as the pages convert it; the fallback when it does
// not convert.
double number(const std::string& text, double fallback) {
    try {
        return kb::CDbl(kb::Variant(text));
    } catch (const kb::HostError&) {
        return fallback;
    }
}

// Closes the in-memory drawing whatever happens.
struct OpenDrawing {
    OpenDrawing() {
        kb::dxf::SetOpenedDrawing(std::make_unique<kb::dxf::Drawing>(1, nullptr));
        kb::gDXF_FileNum = 1;
        kb::gDXFOpen = true;
    }
    ~OpenDrawing() {
        (void)kb::dxf::TakeOpenedDrawing();
        kb::gDXF_FileNum = 0;
        kb::gDXFOpen = false;
    }
};

}  // namespace

KB_FUZZ_TARGET(drawing_settings) {
    using namespace kb;
    std::vector<std::string> ls = fuzz::lines(fuzz::bytes(data, size));
    ls.resize(std::max<std::size_t>(ls.size(), 10));
    ModuleArraysInit();

    // The layer page into the table (as the run reads it), then the check
    // that refuses a table the writers cannot use.
    for (int i = 1; i <= 7; ++i) {
        const std::vector<std::string> f = fields(ls[static_cast<std::size_t>(i - 1)], 4);
        gLayerName[i] = f[0];
        try {
            if (const double c = CDbl(Variant(f[1])); std::floor(c) == c) gLayerColour[i] = CInt(Variant(f[1]));
        } catch (const HostError&) {
        }
        gLayerLinetype[i] = f[2];
        gLayerLineweight[i] = f[3];
        if (!dxf::LayerProblem(i, f[0], f[1], f[3]).empty()) return;
    }

    const std::vector<std::string> general = fields(ls[7], 3), title = fields(ls[8], 3), dim = fields(ls[9], 3);
    const double scale = number(dim[1], 20);
    gPI = 4 * std::atan(1.0);
    gAllTextFont = general[1];
    gTitleTextFont = title[1];
    gTextHeight = scale * number(general[2], 2.5);
    gTitleTextHeightScaled = scale * number(title[2], 3.5);
    gDimTextHeight = gTextHeight;
    gTickSize = 25;
    std::string text;
    for (std::size_t i = 10; i < ls.size(); ++i) text += (i > 10 ? "\n" : "") + ls[i];

    OpenDrawing open;
    dxf::Drawing& d = *dxf::OpenedDrawing();
    d.dimStyle = dxf::StyleName(dim[0], dxf::kDefaultDimStyle);
    d.dimScale = scale;
    d.dimArrowSize = number(dim[2], 2.5);
    auto quietly = [](auto f) {
        try {
            f();
        } catch (const HostError&) {
        }
    };
    quietly([&] { dxf::DXF_WriteAllTextStyle(general[0], general[1]); });
    quietly([&] { dxf::DXF_WriteTitTextStyle(title[0], title[1]); });
    for (std::int16_t i = 1; i <= 7; ++i) {
        quietly([&] { drawing::Line(i, 0, 0, 100 * i, 50); });
        quietly([&] { drawing::Circle(i, 10, 10, 5 * i); });
        quietly([&] { drawing::Arc(i, 0, 0, 30, 0.1 * i, 2.5); });
        quietly([&] { drawing::Quarter(i, static_cast<std::int16_t>(i % 4 + 1), 5, 5, 12); });
        const std::string& label = ls.size() > static_cast<std::size_t>(9 + i) ? ls[static_cast<std::size_t>(9 + i)] : text;
        quietly([&] { drawing::Label(i, 1, 2, gTextHeight, label); });
        quietly([&] {
            const drawing::LayerProps p = drawing::Layer(i);
            dxf::DXF_LinDim({0, 0}, {400, 10.0 * i}, {200, -50}, p.name, p.colour, p.linetype, p.lineweight, "", i % 3);
        });
    }
    quietly([&] { dxf::LeaderTextAll(1, 2, 3, 0, 0, 10, 10, 20, 10, text); });
    quietly([&] { dxf::LeaderTextTitle(1, 1, 1, 0, 0, -10, 10, -20, 10, text); });
    quietly([] { dxf::DXF_CrossTick1(1, 1); });
    quietly([] { dxf::DXF_CrossTick4(1, 1); });
    dxf::PairOut tables(d);
    quietly([&] { dxf::WriteLinetypeAndLayerTables(tables, d); });
    (void)d.entities.bytes().size();
}
