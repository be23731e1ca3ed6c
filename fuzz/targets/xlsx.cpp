// The .xlsx reader, three ways:
//   xlsx_package  any bytes as the package: the archive checks, every part
//                 read, every part's relationships resolved;
//   xlsx_read     any bytes as a workbook file, read as Workbooks.Open reads it;
//   xlsx_parts    the XML layer: a well-formed package whose one part (the
//                 first byte of the input chooses which) holds the rest of
//                 the input.
#include <memory>

#include "common.h"
#include "core/error.h"
#include "files/xlsx_common.h"
#include "files/xlsx_read.h"
#include "fuzz_target.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"

namespace {

using kb::fuzz::ScratchFile;

kb::mem::MemApplication& application() {
    static kb::mem::ScriptedUser user(kb::mem::ScriptedUser::Mode::Lenient);
    static kb::mem::MemApplication app(user);
    return app;
}

void readWorkbook(const std::string& path) {
    kb::files::XlsxReadOptions opt;
    opt.attachSaver = false;
    opt.pictureFolder = kb::fuzz::scratchFolder() + "/pictures";
    kb::mem::MemApplication& app = application();
    auto wb = kb::files::readXlsx(path, app, app.bus(), opt);
    (void)wb->sheets().size();
}

}  // namespace

KB_FUZZ_TARGET(xlsx_package) {
    ScratchFile file(data, size, ".xlsx");
    kb::files::ZipArchive zip(file.path(), kb::files::ArchiveLimits{});
    for (const std::string& name : zip.names()) {
        try {
            (void)zip.tryRead(name);
            for (const auto& r : kb::files::readRelationships(zip, name)) (void)kb::files::relIs(r, "worksheet");
        } catch (const kb::HostError&) {
        }
    }
}

KB_FUZZ_TARGET(xlsx_read) {
    ScratchFile file(data, size, ".xlsx");
    readWorkbook(file.path());
}

namespace {

const char* const kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
const char* const kBookRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="theme/theme1.xml"/></Relationships>)";
const char* const kSheetRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing" Target="../drawings/drawing1.xml"/></Relationships>)";
const char* const kBook =
    R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets>)"
    R"(<definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">'Sheet1'!$A$1:$B$2</definedName></definedNames></workbook>)";
const char* const kSheet =
    R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheetData><row r="1"><c r="A1" t="s" s="1"><v>0</v></c><c r="B1"><v>2.5</v></c></row></sheetData><drawing r:id="rId1"/></worksheet>)";
const char* const kStrings =
    R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Text</t></si></sst>)";
const char* const kStyles =
    R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts><font><b/><sz val="11"/><name val="Calibri"/></font></fonts><fills><fill><patternFill patternType="none"/></fill></fills>)"
    R"(<borders><border/></borders><cellXfs><xf/><xf fontId="0" numFmtId="2"/></cellXfs></styleSheet>)";
const char* const kTheme =
    R"(<?xml version="1.0" encoding="UTF-8"?><a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:themeElements><a:clrScheme name="x">)"
    R"(<a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1><a:lt1><a:srgbClr val="FFFFFF"/></a:lt1></a:clrScheme></a:themeElements></a:theme>)";
const char* const kDrawing =
    R"(<?xml version="1.0" encoding="UTF-8"?><xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
    R"(<xdr:oneCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx="100000" cy="100000"/>)"
    R"(<xdr:sp><xdr:nvSpPr><xdr:cNvPr id="2" name="txtNote"/><xdr:cNvSpPr txBox="1"/></xdr:nvSpPr><xdr:txBody><a:p><a:r><a:t>Note</a:t></a:r></a:p></xdr:txBody></xdr:sp><xdr:clientData/></xdr:oneCellAnchor></xdr:wsDr>)";
const char* const kControls = "textbox txtA\n  at: 10, 10, 50, 18\n  text: \"1\"\ncombobox cmbB\n  at: 10, 30, 50, 18\n  items: a, b\n";
const char* const kPage = "form fmFuzz\n  caption: Fuzz\n  width: 200\n  height: 100\n  textbox txtA\n    at: 10, 10, 50, 18\n";

}  // namespace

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
    const std::size_t which = data[0] % parts.size();
    parts[which].second = kb::fuzz::bytes(data + 1, size - 1);
    const std::string path = kb::fuzz::scratchFolder() + "/parts.xlsx";
    kb::files::writeZip(path, parts);
    readWorkbook(path);
}
