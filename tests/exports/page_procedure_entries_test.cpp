// The materials page's public procedures through their exported entries:
// the page object first, the procedure's arguments after it in its order,
// what it writes back in place in its own type.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "design/calc/charts.h"
#include "design/calc/eccentricity.h"
#include "engine/mat_records.h"
#include "engine/publics.h"
#include "reports/report_book.h"

extern "C" {
void fmMat_UserForm_Initialize(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_RouToStp(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_SetThrFla(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_SelChaEU(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_CalIntTer(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_CalMinEcc(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_WriOutEch(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
void fmMat_IniSymStr(kb::Variant* args, std::int32_t nargs, kb::Variant* result);
}

namespace kb::reports {
namespace {

using reporttest::ReportBook;

Variant i16(int v) { return Variant(static_cast<std::int16_t>(v)); }
Variant sng(double v) { return Variant(static_cast<float>(v)); }

class PageProcedureEntries : public ::testing::Test {
protected:
    PageProcedureEntries()
        : b({{"fmMat_UserForm_Initialize", [](std::vector<Variant>& args) {
                  fmMat_UserForm_Initialize(args.data(), static_cast<std::int32_t>(args.size()), nullptr);
              }}}),
          page(b.page("fmMat")),
          self(static_cast<Object*>(&page)) {}

    template <class Entry>
    static Variant call(Entry entry, std::vector<Variant>& args) {
        Variant result;
        entry(args.data(), static_cast<std::int32_t>(args.size()), &result);
        return result;
    }

    ReportBook b;
    mem::MemUserForm& page;
    Variant self;
};

TEST_F(PageProcedureEntries, WriteBackInPlaceInTheirOwnTypes) {
    ASSERT_NE(engine::FindMatRecord(&page), nullptr);
    // RouToStp (x by reference, m): the next multiple of the step above x.
    std::vector<Variant> step = {self, sng(430), sng(50)};
    call(fmMat_RouToStp, step);
    EXPECT_EQ(step[1].type(), VarType::Single);
    EXPECT_EQ(CSng(step[1]), 450.0f);
    EXPECT_EQ(CSng(step[2]), 50.0f);

    // SetThrFla: all three flags set, as 16-bit integers.
    std::vector<Variant> flags = {self, Variant(0.0), i16(0), Variant("0")};
    call(fmMat_SetThrFla, flags);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(flags[k].type(), VarType::Integer);
        EXPECT_EQ(CInt(flags[k]), 1);
    }

    // A text result, as the calculation gives it.
    std::vector<Variant> chart = {self, sng(0.12), Variant("")};
    call(fmMat_SelChaEU, chart);
    std::string want;
    design::SelChaEU(0.12f, want);
    EXPECT_EQ(CStr(chart[2]), want);
    EXPECT_FALSE(want.empty());

    // A function: its value is the entry's result.
    std::vector<Variant> line = {self, sng(0.5), sng(0), sng(1), sng(1), sng(2)};
    const Variant r = call(fmMat_CalIntTer, line);
    EXPECT_EQ(r.type(), VarType::Single);
    EXPECT_EQ(CSng(r), 1.5f);

    // A calculation on records takes its fields one by one, in the run's
    // order: Lo, Px, Pz, kx, kz, then the six results.
    gDesignCode = 4;
    std::vector<Variant> ecc = {self, Variant(3000.0), sng(400), sng(600), sng(1.2), sng(0.8)};
    for (int k = 0; k < 6; ++k) ecc.push_back(sng(-1));
    call(fmMat_CalMinEcc, ecc);
    design::MinEcc m;
    design::CalMinEcc(design::MinEccInput{4, 3000.0, 400, 600, 1.2f, 0.8f}, m);
    const float results[] = {m.EminZRaw, m.EminXRaw, m.EminZ, m.EminX, m.LoXWork, m.LoZWork};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(CSng(ecc[6 + k]), results[k]);
    }
}

// A procedure on the design state alone works on the page's own record.
TEST_F(PageProcedureEntries, AStateProcedureWorksOnThePagesRecord) {
    auto st = engine::FindMatRecord(&page);
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(st->SymPi, "");
    std::vector<Variant> args = {self};
    call(fmMat_IniSymStr, args);
    EXPECT_NE(st->SymPi, "");
    EXPECT_NE(st->SymSup2, "");
}

// Without the page's live record nothing runs and nothing comes back.
TEST_F(PageProcedureEntries, WithoutThePagesRecordNothingRuns) {
    mem::MemSheet& s = b.sentinel("Out_Ech");
    for (const Variant& first : {Variant(), Variant(static_cast<Object*>(&s))}) {
        std::vector<Variant> flags = {first, i16(0), i16(0), i16(0)};
        call(fmMat_SetThrFla, flags);
        EXPECT_EQ(CInt(flags[1]) + CInt(flags[2]) + CInt(flags[3]), 0);
        std::vector<Variant> line = {first, sng(0.5), sng(0), sng(1), sng(1), sng(2)};
        EXPECT_TRUE(call(fmMat_CalIntTer, line).isEmpty());
    }
    EXPECT_TRUE(ReportBook::changes(s).cells.empty());
}

// A report writer takes the run's argument list: WriOutEch's three flags,
// then four cases of nine values.
TEST_F(PageProcedureEntries, AReportWriterTakesTheRunsArgumentList) {
    mem::MemSheet& s = b.sentinel("Out_Ech");
    std::vector<Variant> args = {self, i16(0), i16(1), i16(3)};
    for (int k = 0; k < 4; ++k) {
        const std::vector<Variant> row = {Variant(std::int32_t{10 + k}), Variant(std::int32_t{101 + k}),
                                          sng(1), sng(2), sng(3), sng(4), sng(5), sng(6), Variant("N")};
        args.insert(args.end(), row.begin(), row.end());
    }
    ASSERT_EQ(args.size(), 40u);
    call(fmMat_WriOutEch, args);
    EXPECT_EQ(s.content().value(2, 15).stringValue(), "PEDESTAL DESIGN (EN 1992-1-1:2004)");
    EXPECT_EQ(CLng(s.content().value(11, 2)), 12);
    EXPECT_EQ(CLng(s.content().value(12, 4)), 104);
    EXPECT_EQ(b.swallowedSteps(), "");
}

}  // namespace
}  // namespace kb::reports
