// The readers of the input pages: the design run calls each once per run to
// copy a page's controls into the design state and the public variables.
//
// Every reader turns screen updating off (and leaves it off), runs each step
// through kb::Resume, shows nothing and never sets gErrorFlag.  No value
// survives from an earlier run: a target read from a text box or combo box is
// reset (0 or "") before the read, so a blank or non-numeric box gives 0 or
// "".  Check boxes and option pairs keep the language's rules: a Null check
// box, or a pair with neither option set, leaves its target; a value that
// cannot be read at all counts as set.
//
// Each reader writes through a targets record of pointers, in the order of
// the procedure's by-reference arguments; Of(state) binds them as the design
// run does (fields of the design state and the publics of
// engine/input_publics.h).  The one-argument overloads read into those.
#pragma once

#include <cstdint>
#include <string>

#include "engine/design_state.h"
#include "host/host.h"

namespace kb::design {

// ---- project information (fmProInf) ------------------------------------------
// The 27 ProjectInfo values: eight texts, the member designation ("P0" when
// the box equals EmptyText; a single blank stays a blank), then per revision
// row the used flag (-1/0; Null leaves it), the number (16-bit, halves to
// even; 0 when the box is blank or not a number) and four texts.
struct ProjectInfoTargets {
    std::string* clientName;
    std::string* projectNumber;
    std::string* documentNumber;
    std::string* projectTitle;
    std::string* structureName;
    std::string* structureType;
    std::string* structureMember;
    std::string* locationGrid;
    std::string* memberDesignation;
    struct Revision {
        std::int16_t* used;
        std::int16_t* number;
        std::string* preparedBy;
        std::string* preparedDate;
        std::string* checkedBy;
        std::string* checkedDate;
    } revision[3];

    static ProjectInfoTargets Publics();
    template <class F>
    void forEach(F&& f) {
        for (auto** p : {&clientName, &projectNumber, &documentNumber, &projectTitle, &structureName, &structureType,
                         &structureMember, &locationGrid, &memberDesignation})
            f(*p);
        for (Revision& r : revision) {
            f(r.used);
            f(r.number);
            f(r.preparedBy);
            f(r.preparedDate);
            f(r.checkedBy);
            f(r.checkedDate);
        }
    }
};
void ReaProInf(const ProjectInfoTargets& t);
void ReaProInf();

// ---- materials and rates (the materials page itself) ---------------------------
// The 23 outputs (the largest tie spacing last).  RateSte is the page's rate per 1000 kg / 1000.  BoqFlag is
// 1 exactly when optProBOQ is True (or cannot be read).  Footing inputs left
// blank (bill of quantities skipped, no drawing) read 0.
struct MaterialTargets {
    float* fy;
    float* barDiaMin;
    float* barSpaMin;
    float* barSpaMax;
    float* fyTie;
    float* tieDiaMin;
    float* wallDen;
    float* fck;
    double* cover;
    float* rateCon;
    float* rateSte;
    float* rateFor;
    std::int16_t* boqFlag;
    double* footingThickness;
    double* footingBarDia;
    double* footingBarCover;
    std::int16_t* starterBars;
    std::int16_t* cadDrawing;
    std::int16_t* cadBBS;
    std::int16_t* pedestalSequenceNumber;
    std::int16_t* pdfFlag;
    std::int16_t* updProFlag;
    float* tieSpaMax;

    static MaterialTargets Of(engine::DesignState& s);
    template <class F>
    void forEach(F&& f) {
        f(fy), f(barDiaMin), f(barSpaMin), f(barSpaMax), f(fyTie), f(tieDiaMin), f(wallDen), f(fck), f(cover);
        f(rateCon), f(rateSte), f(rateFor), f(boqFlag), f(footingThickness), f(footingBarDia), f(footingBarCover);
        f(starterBars), f(cadDrawing), f(cadBBS), f(pedestalSequenceNumber), f(pdfFlag), f(updProFlag);
        f(tieSpaMax);
    }
};
void ReaMatInp(host::UserForm& matPage, const MaterialTargets& t);
void ReaMatInp(host::UserForm& matPage, engine::DesignState& s);

// ---- design options (fmDesOpt) --------------------------------------------------
// The seven switches 1/0 (Null leaves one), the two round-off steps as typed
// (not rounded), the sizing mode 1 uniform / 2 economical and the tie type
// 0 closed / 1 cross ties (unchanged when neither option of a pair is set),
// and the size list's text as it stands.
struct DesignOptionTargets {
    std::int16_t* incFx;
    std::int16_t* incFy;
    std::int16_t* incFz;
    std::int16_t* incMx;
    std::int16_t* incMy;
    std::int16_t* incMz;
    std::int16_t* allStrIncFlag;
    float* sizeStep;
    float* tieSpaStep;
    std::int16_t* sizingMode;
    std::string* pedNumText;
    std::int16_t* crossTies;

    static DesignOptionTargets Of(engine::DesignState& s);
    template <class F>
    void forEach(F&& f) {
        f(incFx), f(incFy), f(incFz), f(incMx), f(incMy), f(incMz), f(allStrIncFlag), f(sizeStep), f(tieSpaStep);
        f(sizingMode), f(pedNumText), f(crossTies);
    }
};
void ReaDesOpt(const DesignOptionTargets& t);
void ReaDesOpt(engine::DesignState& s);

// ---- dimensions (fmDimInp) -------------------------------------------------------
// The 23 outputs.  The fifteen lengths typed in metres become whole mm: the
// product 1000 x value formed in Single (in Double for the pedestal length,
// then narrowed) and rounded through FixedText with 0 decimals.  Bar counts
// are 16-bit, bar diameters Single, neither scaled.  Blank boxes read 0 (a
// tie beam or wall the page left blank carries no load).  The page's check
// boxes are not read.
struct DimensionTargets {
    float* minDimX;
    float* minDimZ;
    double* pedestalLength;
    float* tieBeamLenLX;
    float* tieBeamWidLX;
    float* tieBeamDepLX;
    float* wallLenLX;
    float* wallThiLX;
    float* wallHeiLX;
    std::int16_t* tieBeamTopNumLX;
    float* tieBeamTopDiaLX;
    std::int16_t* tieBeamBotNumLX;
    float* tieBeamBotDiaLX;
    float* tieBeamLenLZ;
    float* tieBeamWidLZ;
    float* tieBeamDepLZ;
    float* wallLenLZ;
    float* wallThiLZ;
    float* wallHeiLZ;
    std::int16_t* tieBeamTopNumLZ;
    float* tieBeamTopDiaLZ;
    std::int16_t* tieBeamBotNumLZ;
    float* tieBeamBotDiaLZ;

    static DimensionTargets Of(engine::DesignState& s);
    template <class F>
    void forEach(F&& f) {
        f(minDimX), f(minDimZ), f(pedestalLength), f(tieBeamLenLX), f(tieBeamWidLX), f(tieBeamDepLX), f(wallLenLX);
        f(wallThiLX), f(wallHeiLX), f(tieBeamTopNumLX), f(tieBeamTopDiaLX), f(tieBeamBotNumLX), f(tieBeamBotDiaLX);
        f(tieBeamLenLZ), f(tieBeamWidLZ), f(tieBeamDepLZ), f(wallLenLZ), f(wallThiLZ), f(wallHeiLZ);
        f(tieBeamTopNumLZ), f(tieBeamTopDiaLZ), f(tieBeamBotNumLZ), f(tieBeamBotDiaLZ);
    }
};
void ReaDimInp(const DimensionTargets& t);
void ReaDimInp(engine::DesignState& s);

// ---- effective length (fmEffLenEU, fmEffLenIS) ------------------------------------
// Per bending axis the first option (1..7) whose value is True (or cannot be
// read) gives the case and the factor: from the EU page's factor box, or from
// IS 456 Table 28 (kIsEffectiveLengthFactors).  No option set gives case 0
// and factor 0; a blank or non-numeric EU box gives factor 0.  Both factors
// are rounded to 2 decimals.
struct EffectiveLengthTargets {
    std::int16_t* caseX;
    std::int16_t* caseZ;
    float* kx;
    float* kz;

    static EffectiveLengthTargets Of(engine::DesignState& s);
    template <class F>
    void forEach(F&& f) {
        f(caseX), f(caseZ), f(kx), f(kz);
    }
};
// IS 456:2000 Table 28, recommended effective length / unsupported length
// for end conditions 1 to 7.
inline constexpr float kIsEffectiveLengthFactors[7] = {0.65f, 0.80f, 1.00f, 1.20f, 1.50f, 2.00f, 2.00f};
void ReaEffLenEU(const EffectiveLengthTargets& t);
void ReaEffLenEU(engine::DesignState& s);
void ReaEffLenIS(const EffectiveLengthTargets& t);
void ReaEffLenIS(engine::DesignState& s);

}  // namespace kb::design
