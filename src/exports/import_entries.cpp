// Entries of the reaction importers and their helpers.  The workbook holds
// no array or map of the engine, so lists cross the boundary as one text,
// their elements joined by line feeds: a field list, a header index (lines
// "name=position"), and a case-number map (the case labels, "1001 DEAD").
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "exports/entry.h"
#include "reactions/etabs_import.h"
#include "reactions/staad_import.h"

namespace kb::exports {

namespace {

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += '\n';
        text += items[i];
    }
    return text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// ---- procedures ----------------------------------------------------------------------
void importStaad(Args&) { reactions::ImportStaad(); }
void importEtabs(Args&) { reactions::ImportEtabs(); }
void importEtabsExcel(Args& a) { reactions::ImportEtabsExcel(CStr(a[0]), CStr(a[1]), CStr(a[2])); }
void importEtabsText(Args& a) { reactions::ImportEtabsText(CStr(a[0]), CStr(a[1]), CStr(a[2])); }

// ---- functions -------------------------------------------------------------------------
Variant splitBlanks(Args& a) { return Variant(joined(reactions::SplitBlanks(CStr(a[0])))); }
Variant splitWords(Args& a) { return Variant(joined(reactions::SplitWords(CStr(a[0])))); }
Variant splitFields(Args& a) { return Variant(joined(reactions::SplitFields(CStr(a[0])))); }
// [line, delimiter]: the delimiter is the text's first character.
Variant splitQuoted(Args& a) {
    const std::string delimiter = CStr(a[1]);
    if (delimiter.empty()) raise(err::InvalidCall);
    return Variant(joined(reactions::SplitQuoted(CStr(a[0]), delimiter[0])));
}
Variant normalizeHeader(Args& a) { return Variant(reactions::NormalizeHeader(CStr(a[0]))); }
// [header line]: the index of its fields (SplitFields), in field order.
Variant buildHeaderIndex(Args& a) {
    const reactions::HeaderIndex index = reactions::BuildHeaderIndex(reactions::SplitFields(CStr(a[0])));
    std::vector<std::pair<std::int32_t, std::string>> byPosition;
    for (const auto& [name, position] : index) byPosition.emplace_back(position, name);
    std::sort(byPosition.begin(), byPosition.end());
    std::vector<std::string> items;
    for (const auto& [position, name] : byPosition) items.push_back(name + "=" + numText(position));
    return Variant(joined(items));
}
// [header line, name, name, ...].
Variant findHeaderColumn(Args& a) {
    std::vector<std::string> names;
    for (std::int32_t i = 1; i < a.count(); ++i) names.push_back(CStr(a[i]));
    return Variant(reactions::FindHeaderColumn(reactions::BuildHeaderIndex(reactions::SplitFields(CStr(a[0]))), names));
}
Variant digitsOnly(Args& a) { return Variant(reactions::DigitsOnly(CStr(a[0]))); }
// [case text, map (by reference), next number (by reference)].
Variant caseLabel(Args& a) {
    reactions::CaseNumberMap map;
    for (const std::string& label : lines(CStr(a[1]))) {
        const std::size_t blank = label.find(' ');
        if (blank != std::string::npos) map.emplace(label.substr(blank + 1), label.substr(0, blank));
    }
    std::int32_t next = CLng(a[2]);
    const std::string label = reactions::CaseLabel(CStr(a[0]), map, next);
    std::vector<std::pair<std::int32_t, std::string>> byNumber;
    for (const auto& [text, number] : map) byNumber.emplace_back(CLng(Variant(number)), number + " " + text);
    std::sort(byNumber.begin(), byNumber.end());
    std::vector<std::string> items;
    for (auto& [number, item] : byNumber) items.push_back(std::move(item));
    a[1] = Variant(joined(items));
    a[2] = Variant(next);
    return Variant(label);
}

}  // namespace

}  // namespace kb::exports

KB_PROC(ImportStaad, kb::exports::importStaad)
KB_PROC(ImportEtabs, kb::exports::importEtabs)
KB_PROC(ImportEtabsExcel, kb::exports::importEtabsExcel)
KB_PROC(ImportEtabsText, kb::exports::importEtabsText)
KB_FUNC(SplitBlanks, kb::exports::splitBlanks)
KB_FUNC(SplitWords, kb::exports::splitWords)
KB_FUNC(SplitFields, kb::exports::splitFields)
KB_FUNC(SplitQuoted, kb::exports::splitQuoted)
KB_FUNC(NormalizeHeader, kb::exports::normalizeHeader)
KB_FUNC(BuildHeaderIndex, kb::exports::buildHeaderIndex)
KB_FUNC(FindHeaderColumn, kb::exports::findHeaderColumn)
KB_FUNC(DigitsOnly, kb::exports::digitsOnly)
KB_FUNC(CaseLabel, kb::exports::caseLabel)
