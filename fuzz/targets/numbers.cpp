// The number parsers: the lenient reader of imported numbers, the strict
// one of the workbook files, and the value runtime's conversions of text.
#include "common.h"
#include "core/convert.h"
#include "core/error.h"
#include "files/xlsx_common.h"
#include "fuzz_target.h"
#include "reactions/joint_list.h"
#include "reactions/numbers.h"

KB_FUZZ_TARGET(numbers) {
    const std::string text = kb::fuzz::bytes(data, size);
    (void)kb::reactions::ParseNumber(text);
    (void)kb::reactions::IsDecimalText(text);
    (void)kb::files::parseNumber(text);
    (void)kb::Val(text);
    (void)kb::isNumericText(text);
    const kb::Variant v(text);
    auto quietly = [](auto f) {
        try {
            f();
        } catch (const kb::HostError&) {
        }
    };
    quietly([&] { (void)kb::CDbl(v); });
    quietly([&] { (void)kb::CSng(v); });
    quietly([&] { (void)kb::CLng(v); });
    quietly([&] { (void)kb::CInt(v); });
    quietly([&] { (void)kb::CBool(v); });
}
