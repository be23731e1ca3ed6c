// Entries of the DXF writer: the file life, number texts, tables,
// normalisers, the earlier interface, the entity, leader and tick writers,
// and the layer check.  Arguments arrive by reference; the by-reference
// targets a procedure fills are written back.  The workbook holds no array
// of the engine, so a list crosses the boundary as one text, its elements
// joined by line feeds: a DIMENSION point is "x" LF "y", and ParseNumList
// returns its numbers so.
#include <cstdint>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "dxf/annotation.h"
#include "dxf/earlier.h"
#include "dxf/entities.h"
#include "dxf/file.h"
#include "dxf/layer_check.h"
#include "dxf/leaders.h"
#include "dxf/normalisers.h"
#include "dxf/numbers.h"
#include "dxf/tables.h"
#include "exports/entry.h"

namespace kb::exports {

namespace {

using namespace kb::dxf;


// A point "x" LF "y"; without both elements 9 (subscript out of range).
DimPoint pointArg(const Variant& v) {
    const std::string text = CStr(v);
    const std::size_t lf = text.find('\n');
    // A text without a line feed, the empty text included, raises before any number is read.
    if (lf == std::string::npos) raise(err::SubscriptOutOfRange);
    // The text is split at the first line feed only. For "12.5" LF "-3" the point is (12.5, -3),
    // and any later line feeds stay in the y text handed to CDbl.
    return DimPoint{CDbl(Variant(text.substr(0, lf))), CDbl(Variant(text.substr(lf + 1)))};
}

// ---- file life and number texts -----------------------------------------------------
void dxfBegin(Args& a) { DXF_Begin(CStr(a[0])); }
// DXF_End and DXF_Abort read no arguments and return nothing.
void dxfEnd(Args&) { DXF_End(); }
void dxfAbort(Args&) { DXF_Abort(); }
void ensureDXFOpen(Args& a) { EnsureDXFOpen(CStr(a[0])); }
Variant encodeNum(Args& a) { return Variant(EncodeNum(CDbl(a[0]))); }
Variant fmtNum(Args& a) { return Variant(DXF_FmtNum(CDbl(a[0]))); }
Variant fmtNumPair(Args& a) { return Variant(DXF_FmtNumPair(CDbl(a[0]))); }
// The pair's value goes through as the Variant itself, so DXF_WritePair sees its original type.
void writePair(Args& a) { DXF_WritePair(CStr(a[0]), a[1]); }

// ---- header and tables ------------------------------------------------------------------
void getTextSettings(Args& a) {
    // All eight settings come in by reference, in two groups of four (name, font, height, angle):
    // the all-text group at slots 0 to 3 and the title group at slots 4 to 7. Every one is written
    // back after GetTextSettings, whether or not it changed.
    std::string allName = CStr(a[0]), allFont = CStr(a[1]), titName = CStr(a[4]), titFont = CStr(a[5]);
    double allHeight = CDbl(a[2]), allAngle = CDbl(a[3]), titHeight = CDbl(a[6]), titAngle = CDbl(a[7]);
    GetTextSettings(allName, allFont, allHeight, allAngle, titName, titFont, titHeight, titAngle);
    a[0] = Variant(allName);
    a[1] = Variant(allFont);
    a[2] = Variant(allHeight);
    a[3] = Variant(allAngle);
    a[4] = Variant(titName);
    a[5] = Variant(titFont);
    a[6] = Variant(titHeight);
    a[7] = Variant(titAngle);
}
// Each style writer takes its two texts from slots 0 and 1.
void writeAllTextStyle(Args& a) { DXF_WriteAllTextStyle(CStr(a[0]), CStr(a[1])); }
void writeTitTextStyle(Args& a) { DXF_WriteTitTextStyle(CStr(a[0]), CStr(a[1])); }
void writeDimStyle(Args& a) { DXF_WriteDimStyle(CStr(a[0])); }

// ---- normalisers ------------------------------------------------------------------------
Variant colorByBlock(Args& a) { return Variant(DXF_ColorByBlock(CLng(a[0]))); }
Variant colorByLayer(Args& a) { return Variant(DXF_ColorByLayer(CLng(a[0]))); }
Variant normLineType(Args& a) { return Variant(DXF_NormLineType(CStr(a[0]))); }
Variant lineWeightFromText(Args& a) { return Variant(LineWeightFromText(CStr(a[0]))); }
Variant nearestLineWeight(Args& a) { return Variant(NearestLineWeight(CLng(a[0]))); }
Variant snapLineWeight(Args& a) { return Variant(DXF_SnapLineWeight(CLng(a[0]))); }
// As with the other Variant pass-throughs in this file, the millimetre value is not converted
// here.
Variant lineWeightFromMm(Args& a) { return Variant(DXF_LineWeightFromMm(a[0])); }
Variant parseNumList(Args& a) {
    std::string text;
    // Each number becomes decimal text, and the texts are joined by line feeds. Numbers 3 and 14
    // give "3" LF "14", and an empty list gives the empty text.
    for (std::int32_t n : ParseNumList(CStr(a[0]))) text += (text.empty() ? "" : "\n") + std::to_string(n);
    return Variant(text);
}

// ---- earlier interface and file helpers ---------------------------------------------------
void ensureBegun(Args&) { DXF_EnsureBegun(); }
void outLine(Args& a) { DXF_OutLine(CStr(a[0])); }
void outPair(Args& a) { DXF_OutPair(CStr(a[0]), CStr(a[1])); }
// Both arguments go through unconverted, unlike DXF_OutPair just above, which takes two texts.
void putPair(Args& a) { DXF_PutPair(a[0], a[1]); }
// The ten conversions must match DXF_PrintLine's parameters in order, since the arguments arrive
// by position only.
void printLine(Args& a) {
    DXF_PrintLine(CStr(a[0]), CLng(a[1]), CStr(a[2]), CLng(a[3]), CDbl(a[4]), CDbl(a[5]), CDbl(a[6]), CDbl(a[7]),
                  CDbl(a[8]), CDbl(a[9]));
}
// The bool flag at a[0] is the only argument, and nothing is written back.
void getFileName(Args& a) { DXF_GetFileName(CBool(a[0])); }
Variant formatFixed(Args& a) { return Variant(DXF_FormatFixed(CDbl(a[0]), CLng(a[1]))); }
// The bool result of OpenWithDefaultApp goes through yesNo before reaching the caller, as do the
// results of NearFullTurn and the layer-table check.
Variant openWithDefaultApp(Args& a) { return yesNo(OpenWithDefaultApp(CStr(a[0]))); }
Variant degFromRad(Args& a) { return Variant(DegFromRad(CDbl(a[0]))); }
Variant radToDegNorm(Args& a) { return Variant(RadToDegNorm(CDbl(a[0]))); }
Variant fmtNum3(Args& a) { return Variant(FmtNum3(CDbl(a[0]))); }
Variant varToStr(Args& a) { return Variant(VarToStr(a[0])); }
// The second argument becomes single precision through CSng, while the value to format goes
// through unconverted.
Variant fmtNumDec(Args& a) { return Variant(FmtNumDec(a[0], CSng(a[1]))); }

// ---- line, circle, arc ------------------------------------------------------------------
void entLine(Args& a) {
    DXF_EntLine(CDbl(a[0]), CDbl(a[1]), CDbl(a[2]), CDbl(a[3]), CDbl(a[4]), CDbl(a[5]), CStr(a[6]), CLng(a[7]),
                CStr(a[8]), CLng(a[9]));
}
void entCircle(Args& a) {
    DXF_EntCircle(CDbl(a[0]), CDbl(a[1]), CDbl(a[2]), CStr(a[3]), CLng(a[4]), CStr(a[5]), CLng(a[6]));
}
void entArc(Args& a) {
    // Slots 6 and 8 go through unconverted, unlike the text slots next to them; the quarter-arc,
    // arc and radius writers below do the same with their last slot.
    DXF_EntArc(CDbl(a[0]), CDbl(a[1]), CDbl(a[2]), CDbl(a[3]), CDbl(a[4]), CStr(a[5]), a[6], CStr(a[7]), a[8]);
}
void arcQuarter(Args& a) {
    DXF_ArcQuarter(CInt(a[0]), CDbl(a[1]), CDbl(a[2]), CDbl(a[3]), CStr(a[4]), CLng(a[5]), CStr(a[6]), a[7]);
}
// Slots 0 and 2 go through unconverted; only the middle slot becomes text.
void props(Args& a) { DXF_Props(a[0], CStr(a[1]), a[2]); }
Variant radToDeg(Args& a) { return Variant(RadToDeg(CDbl(a[0]))); }
Variant normAngle360(Args& a) { return Variant(NormAngle360(CDbl(a[0]))); }
// Three doubles go in, and the bool that comes out reaches the caller through yesNo.
Variant nearFullTurn(Args& a) { return yesNo(NearFullTurn(CDbl(a[0]), CDbl(a[1]), CDbl(a[2]))); }
void arc(Args& a) {
    DXF_Arc(CDbl(a[0]), CDbl(a[1]), CDbl(a[2]), CDbl(a[3]), CDbl(a[4]), CDbl(a[5]), CStr(a[6]), CLng(a[7]),
            CStr(a[8]), a[9]);
}
void draArcRad(Args& a) {
    DXF_DraArcRad(CDbl(a[0]), CDbl(a[1]), CDbl(a[2]), CDbl(a[3]), CDbl(a[4]), CStr(a[5]), CLng(a[6]), CStr(a[7]),
                  a[8]);
}

// ---- text and dimension ------------------------------------------------------------------
template <auto Writer>
void text(Args& a) {
    // The three text writers share one layout of fourteen slots, 0 to 13: four doubles, then text,
    // text, whole number, text, whole number, text, two whole numbers and two doubles. Each writer
    // bound below must accept this list.
    Writer(CDbl(a[0]), CDbl(a[1]), CDbl(a[2]), CDbl(a[3]), CStr(a[4]), CStr(a[5]), CLng(a[6]), CStr(a[7]),
           CLng(a[8]), CStr(a[9]), CLng(a[10]), CLng(a[11]), CDbl(a[12]), CDbl(a[13]));
}
void linDim(Args& a) {
    // Each point slot holds "x" LF "y". All three pointArg calls finish before DXF_LinDim is
    // entered, so a malformed point raises before this call writes anything.
    DXF_LinDim(pointArg(a[0]), pointArg(a[1]), pointArg(a[2]), CStr(a[3]), CLng(a[4]), CStr(a[5]), CLng(a[6]),
               CStr(a[7]), CInt(a[8]));
}

// ---- leaders and ticks --------------------------------------------------------------------
template <auto Writer>
void leader(Args& a) {
    // Both leader writers share this ten-slot layout: three whole numbers, six doubles, then one
    // text.
    Writer(CInt(a[0]), CInt(a[1]), CInt(a[2]), CDbl(a[3]), CDbl(a[4]), CDbl(a[5]), CDbl(a[6]), CDbl(a[7]),
           CDbl(a[8]), CStr(a[9]));
}
template <auto Tick>
void crossTick(Args& a) {
    // Each of the four tick writers takes two doubles, from slots 0 and 1.
    Tick(CDbl(a[0]), CDbl(a[1]));
}

// Takes no arguments; its bool result reaches the caller through yesNo.
Variant checkLayerTable(Args&) { return yesNo(DXF_CheckLayerTable()); }

}  // namespace

}  // namespace kb::exports

// Each KB_PROC name is an entry without a result, and each KB_FUNC name is one with a result. The
// text, leader and tick names each bind their own instantiation of a shared template.
KB_PROC(DXF_Begin, kb::exports::dxfBegin)
KB_PROC(DXF_End, kb::exports::dxfEnd)
KB_PROC(DXF_Abort, kb::exports::dxfAbort)
KB_PROC(EnsureDXFOpen, kb::exports::ensureDXFOpen)
KB_FUNC(EncodeNum, kb::exports::encodeNum)
KB_FUNC(DXF_FmtNum, kb::exports::fmtNum)
KB_FUNC(DXF_FmtNumPair, kb::exports::fmtNumPair)
KB_PROC(DXF_WritePair, kb::exports::writePair)
KB_PROC(GetTextSettings, kb::exports::getTextSettings)
KB_PROC(DXF_WriteAllTextStyle, kb::exports::writeAllTextStyle)
KB_PROC(DXF_WriteTitTextStyle, kb::exports::writeTitTextStyle)
KB_PROC(DXF_WriteDimStyle, kb::exports::writeDimStyle)
KB_FUNC(DXF_ColorByBlock, kb::exports::colorByBlock)
KB_FUNC(DXF_ColorByLayer, kb::exports::colorByLayer)
KB_FUNC(DXF_NormLineType, kb::exports::normLineType)
KB_FUNC(LineWeightFromText, kb::exports::lineWeightFromText)
KB_FUNC(NearestLineWeight, kb::exports::nearestLineWeight)
KB_FUNC(DXF_SnapLineWeight, kb::exports::snapLineWeight)
KB_FUNC(DXF_LineWeightFromMm, kb::exports::lineWeightFromMm)
KB_FUNC(ParseNumList, kb::exports::parseNumList)
KB_PROC(DXF_EnsureBegun, kb::exports::ensureBegun)
KB_PROC(DXF_OutLine, kb::exports::outLine)
KB_PROC(DXF_OutPair, kb::exports::outPair)
KB_PROC(DXF_PutPair, kb::exports::putPair)
KB_PROC(DXF_PrintLine, kb::exports::printLine)
KB_PROC(DXF_GetFileName, kb::exports::getFileName)
KB_FUNC(DXF_FormatFixed, kb::exports::formatFixed)
KB_FUNC(OpenWithDefaultApp, kb::exports::openWithDefaultApp)
KB_FUNC(DegFromRad, kb::exports::degFromRad)
KB_FUNC(RadToDegNorm, kb::exports::radToDegNorm)
KB_FUNC(FmtNum3, kb::exports::fmtNum3)
KB_FUNC(VarToStr, kb::exports::varToStr)
KB_FUNC(FmtNumDec, kb::exports::fmtNumDec)
KB_PROC(DXF_EntLine, kb::exports::entLine)
KB_PROC(DXF_EntCircle, kb::exports::entCircle)
KB_PROC(DXF_EntArc, kb::exports::entArc)
KB_PROC(DXF_ArcQuarter, kb::exports::arcQuarter)
KB_PROC(DXF_Props, kb::exports::props)
KB_FUNC(RadToDeg, kb::exports::radToDeg)
KB_FUNC(NormAngle360, kb::exports::normAngle360)
KB_FUNC(NearFullTurn, kb::exports::nearFullTurn)
KB_PROC(DXF_Arc, kb::exports::arc)
KB_PROC(DXF_DraArcRad, kb::exports::draArcRad)
KB_PROC(DXF_EntText, kb::exports::text<&kb::dxf::DXF_EntText>)
KB_PROC(DXF_EntText2, kb::exports::text<&kb::dxf::DXF_EntText2>)
KB_PROC(DXF_EntTextUnderlined, kb::exports::text<&kb::dxf::DXF_EntTextUnderlined>)
KB_PROC(DXF_LinDim, kb::exports::linDim)
KB_PROC(LeaderTextAll, kb::exports::leader<&kb::dxf::LeaderTextAll>)
KB_PROC(LeaderTextTitle, kb::exports::leader<&kb::dxf::LeaderTextTitle>)
KB_PROC(DXF_CrossTick1, kb::exports::crossTick<&kb::dxf::DXF_CrossTick1>)
KB_PROC(DXF_CrossTick2, kb::exports::crossTick<&kb::dxf::DXF_CrossTick2>)
KB_PROC(DXF_CrossTick3, kb::exports::crossTick<&kb::dxf::DXF_CrossTick3>)
KB_PROC(DXF_CrossTick4, kb::exports::crossTick<&kb::dxf::DXF_CrossTick4>)
KB_FUNC(DXF_CheckLayerTable, kb::exports::checkLayerTable)
