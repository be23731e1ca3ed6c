// The ETABS export reader (text exports): the bytes decoded, the records
// read from the lines, then taken into rows.
#include "common.h"
#include "core/error.h"
#include "files/textfile.h"
#include "fuzz_target.h"
#include "reactions/etabs_import.h"

KB_FUZZ_TARGET(etabs_text) {
    const std::string text = kb::files::decodeText(kb::fuzz::bytes(data, size), "input");
    const std::vector<std::string> ls = kb::fuzz::lines(text);
    if (!ls.empty()) {
        (void)kb::reactions::SplitFields(ls.front());
        (void)kb::reactions::FindHeaderColumns(kb::reactions::SplitFields(ls.front()));
    }
    const bool lastLineEnded = text.empty() || text.back() == '\n';
    const kb::reactions::EtabsTextReading r = kb::reactions::ReadEtabsTextLines(ls, lastLineEnded);
    const kb::reactions::EtabsRows rows =
        kb::reactions::TakeEtabsRecords(r.records, {}, "kN", "kN.m", r.decimalComma);
    (void)rows.rows.rows().size();
}
