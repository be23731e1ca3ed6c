// The worked examples in examples/, each a whole design session through the
// pages: played in-process on the default workbook's source folder (with
// the tables generated at build time) by this build's deliverable, strict:
// every box answered as scripted, every expectation met.  What the run
// leaves (every cell of the output sheets, value and text, and the DXF
// file's text) must equal what examples/expected holds; both bitnesses'
// suites compare against the same files, so the two deliverables agree.
//
// KB_UPDATE_EXAMPLES=1 in the environment rewrites the expected files from
// this run instead (from the native build; then check that the 32-bit suite
// agrees with them).
#include <gtest/gtest.h>

#if defined(KB_TABLES_DIR)

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "core/convert.h"
#include "fixtures/temp_folder.h"
#include "mem/app.h"
#include "mem/book.h"
#include "mem/script.h"
#include "mem/session.h"
#include "mem/user.h"
#include "mem/words.h"

namespace kb::examples {
namespace {

namespace fs = std::filesystem;

std::string sourceDir() { return KB_SOURCE_DIR; }
std::string expectedPath(const std::string& name, const std::string& ext) {
    return sourceDir() + "/examples/expected/" + name + ext;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A cell value to the last bit: numbers as hexadecimal floats.
std::string valueText(const Variant& v) {
    if (v.isString()) return "s:" + mem::quotedText(v.stringValue());
    if (v.isEmpty()) return "e:";
    if (v.isBoolean()) return std::string("b:") + (CBool(v) ? "1" : "0");
    if (v.isNumber()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "n:%a", CDbl(v));
        return buf;
    }
    return "x:" + mem::quotedText(CStr(v));
}

bool isOutputSheet(const std::string& name) { return name.rfind("Out_", 0) == 0 || name == "Summary"; }

// Every cell of the output sheets, in tab order, a line each:
// sheet, row, column, value, the text the cell shows.
std::string outputCells(mem::MemWorkbook& book) {
    std::ostringstream out;
    for (mem::MemSheet* sheet : book.sheets()) {
        if (!isOutputSheet(sheet->name())) continue;
        out << "sheet " << sheet->name() << "\n";
        for (const auto& [key, cell] : sheet->content().cells) {
            if (cell.value.isEmpty()) continue;
            out << key.first << "\t" << key.second << "\t" << valueText(cell.value) << "\t"
                << mem::quotedText(mem::displayText(cell.value, cell.fmt().numberFormat)) << "\n";
        }
    }
    return out.str();
}

struct Example {
    const char* name;         // examples/<name>.kbs
    const char* designation;  // the member designation: <designation>.dxf
    const char* chosenSize;   // the summary's first line
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

class Examples : public ::testing::TestWithParam<Example> {};

TEST_P(Examples, DesignThroughThePagesAsExpected) {
    const Example& ex = GetParam();
    testfix::TempFolder folder{"kbexample"};

    std::string script = mem::ScriptPlayer::readFile(sourceDir() + "/examples/" + ex.name + ".kbs");
    // The analysis file is named relative to the project's root.
    for (std::size_t at = 0; (at = script.find("pick \"examples/", at)) != std::string::npos;)
        script.replace(at, 6, "pick \"" + sourceDir() + "/");

    mem::Session session(mem::ScriptedUser::Mode::Strict);
    mem::ScriptPlayer player(session);
    std::ostringstream transcript;
    player.setOutput(&transcript, false);
    player.setStrict(true);
    session.app().setSourceTables(KB_TABLES_DIR);
    // A source folder is a never-saved workbook: the drawing goes to the
    // host's default folder.
    session.app().setDefaultFilePath(fs::path(folder.path("x")).parent_path().string());
    session.openWorkbook(sourceDir() + "/workbook");
    session.load(KB_DELIVERABLE);
    mem::MemWorkbook& book = *session.workbook();
    const int from = player.queueLeadingAnswers(script, ex.name);
    session.startUp();
    session.raiseOpen();
    player.report("open");
    // The play stops before the close: the output sheets are read first.
    const std::size_t closeAt = script.rfind("\nanswer Yes\nclose");
    ASSERT_NE(closeAt, std::string::npos);
    player.play(script.substr(0, closeAt + 1), ex.name, from);
    EXPECT_TRUE(player.failures().empty()) << transcript.str();
    EXPECT_FALSE(player.stopped()) << transcript.str();
    EXPECT_NE(transcript.str().find("summary\n  Chosen size: " + std::string(ex.chosenSize) + "\n"), std::string::npos)
        << transcript.str();

    const std::string cells = outputCells(book);
    const std::string dxf = readAll(folder.path(std::string(ex.designation) + ".dxf"));
    ASSERT_FALSE(dxf.empty()) << "no drawing " << ex.designation << ".dxf";
    session.release();

    if (const char* update = std::getenv("KB_UPDATE_EXAMPLES"); update != nullptr && *update == '1') {
        writeAll(expectedPath(ex.name, ".cells"), cells);
        writeAll(expectedPath(ex.name, ".dxf"), dxf);
        return;
    }
    const std::string wantCells = readAll(expectedPath(ex.name, ".cells"));
    const std::string wantDxf = readAll(expectedPath(ex.name, ".dxf"));
    ASSERT_FALSE(wantCells.empty()) << "no " << expectedPath(ex.name, ".cells");
    // Compared line by line, so a difference names its cell.
    std::istringstream got(cells), want(wantCells);
    std::string a, b;
    int line = 0;
    while (true) {
        const bool more = static_cast<bool>(std::getline(got, a));
        const bool wantMore = static_cast<bool>(std::getline(want, b));
        ++line;
        if (!more && !wantMore) break;
        ASSERT_EQ(a, b) << ex.name << ".cells line " << line;
    }
    EXPECT_TRUE(dxf == wantDxf) << ex.name << ": the DXF differs from " << expectedPath(ex.name, ".dxf");
}

INSTANTIATE_TEST_SUITE_P(Codes, Examples,
                         ::testing::Values(Example{"pipe_rack_is", "PR2-P1", "600 x 400 mm (Px || LX x Pz || LZ)"},
                                           Example{"portal_eu", "CS1-P1", "600 x 600 mm (Px || LX x Pz || LZ)"},
                                           Example{"crane_row_ie", "CH-P3", "600 x 450 mm (Px || LX x Pz || LZ)"}),
                         [](const ::testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb::examples

#endif
