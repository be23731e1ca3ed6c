// The report writers' test bench: the default workbook (with its masters) in
// the in-memory host, the engine started on it in process.  Output sheets
// are made two ways:
//   - fromMaster: a host copy of a master renamed to its output name, as the
//     design run makes it;
//   - sentinel: a sheet with "§" in every cell of A1:Z60 and the named text
//     boxes holding "§", so that a test sees exactly which cells, boxes and
//     fonts a writer changed.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/value.h"
#include "fixtures/shell/default_book.h"
#include "mem/address.h"
#include "mem/book.h"
#include "mem/controls.h"

namespace kb::reporttest {

constexpr const char* kSentinel = "§";
constexpr std::int32_t kSentinelRows = 60;
constexpr std::int32_t kSentinelColumns = 26;  // A..Z

// What a writer changed on a sentinel sheet.
struct Changes {
    std::map<std::string, Variant> cells;       // address -> the value written
    std::map<std::string, std::string> boxes;   // text box -> its text
    std::vector<std::string> bold;              // cells made bold, in sheet order
    std::vector<std::string> underlined;        // cells made underlined
    std::vector<std::string> quotePrefixed;     // cells stored with the quote-prefix mark
};

class ReportBook : public shelltest::DefaultBookInProcess {
public:
    explicit ReportBook(Handlers handlers = {}) : DefaultBookInProcess(std::move(handlers)) {
        app().clearSwallowedErrors();
    }

    // A copy of the master placed after the main sheet and given the output
    // name, as the design run makes its sheets.
    mem::MemSheet& fromMaster(const std::string& master, const std::string& name) {
        host::Sheet& copy = sheet(master).copyAfter(sheet("ZIZ Oduvuver"));
        copy.setName(name);
        return dynamic_cast<mem::MemSheet&>(copy);
    }

    // A sentinel sheet of the given name with the given text boxes.
    mem::MemSheet& sentinel(const std::string& name, const std::vector<std::string>& boxes = {}) {
        mem::MemSheet& s = book().addSheet(name);
        for (std::int32_t r = 1; r <= kSentinelRows; ++r)
            for (std::int32_t c = 1; c <= kSentinelColumns; ++c) s.content().cells[{r, c}].value = Variant(kSentinel);
        for (const std::string& b : boxes) {
            auto box = std::make_unique<mem::MemControl>(mem::ControlKind::TextBox, b, s, s.controlTarget());
            box->setInitialValue(Variant(kSentinel));
            s.addControl(std::move(box));
        }
        return s;
    }

    static Changes changes(const mem::MemSheet& s) {
        Changes out;
        for (const auto& [key, cell] : s.content().cells) {
            const std::string at = mem::cellName(key.first, key.second);
            const bool inside = key.first <= kSentinelRows && key.second <= kSentinelColumns;
            if (!inside || !cell.value.isString() || cell.value.stringValue() != kSentinel)
                out.cells[at] = cell.value;
            const mem::CellFormat& f = cell.fmt();
            if (f.bold) out.bold.push_back(at);
            if (f.underline) out.underlined.push_back(at);
            if (f.quotePrefix) out.quotePrefixed.push_back(at);
        }
        for (const auto& c : s.memControls())
            if (c->text() != kSentinel) out.boxes[c->name()] = c->text();
        return out;
    }

    // The text of a cell that must hold a text.
    static std::string text(const mem::MemSheet& s, const std::string& address) {
        std::int32_t r = 0, c = 0;
        if (!mem::parseCell(address, r, c)) return "<bad address>";
        const Variant v = s.content().value(r, c);
        return v.isString() ? v.stringValue() : "<not a text>";
    }

    // "procedure/step: number" for every swallowed error, one a line.
    std::string swallowedSteps() {
        std::string out;
        for (const auto& e : app().swallowedErrors()) out += e.procedure + "/" + e.step + "\n";
        return out;
    }
};

// A table of expected texts: (address, text).
using TextTable = std::vector<std::pair<std::string, std::string>>;

inline void expectTexts(const mem::MemSheet& s, const TextTable& want) {
    for (const auto& [at, text] : want) {
        SCOPED_TRACE(at);
        EXPECT_EQ(ReportBook::text(s, at), text);
    }
}

}  // namespace kb::reporttest

#include "design/calc/code_constants.h"
#include "engine/design_state.h"

namespace kb::reporttest {

// The report symbols of a run, as IniSymStr makes them.
inline void fillSymbols(engine::DesignState& st) {
    design::ReportSymbols s;
    design::IniSymStr(s);
    st.SymPi = s.SymPi;
    st.SymSqrt = s.SymSqrt;
    st.SymSup2 = s.SymSup2;
    st.SymSup3 = s.SymSup3;
    st.SymSup4 = s.SymSup4;
    st.SymPhi = s.SymPhi;
    st.SymPhiCap = s.SymPhiCap;
    st.SymAlpha = s.SymAlpha;
    st.SymBeta = s.SymBeta;
    st.SymEta = s.SymEta;
    st.SymLambda = s.SymLambda;
    st.SymOmega = s.SymOmega;
    st.SymEpsilon = s.SymEpsilon;
    st.SymTheta = s.SymTheta;
    st.SymSub0 = s.SymSub0;
    st.SymSub1 = s.SymSub1;
}

// Every changed cell of a sheet as "address: text" lines (for a failing
// test's message).
inline std::string dump(const mem::MemSheet& s) {
    std::string out;
    for (const auto& [at, v] : ReportBook::changes(s).cells) out += at + ": " + CStr(v) + "\n";
    return out;
}

}  // namespace kb::reporttest
