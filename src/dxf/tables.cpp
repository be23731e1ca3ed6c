/*
 * Writes the header variables and the table sections of a DXF drawing into the open drawing's
 * parts. WriteHeaderAndTables reads the style names from the pages and writes $TEXTSTYLE and
 * $DIMSTYLE to the header part. It then appends two STYLE tables and the DIMSTYLE table to the
 * tables part, keeping the dimension scale and arrow size on the drawing.
 * WriteLinetypeAndLayerTables runs later, over the names the entity writers entered, and uses that
 * dimension scale to size the dash patterns.
 */
#include "dxf/tables.h"

#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "dxf/file.h"
#include "dxf/names.h"
#include "dxf/numbers.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "shell/pages.h"

namespace kb::dxf {

using engine::hostApp;

// Written in this order, one pair per row. The kind decides how the control's text becomes the
// value, and several rows read the same control.
const DimVariable kDimStyleVariables[40] = {
    {3, "txtDimStyThiCol5", DimValue::Text},     // DIMPOST
    {4, "txtDimStyFirCol3", DimValue::Text},     // DIMAPOST
    {5, "cmbDimStyFirCol2", DimValue::Text},     // DIMBLK
    {6, "cmbDimStyFirCol2", DimValue::Text},     // DIMBLK1
    {7, "cmbDimStyFirCol2", DimValue::Text},     // DIMBLK2
    {40, "txtDimStyThiCol7", DimValue::Real},    // DIMSCALE
    {41, "txtDimStyFirCol4", DimValue::Real},    // DIMASZ
    {42, "txtDimStySecCol8", DimValue::Real},    // DIMEXO
    {43, "txtDimStySecCol6", DimValue::Real},    // DIMDLI
    {44, "txtDimStySecCol7", DimValue::Real},    // DIMEXE
    {45, "txtDimStyThiCol6", DimValue::Real},    // DIMRND
    {46, "txtDimStySecCol5", DimValue::Real},    // DIMDLE
    {47, "txtDimStyFouCol4", DimValue::Real},    // DIMTP
    {48, "txtDimStyFouCol2", DimValue::Real},    // DIMTM
    {140, "txtDimStyFouCol8", DimValue::Real},   // DIMTXT
    {141, "txtDimStySecCol1", DimValue::Real},   // DIMCEN
    {142, "txtDimStyFouCol5", DimValue::Real},   // DIMTSZ
    {143, "cmbDimStyFirCol4", DimValue::Real},   // DIMALTF
    {144, "txtDimStySecCol13", DimValue::Real},  // DIMLFAC
    {145, "txtDimStyFouCol6", DimValue::Real},   // DIMTVP
    {146, "txtDimStyThiCol9", DimValue::Real},   // DIMTFAC
    {147, "txtDimStySecCol11", DimValue::Real},  // DIMGAP
    {71, "txtDimStyFouCol3", DimValue::Whole},   // DIMTOL
    {72, "cmbDimStySecCol5", DimValue::Whole},   // DIMLIM
    {73, "cmbDimStyFouCol1", DimValue::Whole},   // DIMTIH
    {74, "cmbDimStyFouCol5", DimValue::Whole},   // DIMTOH
    {75, "cmbDimStyThiCol7", DimValue::Whole},   // DIMSE1
    {76, "cmbDimStyThiCol8", DimValue::Whole},   // DIMSE2
    {77, "cmbDimStyThiCol10", DimValue::Whole},  // DIMTAD
    {78, "cmbDimStyFouCol10", DimValue::Whole},  // DIMZIN
    {170, "cmbDimStyFirCol2", DimValue::Flag},   // DIMALT
    {171, "cmbDimStyFirCol3", DimValue::Whole},  // DIMALTD
    {172, "cmbDimStyFouCol4", DimValue::Whole},  // DIMTOFL
    {173, "cmbDimStyThiCol4", DimValue::Whole},  // DIMSAH
    {174, "cmbDimStyFouCol2", DimValue::Whole},  // DIMTIX
    {175, "cmbDimStyThiCol9", DimValue::Whole},  // DIMSOXD
    {176, "txtDimStySecCol2", DimValue::Whole},  // DIMCLRD
    {177, "txtDimStySecCol3", DimValue::Whole},  // DIMCLRE
    {178, "txtDimStyFirCol4", DimValue::Whole},  // DIMCLRT
    {271, "cmbDimStySecCol1", DimValue::Whole},  // DIMDEC
};

namespace {

// The two codes whose values the DIMSTYLE writer also keeps on the drawing; the scale later sizes
// every linetype pattern.
constexpr int kDimScaleCode = 40;
constexpr int kArrowSizeCode = 41;

// A page's control value as text, the page created on first use.
std::string pageText(const char* page, const char* control) {
    return CStr(hostApp().userForms().form(page).control(control).value());
}

// The head of a table that holds one entry, up to the entry's flags: the
// STYLE and DIMSTYLE tables.
void oneEntryTable(PairOut& o, const char* table, const std::string& entryName) {
    // The 70 after the table name is the entry count, here 1, as the LTYPE and LAYER tables write
    // theirs; the entry's own 70 is 0.
    o.text(code::kStructure, "TABLE");
    o.text(code::kName, table);
    o.text(code::kFlags, "1");
    o.text(code::kStructure, table);
    o.text(code::kName, entryName);
    o.text(code::kFlags, "0");
}

// The open drawing for a table writer, after the guard.
Drawing& drawingFor(const char* writer) {
    // The guard runs first, so a call with no file open fails with its error rather than with
    // OpenDrawing's.
    EnsureDXFOpen(writer);
    return OpenDrawing(gDXF_FileNum);
}

void writeStyleTable(const char* writer, const std::string& name, const char* fallbackName,
                     const std::string& font, const std::string& fallbackFont, double height) {
    Drawing& d = drawingFor(writer);
    const std::string styleName = StyleName(name, fallbackName);
    // The font falls back twice: the given font, else the caller's fallback, else kDefaultFont.
    std::string fontName = font.empty() ? fallbackFont : font;
    if (fontName.empty()) fontName = kDefaultFont;
    PairOut& o = d.tables;
    oneEntryTable(o, "STYLE", styleName);
    // FmtNum3 keeps at most three decimals and a trailing point, so a height of 2 is written "2."
    // and 2.54321 as "2.543".
    o.text(code::kSize, FmtNum3(height));
    o.text(code::kWidthFactor, "1.0");
    o.text(code::kAngle, "0.0");
    o.text(code::kSecondName, fontName);
    o.text(code::kFourthName, "");
    o.text(code::kStructure, "ENDTAB");
}

// ---- linetypes --------------------------------------------------------------------------
struct Pattern {
    const char* name;
    const char* description;
    std::vector<double> elements;  // mm at scale 1: dashes positive, gaps negative, dots 0
};

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> p = {
        {"CONTINUOUS", "Solid line", {}},
        {"HIDDEN", "Hidden", {6.35, -3.175}},
        {"DASHED", "Dashed", {12.7, -6.35}},
        {"CENTER", "Center", {31.75, -6.35, 6.35, -6.35}},
        {"PHANTOM", "Phantom", {31.75, -6.35, 6.35, -6.35, 6.35, -6.35}},
        {"DOT", "Dot", {0, -6.35}},
        {"DASHDOT", "Dash dot", {12.7, -6.35, 0, -6.35}},
    };
    return p;
}

void writeLinetype(PairOut& o, const std::string& name, double scale) {
    const std::string upper = UCase(name);
    const Pattern* pattern = nullptr;
    // Matched on the upper-cased name, so "dashed" takes the DASHED pattern; an unknown name has
    // no pattern and gets no elements.
    for (const Pattern& p : patterns())
        if (upper == p.name) pattern = &p;
    std::vector<double> elements;
    if (pattern != nullptr)
        for (double e : pattern->elements) elements.push_back(e * scale);
    // The pattern length is the sum of absolute lengths: CENTER at scale 2 gives 63.5, -12.7,
    // 12.7, -12.7 and a total of 101.6.
    double total = 0;
    for (double e : elements) total += e < 0 ? -e : e;
    o.text(code::kStructure, "LTYPE");
    o.text(code::kName, name);
    o.text(code::kFlags, "0");
    // An unknown linetype is described by its own name and written with a count and length of 0.
    o.text(code::kSecondName, pattern != nullptr ? pattern->description : name);
    o.text(code::kHAlign, "65");
    // Code 73 carries the element count, so it matches the number of 49 pairs written next.
    o.whole(code::kVAlign, static_cast<std::int32_t>(elements.size()));
    o.number(code::kSize, total);
    for (double e : elements) o.number(code::kDashLength, e);
}

// ---- layers -----------------------------------------------------------------------------
struct LayerRow {
    std::string name;
    std::int32_t colour = 7;
    std::string linetype = "CONTINUOUS";
};

// The colour and linetype of the LayerTable entry named `name` (compared as
// the file names it); 7 and CONTINUOUS when there is none.
LayerRow layerRow(const std::string& name) {
    LayerRow row{name};
    // With no LayerTable array at all, every layer gets colour 7 and CONTINUOUS.
    if (!gLayerName.exists()) return row;
    const std::string key = NameKey(name);
    for (std::int32_t i = 0; i <= gLayerName.upper(); ++i) {
        // Table names pass through the same sanitiser and key as the used name, so an entry
        // matches the name the file writes; the first match wins.
        if (NameKey(SafeDxfName(gLayerName[i])) != key) continue;
        const std::int32_t colour = gLayerColour.exists() && i <= gLayerColour.upper() ? gLayerColour[i] : 7;
        // A colour outside 1 to 255, such as 0 or 256, becomes 7.
        row.colour = colour >= 1 && colour <= 255 ? colour : 7;
        const std::string linetype =
            gLayerLinetype.exists() && i <= gLayerLinetype.upper() ? SafeDxfName(gLayerLinetype[i]) : "";
        const std::string lk = NameKey(linetype);
        // An empty, BYLAYER or BYBLOCK linetype keeps CONTINUOUS, since the last two have no LTYPE
        // entry.
        if (!linetype.empty() && lk != "bylayer" && lk != "byblock") row.linetype = linetype;
        break;
    }
    return row;
}

}  // namespace

std::string StyleName(const std::string& name, const char* fallback) {
    std::string safe = SafeDxfName(name);
    return safe.empty() ? std::string(fallback) : safe;
}

std::string GeneralStyleFromPage() {
    return StyleName(pageText(shell::kTextStylePage, "txtAllTexNam"), kDefaultGeneralStyle);
}

std::string TitleStyleFromPage() {
    return StyleName(pageText(shell::kTextStylePage, "txtTitTexNam"), kDefaultTitleStyle);
}

void GetTextSettings(std::string& allName, std::string& allFont, double& allHeight, double& allAngle,
                     std::string& titName, std::string& titFont, double& titHeight, double& titAngle) {
    // The reads are passed as lambdas so that r, not this function, runs each one; a read that
    // fails leaves only its own output as it was.
    Resume r("GetTextSettings");
    r.step("ScreenUpdating", [] { hostApp().setScreenUpdating(false); });
    // Names and fonts go through pageText, while heights and angles are converted with CDbl
    // straight from the control value. A text that is no number fails just that read.
    auto text = [](const char* control) {
        return [control] { return pageText(shell::kTextStylePage, control); };
    };
    auto number = [](const char* control) {
        return [control] { return CDbl(hostApp().userForms().form(shell::kTextStylePage).control(control).value()); };
    };
    r.set("txtAllTexNam", allName, text("txtAllTexNam"));
    r.set("cmbAllTexFon", allFont, text("cmbAllTexFon"));
    r.set("cmbAllTexHei", allHeight, number("cmbAllTexHei"));
    r.set("cmbAllTexAng", allAngle, number("cmbAllTexAng"));
    r.set("txtTitTexNam", titName, text("txtTitTexNam"));
    r.set("cmbTitTexFon", titFont, text("cmbTitTexFon"));
    r.set("cmbTitTexHei", titHeight, number("cmbTitTexHei"));
    r.set("cmbTitTexAng", titAngle, number("cmbTitTexAng"));
}

void DXF_WriteAllTextStyle(const std::string& name, const std::string& font) {
    writeStyleTable("DXF_WriteAllTextStyle", name, kDefaultGeneralStyle, font, gAllTextFont, gTextHeight);
}

void DXF_WriteTitTextStyle(const std::string& name, const std::string& font) {
    writeStyleTable("DXF_WriteTitTextStyle", name, kDefaultTitleStyle, font, gTitleTextFont, gTitleTextHeightScaled);
}

void DXF_WriteDimStyle(const std::string& name) {
    Drawing& d = drawingFor("DXF_WriteDimStyle");
    const std::string styleName = StyleName(name, kDefaultDimStyle);
    PairOut& o = d.tables;
    oneEntryTable(o, "DIMSTYLE", styleName);
    // Set before any variable is read, so the style name is kept even when a read below stops the
    // table partway.
    d.dimStyle = styleName;
    // Each value is read and written in turn: a failing read stops the table
    // there.
    for (const DimVariable& v : kDimStyleVariables) {
        const std::string text = pageText(shell::kDimStylePage, v.control);
        if (v.kind == DimValue::Text) {
            o.text(v.code, text);
            continue;
        }
        // Val takes the leading number, so "2.5mm" gives 2.5 and text with no number gives 0.
        const double x = Val(text);
        if (v.kind == DimValue::Real) {
            o.number(v.code, x);
            // The scale and arrow size are kept as written; a scale of 0 here leaves linetypes at
            // scale 1 later.
            if (v.code == kDimScaleCode) d.dimScale = x;
            if (v.code == kArrowSizeCode) d.dimArrowSize = x;
        } else if (v.kind == DimValue::Whole) {
            // Halves go to even: 2.5 gives 2 and 3.5 gives 4. A value beyond the 32-bit range
            // raises.
            o.whole(v.code, RoundHalfEven(x));
        } else {
            o.text(v.code, x != 0 ? "1" : "0");
        }
    }
    o.text(code::kStructure, "ENDTAB");
}

void WriteHeaderAndTables(Drawing& d) {
    // The general style name is read once and feeds both $TEXTSTYLE and the STYLE entry; the
    // dimension style name is handled the same way.
    const std::string general = GeneralStyleFromPage();
    const std::string title = TitleStyleFromPage();
    const std::string dim = StyleName(pageText(shell::kDimStylePage, "txtDimSty"), kDefaultDimStyle);
    d.header.text(code::kVariable, "$TEXTSTYLE");
    d.header.text(code::kTextStyle, general);
    d.header.text(code::kVariable, "$DIMSTYLE");
    d.header.text(code::kName, dim);
    DXF_WriteAllTextStyle(general, gAllTextFont);
    DXF_WriteTitTextStyle(title, gTitleTextFont);
    DXF_WriteDimStyle(dim);
}

void WriteLinetypeAndLayerTables(PairOut& o, Drawing& d) {
    // Layer "0" is the first row, and a used layer keyed as "0" is skipped so it is not written
    // twice.
    std::vector<LayerRow> rows{LayerRow{"0"}};
    for (const std::string& name : d.layers())
        if (NameKey(name) != "0") rows.push_back(layerRow(name));
    // Entering each row's linetype before the list below is built puts layer linetypes in the
    // LTYPE table even when no entity used them.
    for (const LayerRow& row : rows) d.useLinetype(row.linetype);

    // CONTINUOUS comes first, and a used name that keys as continuous in another spelling is
    // dropped.
    std::vector<std::string> linetypes{"CONTINUOUS"};
    for (const std::string& name : d.linetypes())
        if (NameKey(name) != "continuous") linetypes.push_back(name);
    // A dimension scale of 0 or below, as when the DIMSTYLE table never set it, gives scale 1.
    const double scale = d.dimScale > 0 ? d.dimScale : 1;

    o.text(code::kStructure, "TABLE");
    o.text(code::kName, "LTYPE");
    o.whole(code::kFlags, static_cast<std::int32_t>(linetypes.size()));
    for (const std::string& name : linetypes) writeLinetype(o, name, scale);
    o.text(code::kStructure, "ENDTAB");

    o.text(code::kStructure, "TABLE");
    o.text(code::kName, "LAYER");
    o.whole(code::kFlags, static_cast<std::int32_t>(rows.size()));
    for (const LayerRow& row : rows) {
        o.text(code::kStructure, "LAYER");
        o.text(code::kName, row.name);
        o.text(code::kFlags, "0");
        o.whole(code::kColour, row.colour);
        o.text(code::kLinetype, row.linetype);
    }
    o.text(code::kStructure, "ENDTAB");
}

}  // namespace kb::dxf
