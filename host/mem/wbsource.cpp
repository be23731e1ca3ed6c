/*
 * Opens a workbook source folder in two passes. The manifest is first parsed line by line into
 * SheetLine entries, and only its syntax is checked there. The workbook is then built from those
 * entries: sheets are added in manifest order, filled from an overlay or data file and given their
 * visibility. After that come the active sheet, the pages, the saved mark and the read-only flag.
 * Faults found while parsing, and later faults about a particular sheet or active line, carry
 * "manifest:line: " through the fail lambda.
 */
#include "mem/wbsource.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "core/error.h"
#include "mem/book.h"
#include "mem/sheetdata.h"
#include "mem/words.h"

namespace kb::mem {

namespace fs = std::filesystem;

namespace {

// One sheet line held until the workbook is built; line keeps its manifest line number so later
// faults about the sheet can point at it.
struct SheetLine {
    std::string name;
    std::string code;
    std::int32_t visible = host::xlSheetVisible;
    std::string data;
    int line = 0;
};

}  // namespace

WorkbookSource loadWorkbookSource(host::Application& app, EventBus& bus, const std::string& folder, bool readOnly,
                                  const std::string& overlay) {
    const fs::path dir(folder);
    const fs::path manifest = dir / kManifestName;
    std::ifstream in(manifest, std::ios::binary);
    if (!in) throw WorkbookSourceError(manifest.string() + ": cannot read the manifest");
    const std::string where = manifest.string();
    // Returns the error rather than throwing it, so every call site reads throw fail(...).
    auto fail = [&](int line, const std::string& msg) -> WorkbookSourceError {
        return WorkbookSourceError(where + ":" + std::to_string(line) + ": " + msg);
    };

    std::string bookName;
    std::string activeName;
    int activeLine = 0;
    std::vector<SheetLine> sheets;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        // A CR left by a CRLF line end is dropped before the line is split.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::vector<Word> w;
        try {
            w = splitWords(text);
        } catch (const WordError& e) {
            throw fail(lineNo, e.what());
        }
        if (w.empty()) continue;
        const std::string key = w[0].text();
        if (key == "workbook") {
            if (w.size() != 2 || !bookName.empty()) throw fail(lineNo, "expected one workbook \"Name\" line");
            bookName = w[1].text();
        } else if (key == "active") {
            // activeLine doubles as the "already seen" flag: line numbers start at 1, so 0 means
            // no active line so far.
            if (w.size() != 2 || activeLine) throw fail(lineNo, "expected one active \"Sheet\" line");
            activeName = w[1].text();
            activeLine = lineNo;
        } else if (key == "sheet") {
            // The name must be one quoted part; sheet Data or sheet "Da"ta is rejected here.
            if (w.size() < 2 || !w[1].isQuoted()) throw fail(lineNo, "expected sheet \"Name\" followed by options");
            SheetLine s;
            s.name = w[1].text();
            s.line = lineNo;
            // Repeats are caught per sheet line: code=a code=b gives "code given twice".
            std::set<std::string> seen;
            for (std::size_t i = 2; i < w.size(); ++i) {
                std::string k, v;
                if (!splitKeyValue(w[i], k, v)) throw fail(lineNo, "expected key=value, not " + w[i].text());
                if (!seen.insert(k).second) throw fail(lineNo, k + " given twice");
                if (k == "code") {
                    s.code = v;
                } else if (k == "data") {
                    s.data = v;
                } else if (k == "visible") {
                    const std::string lv = lowerAscii(v);
                    if (lv == "yes" || lv == "-1")
                        s.visible = host::xlSheetVisible;
                    else if (lv == "hidden" || lv == "0")
                        s.visible = host::xlSheetHidden;
                    else if (lv == "veryhidden" || lv == "2")
                        s.visible = host::xlSheetVeryHidden;
                    else
                        throw fail(lineNo, "visible is yes, hidden or veryhidden, not " + v);
                } else {
                    throw fail(lineNo, "unknown option " + k);
                }
            }
            sheets.push_back(std::move(s));
        } else {
            throw fail(lineNo, "unknown item " + key);
        }
    }
    // These checks run before any workbook is created.
    if (sheets.empty()) throw WorkbookSourceError(where + ": the workbook has no sheet");
    if (!overlay.empty() && !fs::is_directory(overlay))
        throw WorkbookSourceError(overlay + ": the overlay is not a folder");
    if (bookName.empty()) bookName = fs::absolute(dir).lexically_normal().filename().string() + ".xlsm";
    // A folder given with a trailing separator, such as "books/Test/", keeps an empty file name
    // after normalising, which gives ".xlsm"; the last part of the parent path, "Test", is used
    // instead.
    if (bookName == ".xlsm") bookName = fs::absolute(dir).parent_path().filename().string() + ".xlsm";

    WorkbookSource src;
    src.workbook = std::make_unique<MemWorkbook>(app, bus, "", bookName);
    MemWorkbook& wb = *src.workbook;
    for (const SheetLine& s : sheets) {
        MemSheet* sheet = nullptr;
        try {
            // A HostError from addSheet is turned into a manifest error at the sheet's own line.
            sheet = &wb.addSheet(s.name, s.code);
        } catch (const HostError& e) {
            throw fail(s.line, "the sheet \"" + s.name + "\" cannot be added: " + e.description());
        }
        // An overlay file for the sheet wins over data=; when the overlay lacks the file, the
        // manifest's data file is used, and with neither the sheet stays empty.
        const fs::path over = overlay.empty() ? fs::path() : fs::path(overlay) / (s.name + ".sheet");
        if (!overlay.empty() && fs::is_regular_file(over)) {
            readSheetDataFile(*sheet, over.string());
        } else if (!s.data.empty()) {
            const fs::path data = dir / s.data;
            if (!fs::is_regular_file(data)) throw fail(s.line, "no sheet data " + data.string());
            readSheetDataFile(*sheet, data.string());
        }
        // Visibility is applied only after the sheet's data has been read.
        sheet->setVisibleQuietly(s.visible);
    }
    MemSheet* active = nullptr;
    // A named active sheet must exist and be visible; without an active line the first visible
    // sheet in tab order is taken, and an all-hidden workbook is an error.
    if (activeLine) {
        active = wb.findSheet(activeName);
        if (!active) throw fail(activeLine, "no sheet \"" + activeName + "\"");
        if (active->visible() != host::xlSheetVisible) throw fail(activeLine, "the active sheet is hidden");
    } else {
        for (MemSheet* s : wb.sheets())
            if (s->visible() == host::xlSheetVisible) {
                active = s;
                break;
            }
        if (!active) throw WorkbookSourceError(where + ": no sheet is visible");
    }
    wb.setActiveSheetQuietly(*active);

    const fs::path pages = dir / "pages";
    if (fs::is_directory(pages)) src.pages = loadPageFolder(pages);
    // Runs even without a pages folder, so the workbook then carries the empty catalogue.
    wb.setPages(src.pages);
    // Marked saved only after every sheet is filled, so the filling itself leaves the workbook
    // unchanged in the saved sense.
    wb.setSaved(true);
    wb.setReadOnly(readOnly);
    return src;
}

}  // namespace kb::mem
