/*
 * Copies the input pages' controls into the design state and the public variables, one reader per
 * page. Each reader opens its own Resume, turns screen updating off and builds a Page that
 * resolves controls either on the passed materials form or on a page looked up by name. Small
 * helpers then reset each target, read and convert the value under r.set or r.test, and round it
 * where needed. Targets arrive as records of pointers bound by Of or Publics, so a caller can
 * redirect every output. Dimensions are read in metres first, then converted to millimetres in a
 * second pass over the same targets.
 */
#include "design/run/input_readers.h"

#include <string>

#include "core/convert.h"
#include "core/error.h"
#include "core/fix_round.h"
#include "core/single.h"
#include "design/run/page_access.h"
#include "engine/input_publics.h"
#include "shell/pages.h"

namespace kb::design {

namespace {


// A control of the materials page instance, or of another page's default
// instance.
struct Page {
    // When instance is set it wins and name is ignored; ReaMatInp is the only reader here that
    // passes an instance.
    host::UserForm* instance = nullptr;  // the materials page
    const char* name = nullptr;          // another page, by name
    host::Control& control(const std::string& c) const {
        return instance != nullptr ? instance->control(c) : PageControl(name, c);
    }
};

// Text of a box into a reset target.
void readText(Resume& r, const Page& p, const std::string& control, std::string& target) {
    // Clearing first means a failed read leaves "" rather than the text from a previous run.
    target.clear();
    r.set(control.c_str(), target, [&] { return p.control(control).text(); });
}

// Value of a box converted into a reset numeric target.  A blank box is
// read as 0 outright (no failed conversion); any other text that is not a
// number fails and leaves the 0.
template <class T, class Convert>
void readNumber(Resume& r, const Page& p, const std::string& control, T& target, Convert convert) {
    // The target is reset before the read for the same reason as in readText.
    target = T{};
    r.set(control.c_str(), target, [&] {
        const Variant v = p.control(control).value();
        // Only a string equal to EmptyText is short-cut to 0; any other string goes to the
        // converter and, if not numeric, fails inside r.set.
        if (v.isString() && v.stringValue() == EmptyText) return T{};
        return static_cast<T>(convert(v));
    });
}
// The three wrappers pick the conversion for the target's type: CSng for Single, CDbl for Double
// and CInt for 16-bit integers. CInt rounds halves to even, e.g. 2.5 gives 2.
void readSingle(Resume& r, const Page& p, const std::string& c, float& t) {
    readNumber(r, p, c, t, [](const Variant& v) { return CSng(v); });
}
void readDouble(Resume& r, const Page& p, const std::string& c, double& t) {
    readNumber(r, p, c, t, [](const Variant& v) { return CDbl(v); });
}
void readInteger(Resume& r, const Page& p, const std::string& c, std::int16_t& t) {
    readNumber(r, p, c, t, [](const Variant& v) { return CInt(v); });
}

// A check box converted to a Boolean (-1/0); a Null box fails the
// conversion and leaves the target.
void readBoolean(Resume& r, const Page& p, const std::string& control, std::int16_t& target) {
    // Unlike readNumber, this does not reset the target, so it keeps its earlier value when the
    // conversion fails.
    r.set(control.c_str(), target, [&] { return CBool(p.control(control).value()) ? kTrue : kFalse; });
}

// "If value = True Then target = 1 ElseIf value = False Then target = 0":
// Null leaves the target; an unreadable box takes the first branch.
void readSwitch(Resume& r, const Page& p, const std::string& control, std::int16_t& target) {
    if (r.test(control.c_str(), [&] { return ValueIs(p.control(control).value(), true); }))
        target = 1;
    else if (r.test(control.c_str(), [&] { return ValueIs(p.control(control).value(), false); }))
        target = 0;
}

// An option pair: first set gives first value, else second set gives second
// value, else the target stays.
void readOptionPair(Resume& r, const Page& p, const char* first, std::int16_t firstValue, const char* second,
                    std::int16_t secondValue, std::int16_t& target) {
    // Used with (1, 2) for the sizing mode and (0, 1) for the cross ties. The second option is
    // tested only when the first test does not pass.
    if (r.test(first, [&] { return ValueIs(p.control(first).value(), true); }))
        target = firstValue;
    else if (r.test(second, [&] { return ValueIs(p.control(second).value(), true); }))
        target = secondValue;
}

// A length in metres made whole millimetres: 1000 x value in Single, then
// Fixed with 0 decimals read back.
void toMillimetres(Resume& r, const char* label, float& target) {
    // Converts in place, so it must run after the target has been read; e.g. 0.35 typed becomes
    // 350, and a blank box's 0 stays 0.
    r.set(label, target, [&] { return FixS(mulS(1000.0f, target), 0); });
}

// The first option 1..7 of a group that is True (or unreadable): its case
// and factor; none gives case 0 and factor 0.  factor(i) reads the factor of
// case i into the target.
template <class Factor>
void readEffectiveLength(Resume& r, const Page& p, const std::string& optionPrefix, std::int16_t& caseNo,
                         float& k, Factor factor) {
    // The reset gives case 0 and factor 0 when no option is True. It also leaves the factor at 0
    // if the chosen factor box then fails to convert.
    caseNo = 0;
    k = 0.0f;
    // Options are tried from 1 to 7 and the loop stops at the first True one, so the
    // lowest-numbered set option wins. factor is called only for that case.
    for (std::int16_t i = 1; i <= 7; ++i) {
        const std::string option = optionPrefix + std::to_string(i);
        if (r.test(option.c_str(), [&] { return ValueIs(p.control(option).value(), true); })) {
            caseNo = i;
            factor(i, k);
            break;
        }
    }
}

void roundFactor(Resume& r, const char* label, float& k) {
    // Rounds in place to 2 decimals, e.g. 1.234 becomes 1.23.
    r.set(label, k, [&] { return FixS(k, 2); });
}

}  // namespace

// ---- project information ----------------------------------------------------------
ProjectInfoTargets ProjectInfoTargets::Publics() {
    // Aggregate initialisation is positional, so the pointers must follow the field order of
    // ProjectInfoTargets. Each revision row binds the six publics carrying its number.
    return ProjectInfoTargets{
        &gClientName,
        &gProjectNumber,
        &gDocumentNumber,
        &gProjectTitle,
        &gStructureName,
        &gStructureType,
        &gStructureMember,
        &gLocationGrid,
        &gMemberDesignation,
        {{&gRevision1Used, &gRevision1Number, &gRevision1PreparedBy, &gRevision1PreparedDate, &gRevision1CheckedBy,
          &gRevision1CheckedDate},
         {&gRevision2Used, &gRevision2Number, &gRevision2PreparedBy, &gRevision2PreparedDate, &gRevision2CheckedBy,
          &gRevision2CheckedDate},
         {&gRevision3Used, &gRevision3Number, &gRevision3PreparedBy, &gRevision3PreparedDate, &gRevision3CheckedBy,
          &gRevision3CheckedDate}}};
}

// Reads from the project page looked up by name. The designation goes through a local, so its
// target is assigned once, after the fallback.
void ReaProInf(const ProjectInfoTargets& t) {
    Resume r("ReaProInf");
    ScreenUpdatingOff(r);
    const Page p{nullptr, shell::kProjectPage};
    readText(r, p, "txtCliNam", *t.clientName);
    readText(r, p, "txtProNum", *t.projectNumber);
    readText(r, p, "txtDocNum", *t.documentNumber);
    readText(r, p, "txtProTit", *t.projectTitle);
    readText(r, p, "txtStrNam", *t.structureName);
    readText(r, p, "txtStrTyp", *t.structureType);
    readText(r, p, "txtStrMem", *t.structureMember);
    readText(r, p, "txtLocGri", *t.locationGrid);
    std::string designation;
    // r.set's result reports whether the read succeeded; either a failed read or text equal to
    // EmptyText gives "P0".
    const bool read = r.set("txtMemDes", designation, [&] { return p.control("txtMemDes").text(); });
    *t.memberDesignation = !read || designation == EmptyText ? std::string("P0") : designation;
    // Revision controls are named with suffixes 1 to 3, e.g. chkYesNo2 and txtRevNum2 fill
    // revision[1].
    for (int row = 0; row < 3; ++row) {
        const std::string n = std::to_string(row + 1);
        const ProjectInfoTargets::Revision& rev = t.revision[row];
        readBoolean(r, p, "chkYesNo" + n, *rev.used);
        readInteger(r, p, "txtRevNum" + n, *rev.number);
        readText(r, p, "txtPreBy" + n, *rev.preparedBy);
        readText(r, p, "txtPreDat" + n, *rev.preparedDate);
        readText(r, p, "txtCheBy" + n, *rev.checkedBy);
        readText(r, p, "txtCheDat" + n, *rev.checkedDate);
    }
}

void ReaProInf() { ReaProInf(ProjectInfoTargets::Publics()); }

// ---- materials and rates --------------------------------------------------------------
MaterialTargets MaterialTargets::Of(engine::DesignState& s) {
    // Mixes design-state fields with publics such as the cover, footing, drawing and sequence
    // inputs. As with Publics, the order must match the struct's fields.
    return MaterialTargets{&s.Fy,          &s.BarDiaMin,     &s.BarSpaMin,         &s.BarSpaMax,
                           &s.FyTie,       &s.TieDiaMin,     &s.WallDen,           &s.Fck,
                           &gCover,        &s.RateCon,       &s.RateSte,           &s.RateFor,
                           &s.BoqFlag,     &gFootingThickness, &gFootingBarDia,    &gFootingBarCover,
                           &gStarterBars,  &gCADDrawing,     &gCADBBS,             &gPedestalSequenceNumber,
                           &s.PdfFlag,     &s.UpdProFlag,    &s.TieSpaMax};
}

void ReaMatInp(host::UserForm& matPage, const MaterialTargets& t) {
    Resume r("ReaMatInp");
    ScreenUpdatingOff(r);
    const Page p{&matPage, nullptr};
    readSingle(r, p, "cmbFy", *t.fy);
    readSingle(r, p, "cmbMinDia", *t.barDiaMin);
    readSingle(r, p, "txtSpaMin", *t.barSpaMin);
    readSingle(r, p, "txtSpaMax", *t.barSpaMax);
    readSingle(r, p, "cmbTieFy", *t.fyTie);
    readSingle(r, p, "cmbTieMinDia", *t.tieDiaMin);
    readSingle(r, p, "txtWallDen", *t.wallDen);
    readSingle(r, p, "cmbFcu", *t.fck);
    readDouble(r, p, "txtCover", *t.cover);
    readSingle(r, p, "txtRatCon", *t.rateCon);
    readSingle(r, p, "txtRatSte", *t.rateSte);
    // Must follow the read of txtRatSte, since it divides that value by 1000 in Double and narrows
    // it to Single; e.g. 65000 becomes 65.
    r.set("RateSte", *t.rateSte, [&] { return sng(divD(*t.rateSte, 1000.0)); });
    readSingle(r, p, "txtRatFor", *t.rateFor);
    *t.boqFlag = r.test("optProBOQ", [&] { return ValueIs(p.control("optProBOQ").value(), true); }) ? 1 : 0;
    readDouble(r, p, "txtFooThi", *t.footingThickness);
    readDouble(r, p, "cmbFooBarDia", *t.footingBarDia);
    readDouble(r, p, "txtFooBarCov", *t.footingBarCover);
    readBoolean(r, p, "chkFooStaBar", *t.starterBars);
    readBoolean(r, p, "chkCADDra", *t.cadDrawing);
    readBoolean(r, p, "chkPdf", *t.pdfFlag);
    readBoolean(r, p, "chkCADBBS", *t.cadBBS);
    readInteger(r, p, "cmbPedTyp", *t.pedestalSequenceNumber);
    readBoolean(r, p, "chkUpdPro", *t.updProFlag);
    // Of always binds tieSpaMax; a record built with a null pointer here skips this box.
    if (t.tieSpaMax != nullptr) readSingle(r, p, "txtTieSpaMax", *t.tieSpaMax);
}

void ReaMatInp(host::UserForm& matPage, engine::DesignState& s) { ReaMatInp(matPage, MaterialTargets::Of(s)); }

// ---- design options ---------------------------------------------------------------------
DesignOptionTargets DesignOptionTargets::Of(engine::DesignState& s) {
    // gCrossTies, the last target, is a public; the others are state fields.
    return DesignOptionTargets{&s.IncFx,    &s.IncFy,      &s.IncFz,      &s.IncMx,
                               &s.IncMy,    &s.IncMz,      &s.AllStrIncFlag, &s.SizeStep,
                               &s.TieSpaStep, &s.SizingMode, &s.PedNumText, &gCrossTies};
}

void ReaDesOpt(const DesignOptionTargets& t) {
    Resume r("ReaDesOpt");
    ScreenUpdatingOff(r);
    const Page p{nullptr, shell::kDesignOptionsPage};
    // The seven switches go through readSwitch, so a Null box keeps the target's earlier value
    // instead of resetting it.
    readSwitch(r, p, "chkFx", *t.incFx);
    readSwitch(r, p, "chkFy", *t.incFy);
    readSwitch(r, p, "chkFz", *t.incFz);
    readSwitch(r, p, "chkMx", *t.incMx);
    readSwitch(r, p, "chkMy", *t.incMy);
    readSwitch(r, p, "chkMz", *t.incMz);
    readSwitch(r, p, "chkAllStrInc", *t.allStrIncFlag);
    // The round-off steps are stored as typed; no millimetre conversion applies to them.
    readSingle(r, p, "txtRoVPedSiz", *t.sizeStep);
    readSingle(r, p, "txtRoVTieSpa", *t.tieSpaStep);
    readOptionPair(r, p, "optUniform", 1, "optEconomical", 2, *t.sizingMode);
    readText(r, p, "cmbPedNum", *t.pedNumText);
    readOptionPair(r, p, "optCroTieNo", 0, "optCroTieYes", 1, *t.crossTies);
}

void ReaDesOpt(engine::DesignState& s) { ReaDesOpt(DesignOptionTargets::Of(s)); }

// ---- dimensions ---------------------------------------------------------------------------
DimensionTargets DimensionTargets::Of(engine::DesignState& s) {
    return DimensionTargets{&s.MinDimX,         &s.MinDimZ,         &gPedestalLength,   &s.TieBeamLenLX,
                            &s.TieBeamWidLX,    &s.TieBeamDepLX,    &s.WallLenLX,       &s.WallThiLX,
                            &s.WallHeiLX,       &s.TieBeamTopNumLX, &s.TieBeamTopDiaLX, &s.TieBeamBotNumLX,
                            &s.TieBeamBotDiaLX, &s.TieBeamLenLZ,    &s.TieBeamWidLZ,    &s.TieBeamDepLZ,
                            &s.WallLenLZ,       &s.WallThiLZ,       &s.WallHeiLZ,       &s.TieBeamTopNumLZ,
                            &s.TieBeamTopDiaLZ, &s.TieBeamBotNumLZ, &s.TieBeamBotDiaLZ};
}

// All values are read first and converted afterwards, so the conversion pass sees every raw metre
// value. Counts and bar diameters are never scaled.
void ReaDimInp(const DimensionTargets& t) {
    Resume r("ReaDimInp");
    ScreenUpdatingOff(r);
    const Page p{nullptr, shell::kDimensionsPage};
    // The single-precision metre values, in the order of the outputs.
    struct Metre {
        const char* control;
        float* target;
    };
    // The same two tables drive both the read loops and the conversion loops, so a further length
    // needs only one entry in lx or lz.
    const Metre lx[] = {{"txtBeaLenLX", t.tieBeamLenLX}, {"txtBeaWidLX", t.tieBeamWidLX},
                        {"txtBeaDepLX", t.tieBeamDepLX}, {"txtWallLenLX", t.wallLenLX},
                        {"txtWallThiLX", t.wallThiLX},   {"txtWallHeiLX", t.wallHeiLX}};
    const Metre lz[] = {{"txtBeaLenLZ", t.tieBeamLenLZ}, {"txtBeaWidLZ", t.tieBeamWidLZ},
                        {"txtBeaDepLZ", t.tieBeamDepLZ}, {"txtWallLenLZ", t.wallLenLZ},
                        {"txtWallThiLZ", t.wallThiLZ},   {"txtWallHeiLZ", t.wallHeiLZ}};

    readSingle(r, p, "txtDimMinLXO", *t.minDimX);
    readSingle(r, p, "txtDimMinLZO", *t.minDimZ);
    readDouble(r, p, "txtPedLen", *t.pedestalLength);
    for (const Metre& m : lx) readSingle(r, p, m.control, *m.target);
    readInteger(r, p, "cmbTopNumLX", *t.tieBeamTopNumLX);
    readSingle(r, p, "cmbTopDiaLX", *t.tieBeamTopDiaLX);
    readInteger(r, p, "cmbBotNumLX", *t.tieBeamBotNumLX);
    readSingle(r, p, "cmbBotDiaLX", *t.tieBeamBotDiaLX);
    for (const Metre& m : lz) readSingle(r, p, m.control, *m.target);
    readInteger(r, p, "cmbTopNumLZ", *t.tieBeamTopNumLZ);
    readSingle(r, p, "cmbTopDiaLZ", *t.tieBeamTopDiaLZ);
    readInteger(r, p, "cmbBotNumLZ", *t.tieBeamBotNumLZ);
    readSingle(r, p, "cmbBotDiaLZ", *t.tieBeamBotDiaLZ);

    toMillimetres(r, "MinDimX", *t.minDimX);
    toMillimetres(r, "MinDimZ", *t.minDimZ);
    // The length: the product in Double, narrowed to Single for Fixed.
    r.set("PedestalLength", *t.pedestalLength, [&] { return FixD(1000.0 * *t.pedestalLength, 0); });
    // The control names double as the r.set labels of the conversion steps.
    for (const Metre& m : lx) toMillimetres(r, m.control, *m.target);
    for (const Metre& m : lz) toMillimetres(r, m.control, *m.target);
}

void ReaDimInp(engine::DesignState& s) { ReaDimInp(DimensionTargets::Of(s)); }

// ---- effective length -----------------------------------------------------------------------
EffectiveLengthTargets EffectiveLengthTargets::Of(engine::DesignState& s) {
    return EffectiveLengthTargets{&s.EffLenCaseX, &s.EffLenCaseZ, &s.Kx, &s.Kz};
}

void ReaEffLenEU(const EffectiveLengthTargets& t) {
    Resume r("ReaEffLenEU");
    ScreenUpdatingOff(r);
    const Page p{nullptr, shell::kEffLenEUPage};
    // factorBox builds, for one prefix, the factor reader that readEffectiveLength calls with the
    // chosen case; e.g. a set optELEUMx3 reads txtELEUMx3. The factor needs no reset here because
    // readEffectiveLength has already set it to 0.
    const auto factorBox = [&](const char* prefix) {
        return [&r, &p, prefix](std::int16_t i, float& k) {
            const std::string box = prefix + std::to_string(i);
            r.set(box.c_str(), k, [&] { return CSng(p.control(box).value()); });
        };
    };
    // Axis X uses the Mx options and boxes and axis Z the Mz ones; both factors are rounded only
    // after both reads.
    readEffectiveLength(r, p, "optELEUMx", *t.caseX, *t.kx, factorBox("txtELEUMx"));
    readEffectiveLength(r, p, "optELEUMz", *t.caseZ, *t.kz, factorBox("txtELEUMz"));
    roundFactor(r, "Kx", *t.kx);
    roundFactor(r, "Kz", *t.kz);
}

void ReaEffLenEU(engine::DesignState& s) { ReaEffLenEU(EffectiveLengthTargets::Of(s)); }

void ReaEffLenIS(const EffectiveLengthTargets& t) {
    Resume r("ReaEffLenIS");
    ScreenUpdatingOff(r);
    const Page p{nullptr, shell::kEffLenISPage};
    // Case i maps to table entry i - 1, which stays in range because the loop runs from 1 to 7;
    // e.g. option 4 gives 1.20.
    const auto table = [](std::int16_t i, float& k) { k = kIsEffectiveLengthFactors[i - 1]; };
    readEffectiveLength(r, p, "optELFMx", *t.caseX, *t.kx, table);
    readEffectiveLength(r, p, "optELFMz", *t.caseZ, *t.kz, table);
    roundFactor(r, "Kx", *t.kx);
    roundFactor(r, "Kz", *t.kz);
}

void ReaEffLenIS(engine::DesignState& s) { ReaEffLenIS(EffectiveLengthTargets::Of(s)); }

}  // namespace kb::design
