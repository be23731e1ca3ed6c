// Hostile workbook files: a few kilobytes or megabytes on disk that would
// make the reader hold gigabytes.  Each is made here (libzip, every part
// compressed as it is added) and must be refused with a message naming the
// limit it passes.
#include <gtest/gtest.h>
#include <zip.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "files/xlsx_common.h"
#include "files/xlsx_read.h"
#include "files/xlsx_write.h"
#include "fixtures/temp_folder.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/user.h"
#include "mem/utf8.h"

namespace kb::files {
namespace {

// Namespace attributes shared by the workbook, sheet and shared-text roots, so each part is in the
// spreadsheet namespace and the r: prefix on sheet ids resolves to the relationships namespace.
const char* const kNs =
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Builds a relationships part from (id, type, target) triples, appending the short type to kRel;
// for example {"rId1", "worksheet", "worksheets/sheet1.xml"} gives a Type ending in
// "/relationships/worksheet".
std::string rels(const std::vector<std::array<std::string, 3>>& items) {
    std::string body;
    for (const auto& [id, type, target] : items)
        body += "<Relationship Id=\"" + id + "\" Type=\"" + kRel + type + "\" Target=\"" + target + "\"/>";
    return "<?xml version=\"1.0\"?><Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + body + "</Relationships>";
}

std::string sheetPart(const std::string& cells) {
    return std::string("<?xml version=\"1.0\"?><worksheet ") + kNs + "><sheetData>" + cells + "</sheetData></worksheet>";
}

// A package of n sheets and one shared text; parts are added by name, and a
// part may be added under many names without being copied.
class Package {
public:
    // Lists sheet i as "S<i>" with sheetId i and relationship rId<i> pointing at
    // worksheets/sheet<i>.xml, and points rIdS at the shared texts. The sheet parts themselves are
    // left for the caller to add, so one part can back any number of sheets.
    Package(int sheets, const std::string& sharedText) {
        std::string list;
        std::vector<std::array<std::string, 3>> items;
        for (int i = 1; i <= sheets; ++i) {
            list += "<sheet name=\"S" + std::to_string(i) + "\" sheetId=\"" + std::to_string(i) + "\" r:id=\"rId" +
                    std::to_string(i) + "\"/>";
            items.push_back({"rId" + std::to_string(i), "worksheet", "worksheets/sheet" + std::to_string(i) + ".xml"});
        }
        items.push_back({"rIdS", "sharedStrings", "sharedStrings.xml"});
        add("_rels/.rels", keep(rels({{"rId1", "officeDocument", "xl/workbook.xml"}})));
        add("xl/workbook.xml", keep(std::string("<?xml version=\"1.0\"?><workbook ") + kNs + "><sheets>" + list +
                                    "</sheets></workbook>"));
        add("xl/_rels/workbook.xml.rels", keep(rels(items)));
        add("xl/sharedStrings.xml", keep(std::string("<?xml version=\"1.0\"?><sst ") + kNs + "><si><t>" + sharedText +
                                         "</t></si></sst>"));
    }
    // Each text lives in its own heap string, so the reference returned stays valid while texts_
    // grows; add keeps only that pointer.
    const std::string& keep(std::string text) {
        texts_.push_back(std::make_unique<std::string>(std::move(text)));
        return *texts_.back();
    }
    void add(const std::string& name, const std::string& kept) { parts_.emplace_back(name, &kept); }

    // zip_source_buffer is given freep 0 and does not copy, and libzip reads the buffers at
    // zip_close, so every kept text must outlive this call. Package owns them, which guarantees
    // that. A failed ASSERT returns from write early.
    void write(const std::string& path) const {
        int code = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(z, nullptr);
        for (const auto& [name, text] : parts_) {
            zip_source_t* src = zip_source_buffer(z, text->data(), text->size(), 0);
            ASSERT_GE(zip_file_add(z, name.c_str(), src, 0), 0) << zip_strerror(z);
            // Deflate at level 1 per part; the repetitive texts shrink to a small file while still
            // expanding hugely when read.
            zip_set_file_compression(z, zip_name_locate(z, name.c_str(), 0), ZIP_CM_DEFLATE, 1);
        }
        ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);
    }

private:
    std::vector<std::unique_ptr<std::string>> texts_;
    std::vector<std::pair<std::string, const std::string*>> parts_;
};

// rows x columns cells that all use the shared text 0.
std::string sharedRefs(int rows, int columns) {
    // Every cell has t="s" and value 0, an index to the package's single shared text; rows are
    // numbered, cells are not. For example, 30 x 100 gives 3000 references.
    std::string out;
    for (int r = 1; r <= rows; ++r) {
        out += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = 0; c < columns; ++c) out += "<c t=\"s\"><v>0</v></c>";
        out += "</row>";
    }
    return out;
}

// A page description with `boxes` text boxes; n makes each form name distinct.
std::string pageText(int boxes, int n) {
    std::string out = "form fmHostile" + std::to_string(n) + "\n  caption: Hostile\n  width: 200\n  height: 100\n";
    for (int i = 0; i < boxes; ++i) out += "  textbox txt" + std::to_string(i) + "\n    at: 1, 1, 10, 10\n";
    return out;
}

// One hostile file: its description, the function that writes it, and the text the refusal must
// contain.
struct Hostile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* limit;  // what the refusal names
};

// Each case must make readXlsx throw HostError 1004 whose description contains both the case's
// limit and the file path. A normal return is recorded as a failure, and each file is removed once
// checked to bound disk use.
TEST(XlsxHostileFiles, AreRefusedNamingTheLimit) {
    testfix::TempFolder dir("kbhostile");
    const std::vector<Hostile> cases = {
        {"one shared text of 1,048,375 characters used by 30 x 100 cells",
         [](const std::string& path) {
             // 1,048,375 characters is far past 32,767, so the length of a single cell text is
             // what is refused.
             Package p(1, std::string(1048375, 'A'));
             p.add("xl/worksheets/sheet1.xml", p.keep(sheetPart(sharedRefs(30, 100))));
             p.write(path);
         },
         "is longer than the 32767 characters a cell holds"},
        {"the same with 10,000 references",
         [](const std::string& path) {
             Package p(1, std::string(1048375, 'A'));
             p.add("xl/worksheets/sheet1.xml", p.keep(sheetPart(sharedRefs(100, 100))));
             p.write(path);
         },
         "is longer than the 32767 characters a cell holds"},
        {"one shared text of 32,767 characters used by 200 x 100 cells",
         [](const std::string& path) {
             // At 32,767 characters each cell passes, but 20,000 cells come to about 655 million
             // bytes; 16 MiB is exceeded after about 512 such cells.
             Package p(1, std::string(32767, 'A'));
             p.add("xl/worksheets/sheet1.xml", p.keep(sheetPart(sharedRefs(200, 100))));
             p.write(path);
         },
         "the texts of its cells come to more than the 16 MiB allowed"},
        {"400 sheet parts of just under 1 MiB of <c><v>1</v></c>",
         [](const std::string& path) {
             // A row of 64 cells of 15 characters is 971 characters, and rows are added while the
             // part stays under 1 MiB, so about 1,079 rows or 69,000 cells per part. One kept part
             // serves all 400 sheets, about 27.6 million cells in all.
             Package p(400, "x");
             std::string row = "<row>";
             for (int c = 0; c < 64; ++c) row += "<c><v>1</v></c>";
             row += "</row>";
             const std::size_t frame = sheetPart("").size();
             std::string cells;
             while (frame + cells.size() + row.size() < (std::size_t{1} << 20)) cells += row;
             const std::string& part = p.keep(sheetPart(cells));
             for (int i = 1; i <= 400; ++i) p.add("xl/worksheets/sheet" + std::to_string(i) + ".xml", part);
             p.write(path);
         },
         "cells allowed in all"},
        {"one dense part of 128 MiB",
         [](const std::string& path) {
             Package p(1, "x");
             std::string cells;
             // Room is 128 MiB minus the empty sheet frame, so the finished part stays within 128
             // MiB. reserve keeps the growing string from reallocating, and the varying values
             // r*7+c make the rows differ.
             const std::size_t room = (std::size_t{128} << 20) - sheetPart("").size();
             cells.reserve(room);
             for (long r = 1;; ++r) {
                 std::string row = "<row r=\"" + std::to_string(r) + "\">";
                 for (int c = 0; c < 16; ++c) row += "<c><v>" + std::to_string(r * 7 + c) + "</v></c>";
                 row += "</row>";
                 if (cells.size() + row.size() > room) break;
                 cells += row;
             }
             p.add("xl/worksheets/sheet1.xml", p.keep(sheetPart(cells)));
             p.write(path);
         },
         "XML tags allowed in one part"},
        {"100 page entries of 62,333 text boxes each",
         [](const std::string& path) {
             Package p(1, "x");
             p.add("xl/worksheets/sheet1.xml", p.keep(sheetPart("")));
             // One page text of 62,333 boxes stored once and added under 100 entry names, so its
             // size on disk stays small while each entry exceeds the size a page may take.
             const std::string& page = p.keep(pageText(62333, 1));
             for (int n = 1; n <= 100; ++n) p.add("kestrabel/pages/" + std::to_string(n) + ".page", page);
             p.write(path);
         },
         "MiB a page or a sheet's controls may take"},
        {"30 page entries of 1,000 text boxes each",
         [](const std::string& path) {
             Package p(1, "x");
             p.add("xl/worksheets/sheet1.xml", p.keep(sheetPart("")));
             // Each page has its own name through n, so the 30 pages bring 30,000 controls, past
             // the 20,000 allowed.
             for (int n = 1; n <= 30; ++n)
                 p.add("kestrabel/pages/" + std::to_string(n) + ".page", p.keep(pageText(1000, n)));
             p.write(path);
         },
         "controls of the workbook past the 20000 allowed"},
        {"1,001 sheets",
         [](const std::string& path) {
             // 1001 sheets all share one empty sheet part.
             Package p(1001, "x");
             const std::string& part = p.keep(sheetPart(""));
             for (int i = 1; i <= 1001; ++i) p.add("xl/worksheets/sheet" + std::to_string(i) + ".xml", part);
             p.write(path);
         },
         "more than the 1000 sheets allowed"},
    };
    mem::ScriptedUser user(mem::ScriptedUser::Mode::Lenient);
    mem::MemApplication app(user);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Hostile& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string path = dir.path("hostile" + std::to_string(i) + ".xlsx");
        c.make(path);
        XlsxReadOptions opt;
        // Pictures, if any, are written inside the temporary folder.
        opt.attachSaver = false;
        opt.pictureFolder = dir.path("pictures");
        try {
            readXlsx(path, app, app.bus(), opt);
            ADD_FAILURE() << "opened";
        } catch (const HostError& e) {
            EXPECT_EQ(e.number(), 1004);
            EXPECT_NE(e.description().find(c.limit), std::string::npos) << e.description();
            EXPECT_NE(e.description().find(path), std::string::npos) << e.description();
        }
        std::filesystem::remove(path);
    }
}

// A text at the limit is read; one character more is refused.
TEST(XlsxHostileFiles, ACellTextOfTheLongestLengthIsRead) {
    testfix::TempFolder dir("kbhostile");
    mem::ScriptedUser user(mem::ScriptedUser::Mode::Lenient);
    mem::MemApplication app(user);
    XlsxReadOptions opt;
    opt.attachSaver = false;
    // The two lengths sit on either side of the 32,767-character cell limit.
    for (std::size_t n : {std::size_t{32767}, std::size_t{32768}}) {
        Package p(1, std::string(n, 'A'));
        p.add("xl/worksheets/sheet1.xml", p.keep(sheetPart(sharedRefs(1, 1))));
        const std::string path = dir.path("text" + std::to_string(n) + ".xlsx");
        p.write(path);
        if (n == 32767) {
            auto wb = readXlsx(path, app, app.bus(), opt);
            // The sheet's only cell holds the whole shared text, so its length must equal n.
            EXPECT_EQ(wb->sheets().front()->content().cells.begin()->second.value.stringValue().size(), n);
        } else {
            EXPECT_THROW(readXlsx(path, app, app.bus(), opt), HostError);
        }
    }
}

// Text that is not UTF-8 never reaches a file we write: it is written (and
// read back) with U+FFFD in place of each malformed byte.
TEST(XlsxHostileFiles, WhatWeWriteIsWellFormedUtf8) {
    testfix::TempFolder dir("kbhostile");
    mem::ScriptedUser user(mem::ScriptedUser::Mode::Lenient);
    mem::MemApplication app(user);
    const std::string path = dir.path("written.xlsx");
    {
        mem::MemWorkbook wb(app, app.bus(), path, "written.xlsx");
        mem::MemSheet& s = wb.addSheet("Data");
        // 0xFF and 0xFE are never valid UTF-8, and 0xC3 is followed by '(', which is not a
        // continuation byte. That gives three malformed bytes and then '(', matching the three
        // U+FFFD sequences expected after reading back.
        s.range("A1")->setValue(Variant(std::string("\xFF\xFE\xC3\x28")));
        // A lead byte cut off at the end of the text, in a shape rather than a cell.
        s.addShape("txtNote", mem::ShapeKind::TextBox).setText("note \xC3");
        // The inner scope destroys the workbook after writing, before the archive is opened.
        writeXlsx(wb, path);
    }
    // Every .xml part of the written archive must show no invalid UTF-8 position (npos).
    ZipArchive zip(path, ArchiveLimits{});
    for (const std::string& part : zip.names()) {
        if (part.ends_with(".xml")) {
            EXPECT_EQ(mem::firstInvalidUtf8(zip.read(part)), std::string::npos) << part;
        }
    }
    XlsxReadOptions opt;
    opt.attachSaver = false;
    opt.pictureFolder = dir.path("pictures");
    // Reading the file back shows the replacement characters were written, not the original bytes.
    auto back = readXlsx(path, app, app.bus(), opt);
    EXPECT_EQ(back->sheet("Data").range("A1")->value().stringValue(), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD(");
}

}  // namespace
}  // namespace kb::files
