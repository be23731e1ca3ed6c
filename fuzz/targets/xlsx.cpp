// The .xlsx reader, three ways:
//   xlsx_package  any bytes as the package: the archive checks, every part
//                 read, every part's relationships resolved;
//   xlsx_read     any bytes as a workbook file, read as Workbooks.Open reads it;
//   xlsx_parts    the XML layer: a well-formed package whose one part (the
//                 first byte of the input chooses which) holds the rest of
//                 the input;
//   xlsx_pdf      a saved workbook's sheets as the output PDF prints them:
//                 a package like xlsx_parts' with a page set-up, merged
//                 cells and a picture, one part (or the picture) the input,
//                 every sheet read then written to one PDF.
#include <memory>

#include "common.h"
#include "core/error.h"
#include "files/xlsx_common.h"
#include "files/pdf_render.h"
#include "files/xlsx_read.h"
#include "fuzz_target.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"

namespace {

using kb::fuzz::ScratchFile;

// Function-local statics build the lenient scripted user and the application once, on the first
// call, and every target in this file shares them; the user is declared first because the
// application is built from it.
kb::mem::MemApplication& application() {
    static kb::mem::ScriptedUser user(kb::mem::ScriptedUser::Mode::Lenient);
    static kb::mem::MemApplication app(user);
    return app;
}

// Reads the package at path into a workbook, with the saver option off and pictures sent to a
// pictures folder under the scratch folder, then touches the sheet list so the result is used.
std::unique_ptr<kb::mem::MemWorkbook> readWorkbook(const std::string& path) {
    kb::files::XlsxReadOptions opt;
    opt.attachSaver = false;
    opt.pictureFolder = kb::fuzz::scratchFolder() + "/pictures";
    kb::mem::MemApplication& app = application();
    // Nothing in this function catches, so any exception from readXlsx leaves the target that
    // called it, and the result is dereferenced straight away.
    auto wb = kb::files::readXlsx(path, app, app.bus(), opt);
    (void)wb->sheets().size();
    // xlsx_pdf keeps the returned workbook to print its sheets; xlsx_read and xlsx_parts drop it.
    return wb;
}

}  // namespace

// Opens the input as a zip archive with default limits, then reads each entry by name and resolves
// that entry's relationships, testing each one for the worksheet type.
KB_FUZZ_TARGET(xlsx_package) {
    ScratchFile file(data, size, ".xlsx");
    kb::files::ZipArchive zip(file.path(), kb::files::ArchiveLimits{});
    for (const std::string& name : zip.names()) {
        // The catch is per entry, so a HostError from one entry does not stop the rest; errors
        // from the archive's constructor or names() are outside it.
        try {
            (void)zip.tryRead(name);
            for (const auto& r : kb::files::readRelationships(zip, name)) (void)kb::files::relIs(r, "worksheet");
        } catch (const kb::HostError&) {
        }
    }
}

// The whole input is taken as the workbook file, with no package built around it.
KB_FUZZ_TARGET(xlsx_read) {
    ScratchFile file(data, size, ".xlsx");
    readWorkbook(file.path());
}

namespace {

// Root relationships that point the office document at xl/workbook.xml; with the parts below they
// make the small, well-formed package that xlsx_parts and xlsx_pdf start from.
const char* const kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
// Workbook relationships rId1 to rId4: the one sheet, the styles, the shared strings and the
// theme, each target matching a name in the targets' parts lists.
const char* const kBookRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="theme/theme1.xml"/></Relationships>)";
// The sheet's rId1 links the sheet to drawing1.xml; kSheet and kPdfSheet both refer to it with
// <drawing r:id="rId1"/>.
const char* const kSheetRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing" Target="../drawings/drawing1.xml"/></Relationships>)";
// One sheet, Sheet1, bound to rId1, with a print area A1:B2 defined for sheet index 0.
const char* const kBook =
    R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets>)"
    R"(<definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">'Sheet1'!$A$1:$B$2</definedName></definedNames></workbook>)";
// A1 holds shared string 0 in style 1, and B1 holds the number 2.5.
const char* const kSheet =
    R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheetData><row r="1"><c r="A1" t="s" s="1"><v>0</v></c><c r="B1"><v>2.5</v></c></row></sheetData><drawing r:id="rId1"/></worksheet>)";
// A single shared string, so A1's index 0 resolves.
const char* const kStrings =
    R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Text</t></si></sst>)";
// Two cell formats: s="1" on a cell selects the second xf, which uses font 0 and number format 2.
const char* const kStyles =
    R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts><font><b/><sz val="11"/><name val="Calibri"/></font></fonts><fills><fill><patternFill patternType="none"/></fill></fills>)"
    R"(<borders><border/></borders><cellXfs><xf/><xf fontId="0" numFmtId="2"/></cellXfs></styleSheet>)";
// A minimal colour scheme with only dk1 and lt1.
const char* const kTheme =
    R"(<?xml version="1.0" encoding="UTF-8"?><a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:themeElements><a:clrScheme name="x">)"
    R"(<a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1><a:lt1><a:srgbClr val="FFFFFF"/></a:lt1></a:clrScheme></a:themeElements></a:theme>)";
// One text box, txtNote, anchored at zero-based column 1, row 1, with a 100000 by 100000 EMU
// extent.
const char* const kDrawing =
    R"(<?xml version="1.0" encoding="UTF-8"?><xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
    R"(<xdr:oneCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx="100000" cy="100000"/>)"
    R"(<xdr:sp><xdr:nvSpPr><xdr:cNvPr id="2" name="txtNote"/><xdr:cNvSpPr txBox="1"/></xdr:nvSpPr><xdr:txBody><a:p><a:r><a:t>Note</a:t></a:r></a:p></xdr:txBody></xdr:sp><xdr:clientData/></xdr:oneCellAnchor></xdr:wsDr>)";
// The sheet's controls text: a text box and a combo box with their positions, plus the text box's
// text and the combo box's items.
const char* const kControls = "textbox txtA\n  at: 10, 10, 50, 18\n  text: \"1\"\ncombobox cmbB\n  at: 10, 30, 50, 18\n  items: a, b\n";
// One page definition, a form with a caption, a size and one text box.
const char* const kPage = "form fmFuzz\n  caption: Fuzz\n  width: 200\n  height: 100\n  textbox txtA\n    at: 10, 10, 50, 18\n";

}  // namespace

// An empty input has no selector byte, so it is skipped.
KB_FUZZ_TARGET(xlsx_parts) {
    if (size == 0) return;
    std::vector<std::pair<std::string, std::string>> parts = {
        {"_rels/.rels", kRootRels},
        {"xl/workbook.xml", kBook},
        {"xl/_rels/workbook.xml.rels", kBookRels},
        {"xl/worksheets/sheet1.xml", kSheet},
        {"xl/worksheets/_rels/sheet1.xml.rels", kSheetRels},
        {"xl/sharedStrings.xml", kStrings},
        {"xl/styles.xml", kStyles},
        {"xl/theme/theme1.xml", kTheme},
        {"xl/drawings/drawing1.xml", kDrawing},
        {"kestrabel/controls/sheet1.txt", kControls},
        {"kestrabel/pages/1.page", kPage},
    };
    // The first byte picks which of the 11 entries to replace. For example, byte 0x0D is 13, and
    // 13 % 11 = 2 selects xl/_rels/workbook.xml.rels.
    const std::size_t which = data[0] % parts.size();
    // The rest of the input, possibly empty, becomes that entry's whole content; the other ten
    // stay as written.
    parts[which].second = kb::fuzz::bytes(data + 1, size - 1);
    // Every run writes the package to this same path in the scratch folder.
    const std::string path = kb::fuzz::scratchFolder() + "/parts.xlsx";
    kb::files::writeZip(path, parts);
    readWorkbook(path);
}

namespace {

// A sheet for the PDF: fit to one page wide and tall, landscape, columns A and B 14 wide, row 1
// with its own height of 24, a long inline string in A3, a boolean in A4, an error in C4, merged
// A6:B7, gridlines, centring and margins, and the same drawing link as kSheet.
const char* const kPdfSheet =
    R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr><cols><col min="1" max="2" width="14" customWidth="1"/></cols>)"
    R"(<sheetData><row r="1" ht="24" customHeight="1"><c r="A1" t="s" s="1"><v>0</v></c><c r="B1" s="1"><v>2.5</v></c></row>)"
    R"(<row r="3"><c r="A3" t="inlineStr"><is><t>A text long enough to run on over its neighbours</t></is></c></row>)"
    R"(<row r="4"><c r="A4" t="b"><v>1</v></c><c r="C4" t="e"><v>#N/A</v></c></row></sheetData>)"
    R"(<mergeCells count="1"><mergeCell ref="A6:B7"/></mergeCells>)"
    R"(<printOptions gridLines="1" horizontalCentered="1"/><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"
    R"(<pageSetup paperSize="9" orientation="landscape" fitToWidth="1" fitToHeight="1"/><drawing r:id="rId1"/></worksheet>)";
// A picture, picLogo, two-cell anchored from column 3, row 0 to column 5, row 4, embedding rId1,
// and a text box anchored at column 1, row 8.
const char* const kPdfDrawing =
    R"(<?xml version="1.0" encoding="UTF-8"?><xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<xdr:twoCellAnchor><xdr:from><xdr:col>3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>)"
    R"(<xdr:to><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>4</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>)"
    R"(<xdr:pic><xdr:nvPicPr><xdr:cNvPr id="3" name="picLogo"/><xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip r:embed="rId1"/></xdr:blipFill><xdr:spPr/></xdr:pic><xdr:clientData/></xdr:twoCellAnchor>)"
    R"(<xdr:oneCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>8</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx="1000000" cy="300000"/>)"
    R"(<xdr:sp><xdr:nvSpPr><xdr:cNvPr id="2" name="txtNote"/><xdr:cNvSpPr txBox="1"/></xdr:nvSpPr><xdr:txBody><a:p><a:r><a:t>Note</a:t></a:r></a:p></xdr:txBody></xdr:sp><xdr:clientData/></xdr:oneCellAnchor></xdr:wsDr>)";
// The drawing's rId1 is the image; the target is relative to xl/drawings, so it resolves to
// xl/media/image1.png.
const char* const kPdfDrawingRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="../media/image1.png"/></Relationships>)";
// An 8 x 6 PNG with an alpha channel.
const unsigned char kPdfPicture[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x06, 0x08, 0x06, 0x00, 0x00, 0x00, 0xFE, 0x05, 0xDF, 0xFB, 0x00,
    0x00, 0x00, 0x18, 0x49, 0x44, 0x41, 0x54, 0x78, 0x5E, 0x63, 0x3C, 0xC1, 0x20, 0xC7, 0xC0, 0xC0, 0x8A,
    0x1B, 0xB2, 0x30, 0x68, 0x00, 0xE1, 0x20, 0x57, 0x00, 0x00, 0xEE, 0x6B, 0x04, 0x30, 0x53, 0x58, 0xE8,
    0x79, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

}  // namespace

KB_FUZZ_TARGET(xlsx_pdf) {
    if (size == 0) return;
    // Also 11 entries, but the PDF sheet, the picture drawing, its relationships and the picture
    // bytes take the place of the controls and page entries; the sheet relationships are shared
    // with xlsx_parts.
    std::vector<std::pair<std::string, std::string>> parts = {
        {"_rels/.rels", kRootRels},
        {"xl/workbook.xml", kBook},
        {"xl/_rels/workbook.xml.rels", kBookRels},
        {"xl/worksheets/sheet1.xml", kPdfSheet},
        {"xl/worksheets/_rels/sheet1.xml.rels", kSheetRels},
        {"xl/sharedStrings.xml", kStrings},
        {"xl/styles.xml", kStyles},
        {"xl/theme/theme1.xml", kTheme},
        {"xl/drawings/drawing1.xml", kPdfDrawing},
        {"xl/drawings/_rels/drawing1.xml.rels", kPdfDrawingRels},
        {"xl/media/image1.png", std::string(reinterpret_cast<const char*>(kPdfPicture), sizeof kPdfPicture)},
    };
    // For example, byte 10 gives 10 % 11 = 10, which is xl/media/image1.png, so the input is read
    // as the picture.
    const std::size_t which = data[0] % parts.size();
    parts[which].second = kb::fuzz::bytes(data + 1, size - 1);
    const std::string path = kb::fuzz::scratchFolder() + "/pdf.xlsx";
    kb::files::writeZip(path, parts);
    // The workbook is held here because its sheets must outlive the PDF write below.
    const auto wb = readWorkbook(path);
    std::vector<const kb::mem::MemSheet*> sheets;
    // The sheets are copied into the vector of const pointers that writeSheetsPdf takes.
    for (const kb::mem::MemSheet* s : wb->sheets()) sheets.push_back(s);
    // Every sheet read goes into one PDF in the scratch folder.
    kb::files::writeSheetsPdf(sheets, kb::fuzz::scratchFolder() + "/sheets.pdf");
}
