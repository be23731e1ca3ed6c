#include "dxf/file.h"

#include <filesystem>
#include <system_error>

#include "core/convert.h"
#include "core/error.h"
#include "core/replacement_file.h"
#include "dxf/names.h"
#include "dxf/numbers.h"
#include "dxf/pairs.h"
#include "dxf/tables.h"
#include "engine/dxf_publics.h"
#include "engine/engine.h"
#include "engine/publics.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/output_files.h"
#include "shell/safe_name.h"

namespace kb::dxf {

namespace fs = std::filesystem;
using engine::hostApp;

namespace {

constexpr std::int32_t kNotOpen = 32101;
constexpr std::int32_t kInvalidHandle = 32102;
constexpr std::int32_t kNoFileHandle = vbObjectError + 30001;

// The next free file number: the drawing is the only file the library opens
// by number.
std::int16_t nextFreeFileNumber() { return 1; }

// Creates the drawing's new file beside the target.
std::unique_ptr<Drawing> createDrawing(std::int16_t fileNumber, const std::string& path) {
    const fs::path target(path);
    if (!shell::IsSafeFileNameComponent(target.filename().string())) raise(err::BadFileNumber);
    if (hostApp().fileHeldOpen(path)) raise(err::PermissionDenied);
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (fs::is_directory(target, ec))
        raise(err::PathFileAccess, "DXF_Begin",
              shell::FolderInTheWayMessage(folder.string(), target.filename().string(), shell::kDrawingFile));
    if (!fs::is_directory(folder, ec)) raise(err::PathNotFound);

    try {
        return std::make_unique<Drawing>(fileNumber, std::make_unique<ReplacementFile>(path));
    } catch (const HostError& e) {
        // A folder that refuses the new file: said of the folder, not of a
        // drawing held open.
        if (e.number() == err::PermissionDenied)
            raise(err::PermissionDenied, "DXF_Begin",
                  shell::FolderNotWritableMessage(folder.string(), target.filename().string(), shell::kDrawingFile));
        throw;
    }
}

// Writes the complete file and puts it in place.  `held` tells a failure
// because another program holds the target open.
void commit(Drawing& d, bool& held) {
    PairOut out(d);
    auto section = [&out](const char* name) {
        out.text(code::kStructure, "SECTION");
        out.text(code::kName, name);
    };
    section("HEADER");
    out.append(d.header);
    out.text(code::kStructure, "ENDSEC");
    section("TABLES");
    WriteLinetypeAndLayerTables(out, d);
    out.append(d.tables);
    out.text(code::kStructure, "ENDSEC");
    section("BLOCKS");
    out.append(d.blocks);
    out.text(code::kStructure, "ENDSEC");
    section("ENTITIES");
    out.append(d.entities);
    out.text(code::kStructure, "ENDSEC");
    out.text(code::kStructure, "EOF");

    if (!d.file) raise(err::BadFileNumber);
    // Written, flushed to the disk and closed before it may replace anything.
    d.file->write(out.bytes());
    d.file->finish();
    if (hostApp().fileHeldOpen(d.file->target())) {
        held = true;
        raise(err::PermissionDenied);
    }
    d.file->commit();
}

// The in-use message through the message service, then the materials page.
void tellInUse(const std::string& text = InUseMessage()) {
    Resume r("DXF file in use");
    r.step("message", [&] {
        gMessageText = Variant(text);
        shell::MsgBoxApp(gMessageText, gMessageCritical, gErrorFlag);
    });
    r.step("HideShowForm", [] { shell::HideShowForm(0, shell::kMaterialsPage); });
}

void tellFailure(const std::string& procedure, const HostError& e) {
    Resume r(procedure.c_str());
    r.step("MsgBox", [&] {
        hostApp().msgBox(procedure + " failed: (" + std::to_string(e.number()) + ") " + e.description(), 16,
                         kErrorTitle);
    });
}

}  // namespace

const std::string& InUseMessage() {
    static const std::string text =
        "A DXF file with the same name is currently open." + NewLine() + "Close it and rerun the software.";
    return text;
}

void DXF_Begin(const std::string& path) {
    if (gDXFOpen) return;
    // A drawing left behind by a reset of the state is thrown away.
    TakeOpenedDrawing().reset();
    try {
        gDXF_FileNum = nextFreeFileNumber();
        SetOpenedDrawing(createDrawing(gDXF_FileNum, path));
        gDXFOpen = true;
        WriteHeaderAndTables(OpenDrawing(gDXF_FileNum));
    } catch (const HostError& e) {
        TakeOpenedDrawing().reset();
        gDXFOpen = false;
        if (e.source() == "DXF_Begin" && !e.description().empty())
            tellInUse(e.description());  // the folder, not a program, is the cause
        else if (e.number() == err::PermissionDenied || e.number() == err::PathFileAccess)
            tellInUse();
        else
            tellFailure("DXF_Begin", e);
    }
}

namespace {

// The failure of a commit, with whether the target was held open.
struct CommitFailure {
    HostError error;
    bool held;
};

// Takes the open drawing and puts its file in place; false when none is
// open.  The drawing is discarded on failure.
bool commitOpened() {
    if (!gDXFOpen) return false;
    std::unique_ptr<Drawing> d = TakeOpenedDrawing();
    gDXF_FileNum = 0;
    gDXFOpen = false;
    if (!d) return false;
    bool held = false;
    try {
        commit(*d, held);
        return true;
    } catch (const HostError& e) {
        d->file.reset();
        throw CommitFailure{e, held};
    }
}

}  // namespace

bool DXF_End() {
    try {
        return commitOpened();
    } catch (const CommitFailure& f) {
        if (f.held)
            tellInUse();
        else
            tellFailure("DXF_End", f.error);
    }
    return false;
}

bool CommitDrawing() {
    try {
        return commitOpened();
    } catch (const CommitFailure& f) {
        throw f.error;
    }
}

void DXF_Abort() {
    TakeOpenedDrawing().reset();
    gDXF_FileNum = 0;
    gDXFOpen = false;
}

void EnsureDXFOpen(const std::string& source) {
    if (!gDXFOpen) raise(kNotOpen, source, "DXF not open (gDXFOpen=False).");
    if (gDXF_FileNum <= 0)
        raise(kInvalidHandle, source, "Invalid handle (gDXF_FileNum=" + std::to_string(gDXF_FileNum) + ").");
}

void DXF_WritePair(const std::string& code, const Variant& value) {
    if (gDXF_FileNum <= 0)
        raise(kNoFileHandle, "DXF_WritePair", "DXF file handle not initialized. Call DXF_Begin first.");
    PairOut& o = Entities();
    const std::string text =
        value.type() == VarType::Single || value.type() == VarType::Double ? DXF_FmtNumPair(value.numberValue())
                                                                             : CStr(value);
    const std::string trimmed = Trim(code);
    if (trimmed == "8") {
        o.layer(text);
    } else if (trimmed == "6") {
        o.linetypeOrByLayer(text);
    } else {
        o.pair(code, text);
    }
}

}  // namespace kb::dxf
