// The group-code layer of the DXF writer: one open drawing, the parts it is
// assembled from, and the writing of code and value pairs into them.
//
// A drawing is not streamed into its file.  Readers need the tables (the
// layers and linetypes the entities use) and the blocks of the dimensions
// before the entities, so every part is kept as bytes until DXF_End
// assembles the file: HEADER; TABLES (LTYPE, LAYER, the two STYLE tables,
// DIMSTYLE); BLOCKS; ENTITIES; EOF.  The bytes are the file's own: Windows-
// 1252, every line ended by CR LF, no byte-order mark.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/replacement_file.h"

namespace kb::dxf {

// Group codes by what they hold.
namespace code {
constexpr int kStructure = 0;    // SECTION, TABLE, an entity's type, ENDSEC, EOF
constexpr int kText = 1;         // a TEXT's value
constexpr int kName = 2;         // section, table entry or block name; a DIMENSION's block
constexpr int kSecondName = 3;   // font file, linetype description, DIMENSION style
constexpr int kFourthName = 4;   // big-font file
constexpr int kLinetype = 6;
constexpr int kTextStyle = 7;
constexpr int kLayer = 8;
constexpr int kVariable = 9;     // a header variable's name
constexpr int kX = 10, kY = 20, kZ = 30;       // first point
constexpr int kX2 = 11, kY2 = 21, kZ2 = 31;    // second (alignment, end) point
constexpr int kX3 = 13, kY3 = 23;              // DIMENSION: first measured point
constexpr int kX4 = 14, kY4 = 24;              // DIMENSION: second measured point
constexpr int kSize = 40;        // radius, text height, total pattern length
constexpr int kWidthFactor = 41;
constexpr int kDashLength = 49;
constexpr int kAngle = 50, kEndAngle = 51;
constexpr int kColour = 62;
constexpr int kFlags = 70;
constexpr int kHAlign = 72, kVAlign = 73;      // TEXT; 72/73 of LTYPE: alignment, count
constexpr int kPrecision = 271;
constexpr int kLineweight = 370;
}  // namespace code

class Drawing;

// Pairs appended to one part of a drawing.
class PairOut {
public:
    explicit PairOut(Drawing& drawing) : drawing_(&drawing) {}

    // One line: its text as one value line (CR LF, CR, LF each a blank),
    // Windows-1252.
    void line(std::string_view text);
    // One pair: the code line as given, then the value line.
    void pair(std::string_view code, std::string_view value);
    void text(int code, std::string_view value);
    void number(int code, double value);  // EncodeNum
    void whole(int code, std::int32_t value);
    // Group 8: the sanitised name, "0" when that is empty; the layer is
    // entered in the drawing's LAYER table.
    void layer(std::string_view name);
    // Group 6 with the sanitised name, entered in the LTYPE table; nothing
    // when the sanitised name is empty.
    void linetype(std::string_view name);
    // Group 6 always: "BYLAYER" when the sanitised name is empty.
    void linetypeOrByLayer(std::string_view name);

    void append(const PairOut& other) { bytes_ += other.bytes_; }
    const std::string& bytes() const { return bytes_; }

private:
    // Before each pair.  The build's own definition (pair_seam.cpp) does
    // nothing; the test program defines its own, which can make a pair
    // fail on purpose.
    void startPair();
    Drawing* drawing_;
    std::string bytes_;
};

// The one open drawing.
class Drawing {
public:
    Drawing(std::int16_t fileNumber, std::unique_ptr<ReplacementFile> file)
        : fileNumber(fileNumber), file(std::move(file)) {}
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Names in use, each once (names that differ only in case are one).
    void useLayer(const std::string& name);
    void useLinetype(const std::string& name);
    const std::vector<std::string>& layers() const { return layers_; }
    const std::vector<std::string>& linetypes() const { return linetypes_; }

    const std::int16_t fileNumber;
    // The new file the drawing is written to, which replaces its target when
    // complete; removed with the drawing unless it has.
    std::unique_ptr<ReplacementFile> file;

    PairOut header{*this};
    PairOut tables{*this};    // the STYLE and DIMSTYLE tables
    PairOut blocks{*this};
    PairOut entities{*this};

    // As the DIMSTYLE table was written.
    std::string dimStyle;
    double dimArrowSize = 0;   // DIMASZ
    double dimScale = 0;       // DIMSCALE
    std::int32_t dimensions = 0;  // anonymous blocks made so far

private:
    std::vector<std::string> layers_, linetypes_;
    std::vector<std::string> layerKeys_, linetypeKeys_;
};

// The drawing that is open (nullptr when none); the file life sets and
// takes it.
Drawing* OpenedDrawing();
void SetOpenedDrawing(std::unique_ptr<Drawing> drawing);
std::unique_ptr<Drawing> TakeOpenedDrawing();

// The open drawing on a file number; raises 52 (bad file name or number)
// when no drawing is open on it.
Drawing& OpenDrawing(std::int16_t fileNumber);
// The part the entity writers append to: the entities of the drawing open
// on gDXF_FileNum (raises 52 as OpenDrawing).
PairOut& Entities();


}  // namespace kb::dxf
