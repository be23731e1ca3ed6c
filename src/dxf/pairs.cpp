/*
 * Collects a drawing's pairs as Windows-1252 bytes in memory and holds the one open drawing in a
 * file-local pointer. Each pair runs startPair, then writes the code line and the value line. The
 * layer and linetype writers also enter the sanitised name in the drawing's name lists, which
 * later become the LTYPE and LAYER tables. Lookups by file number go through OpenDrawing, which
 * checks the number against that pointer.
 */
#include "dxf/pairs.h"

#include "core/convert.h"
#include "core/error.h"
#include "dxf/names.h"
#include "dxf/numbers.h"
#include "engine/dxf_publics.h"
#include "engine/publics.h"

namespace kb::dxf {

namespace {

constexpr const char* kLayerZero = "0";

std::unique_ptr<Drawing> gOpened;

// A library released with a drawing open leaves no temporary file behind.
const ReleaseRegistration kReleaseDrawing([] { gOpened.reset(); });

}  // namespace

// ---- pairs --------------------------------------------------------------------------------
void PairOut::line(std::string_view text) {
    // OneLine runs before the code-page conversion, so a value holding line breaks still takes
    // exactly one line of the file.
    bytes_ += ToCp1252(OneLine(text));
    bytes_ += "\r\n";
}

void PairOut::pair(std::string_view code, std::string_view value) {
    startPair();
    line(code);
    line(value);
}

void PairOut::text(int code, std::string_view value) { pair(std::to_string(code), value); }

void PairOut::number(int code, double value) { text(code, EncodeNum(value)); }

void PairOut::whole(int code, std::int32_t value) { text(code, std::to_string(value)); }

void PairOut::layer(std::string_view name) {
    const std::string sanitised = SafeDxfName(name);
    // The name written is the name entered, so the LAYER table has an entry for each group 8 value
    // written here.
    const std::string safe = sanitised.empty() ? std::string(kLayerZero) : sanitised;
    drawing_->useLayer(safe);
    text(code::kLayer, safe);
}

void PairOut::linetype(std::string_view name) {
    const std::string safe = SafeDxfName(name);
    if (safe.empty()) return;
    drawing_->useLinetype(safe);
    text(code::kLinetype, safe);
}

void PairOut::linetypeOrByLayer(std::string_view name) {
    // BYLAYER is written without entering any table; useLinetype would skip it anyway.
    if (SafeDxfName(name).empty())
        text(code::kLinetype, "BYLAYER");
    else
        linetype(name);
}

// ---- the drawing --------------------------------------------------------------------------
namespace {

void useName(const std::string& name, std::vector<std::string>& names, std::vector<std::string>& keys) {
    const std::string key = NameKey(name);
    // A linear search over the keys keeps the first spelling of a name: "Walls" then "WALLS"
    // leaves one entry, "Walls".
    for (const std::string& k : keys)
        if (k == key) return;
    keys.push_back(key);
    names.push_back(name);
}

}  // namespace

void Drawing::useLayer(const std::string& name) { useName(name, layers_, layerKeys_); }

void Drawing::useLinetype(const std::string& name) {
    // By layer and by block are no entries of the table.
    const std::string key = NameKey(name);
    if (key == "bylayer" || key == "byblock") return;
    useName(name, linetypes_, linetypeKeys_);
}

Drawing* OpenedDrawing() { return gOpened.get(); }

void SetOpenedDrawing(std::unique_ptr<Drawing> drawing) { gOpened = std::move(drawing); }

// Leaves no drawing open; the caller owns the drawing from here.
std::unique_ptr<Drawing> TakeOpenedDrawing() { return std::move(gOpened); }

Drawing& OpenDrawing(std::int16_t fileNumber) {
    // A file number of zero or less is rejected even when it equals the open drawing's number.
    if (!gOpened || fileNumber <= 0 || gOpened->fileNumber != fileNumber) raise(err::BadFileNumber);
    return *gOpened;
}

PairOut& Entities() { return OpenDrawing(gDXF_FileNum).entities; }

}  // namespace kb::dxf
