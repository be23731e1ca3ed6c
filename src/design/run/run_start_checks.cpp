/*
 * Guards the start of a design run. Each check either passes or refuses through refuse, which sets
 * gErrorFlag to 1, stores the text in gMessageText, shows it as critical and may reopen the page
 * to correct. SizeDesignState checks the counts before resizing the state.
 * RefuseTableWithoutFirstRow and RefuseBadTable inspect the reaction sheet.
 * RefuseUnwritableOutputs probes each output folder. ChkDesInp checks comma placement first, then
 * value ranges. Every refusing check stops at its first failure, so one call shows at most one
 * message.
 */
#include "design/run/run_start_checks.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/convert.h"
#include "core/error.h"
#include "core/replacement_file.h"
#include "design/run/page_access.h"
#include "drawing/export_driver.h"
#include "engine/engine.h"
#include "engine/input_publics.h"
#include "engine/publics.h"
#include "forms/input/dimensions_page.h"
#include "forms/input/input_texts.h"
#include "outputs/pdf_export.h"
#include "reactions/support_reactions_page.h"
#include "reactions/table_check.h"
#include "shell/codes.h"
#include "shell/messages.h"
#include "shell/navigation.h"
#include "shell/output_files.h"
#include "shell/page_check_texts.h"
#include "shell/pages.h"
#include "shell/reaction_sheet.h"
#include "shell/safe_name.h"

namespace kb::design {

namespace {

// Shows text in the critical style (and then page, when one is named) and
// sets the flag.
void refuse(const char* procedure, const std::string& text, const char* page) {
    // The flag and text are set before the box is shown. A named page is loaded into the form
    // collection before HideShowForm shows it.
    Resume r(procedure);
    gErrorFlag = 1;
    gMessageText = Variant(text);
    shell::InitMsg();
    shell::MsgBoxPlain(gMessageText, gMessageCritical);
    if (page == nullptr) return;
    r.step("Load", [page] { engine::hostApp().userForms().form(page); });
    r.step("HideShowForm", [page] { shell::HideShowForm(0, page); });
}

// a <= x <= b, false for a value that is not a number.
bool within(double x, double a, double b) { return x >= a && x <= b; }

}  // namespace

std::string NotEnoughMemoryMessage(std::int16_t nJ, std::int16_t nLC) {
    return "Not enough memory to design " + numText(nJ) + " joints with " + numText(nLC) + " load combinations.";
}

bool SizeDesignState(engine::DesignState& s, std::int16_t nJ, std::int16_t nLC) {
    const char* procedure = "SizeDesignState";
    // The counts are checked before any allocation, so a refusal leaves the arrays untouched. A
    // count of 0 or less gets the first-row text.
    if (nJ < 1 || nLC < 1) {
        refuse(procedure, reactions::kNeedFirstRowMessage, nullptr);
        return false;
    }
    if (nJ > shell::kMaxSupportJoints) {
        refuse(procedure, reactions::kMaxJointsMessage + numText(shell::kMaxSupportJoints), nullptr);
        return false;
    }
    if (nLC > shell::kMaxLoadCombinations) {
        refuse(procedure, reactions::kMaxCombinationsMessage + numText(shell::kMaxLoadCombinations), nullptr);
        return false;
    }
    // Only a failed resize reaches the memory message, which names both requested counts.
    if (!engine::ResizeDesignState(s, nJ, nLC)) {
        refuse(procedure, NotEnoughMemoryMessage(nJ, nLC), nullptr);
        return false;
    }
    return true;
}

bool RefuseTableWithoutFirstRow() {
    // TRUE or FALSE in A2 or B2 (a workbook written by another program) is
    // no missing row, though FALSE compares equal to 0: the reader names it.
    bool truthValue = false;
    {
        Resume r("RefuseTableWithoutFirstRow");
        // Both cells are read in one Resume step. If that read fails, truthValue stays false and
        // the first-row test below still runs.
        r.set("A2:B2", truthValue, [] {
            host::Sheet& sheet = shell::ReactionSheet();
            return sheet.cells(2, 1)->value().isBoolean() || sheet.cells(2, 2)->value().isBoolean();
        });
    }
    // A Boolean in A2 or B2 skips this refusal, so the reaction reader can later refuse the run
    // with that cell's address.
    if (truthValue) return false;
    if (!reactions::FirstRowMissing()) return false;
    refuse("RefuseTableWithoutFirstRow", reactions::kNeedFirstRowMessage, nullptr);
    return true;
}

bool RefuseBadTable() {
    reactions::TableFault bad;
    {
        Resume r("RefuseBadTable");
        // The check runs inside Resume, so only a fault that CheckReactionTable reports through
        // found() leads to a refusal.
        r.set("CheckReactionTable", bad, [] { return reactions::CheckReactionTable(); });
    }
    if (!bad.found()) return false;
    refuse("RefuseBadTable", bad.message, nullptr);
    return true;
}

namespace {

// A file the run will write, and the folder its writer puts it in.
struct OutputFile {
    // The folder is tested for existence on its own. path is the full file name the writer will
    // use, and that is what gets probed.
    std::string folder;
    std::string path;
    const char* what;  // shell::kDrawingFile, shell::kPdfFile
};

// Why the file cannot be written in its folder; "" when it can.
std::string outputFault(const OutputFile& f) {
    namespace fs = std::filesystem;
    // Only the file name goes into the messages, next to the folder.
    const std::string name = fs::path(f.path).filename().string();
    std::error_code ec;
    // A missing folder is reported before the path is looked at. is_directory with an error code
    // returns false instead of throwing, so a folder that cannot be examined also counts as
    // missing.
    if (!fs::is_directory(f.folder, ec)) return shell::FolderMissingMessage(f.folder, name, f.what);
    // A directory standing at the file's own path would block the file even in a writable folder.
    if (fs::is_directory(f.path, ec)) return shell::FolderInTheWayMessage(f.folder, name, f.what);
    try {
        // The hook runs first, so a HostError it raises is reported exactly like a probe that
        // cannot be created.
        BeforeFolderProbe(f.path);
        ReplacementFile probe(f.path);
        probe.discard();
    } catch (const HostError&) {
        return shell::FolderNotWritableMessage(f.folder, name, f.what);
    }
    return "";
}

}  // namespace

bool RefuseUnwritableOutputs(const engine::DesignState& s) {
    std::vector<OutputFile> files;
    {
        Resume r("RefuseUnwritableOutputs");
        // Files are gathered drawing first, then PDF, so refusals follow that order. A gathering
        // step that fails leaves its file out of the checks.
        if (gCADDrawing != 0)
            r.step("drawing", [&] {
                const std::string folder = drawing::DrawingFolder();
                files.push_back({folder, shell::DrawingFilePath(folder, gMemberDesignation), shell::kDrawingFile});
            });
        if (s.PdfFlag != 0)
            r.step("PDF", [&] {
                const std::string folder = outputs::PdfFolder();
                // An empty PdfFolder adds no PDF entry, so nothing is probed for it.
                if (!folder.empty())
                    files.push_back({folder, outputs::PdfFilePath(folder, gMemberDesignation), shell::kPdfFile});
            });
    }
    for (const OutputFile& f : files) {
        const std::string fault = outputFault(f);
        if (fault.empty()) continue;
        // Only the first faulty file is refused; the files after it are not probed.
        refuse("RefuseUnwritableOutputs", fault, shell::kMaterialsPage);
        return true;
    }
    return false;
}

namespace {

// A numeric box of the pages that the design reads whose comma does not
// group thousands: refused with its own message and page; true when refused.
bool RefuseMisplacedCommas(const engine::DesignState& s) {
    struct Box {
        const char* page;
        std::string box;
        const char* message;
    };
    std::vector<Box> boxes;
    // The EN factor box is named by the chosen case: Mx case 3 gives txtELEUMx3. A case outside
    // 1..7 adds no box and is left to ChkDesInp's range check.
    if (gDesignCode == shell::kDesignCodeEU) {
        if (within(s.EffLenCaseX, 1, 7))
            boxes.push_back({shell::kEffLenEUPage, "txtELEUMx" + std::to_string(s.EffLenCaseX),
                             shell::kEffLenMxInvalidMessage});
        if (within(s.EffLenCaseZ, 1, 7))
            boxes.push_back({shell::kEffLenEUPage, "txtELEUMz" + std::to_string(s.EffLenCaseZ),
                             shell::kEffLenMzInvalidMessage});
    }
    boxes.push_back({shell::kDesignOptionsPage, "txtRoVPedSiz", shell::kSizeStepMessage});
    boxes.push_back({shell::kDesignOptionsPage, "txtRoVTieSpa", shell::kTieSpacingStepMessage});
    boxes.push_back({shell::kDimensionsPage, "txtDimMinLXO", shell::kMinimumDimensionMessage});
    boxes.push_back({shell::kDimensionsPage, "txtDimMinLZO", shell::kMinimumDimensionMessage});
    boxes.push_back({shell::kDimensionsPage, "txtPedLen", shell::kPedestalLengthMessage});
    Resume r("ChkDesInp");
    // The beam and wall boxes are added for each axis, LX before LZ, only when that axis's tick
    // box reads True.
    for (const forms::input::AxisControls* a : {&forms::input::kAxisLX, &forms::input::kAxisLZ}) {
        const auto ticked = [&](const char* box) {
            return r.test(box, [&] { return ValueIs(PageControl(shell::kDimensionsPage, box).value(), true); });
        };
        if (ticked(a->beam)) {
            boxes.push_back({shell::kDimensionsPage, a->beamLength, forms::input::kBeamLengthMessage});
            boxes.push_back({shell::kDimensionsPage, a->beamDepth, forms::input::kBeamDepthMessage});
            boxes.push_back({shell::kDimensionsPage, a->beamWidth, forms::input::kBeamWidthMessage});
        }
        if (ticked(a->wall)) {
            boxes.push_back({shell::kDimensionsPage, a->wallLength, forms::input::kWallLengthMessage});
            boxes.push_back({shell::kDimensionsPage, a->wallHeight, forms::input::kWallHeightMessage});
            boxes.push_back({shell::kDimensionsPage, a->wallThickness, forms::input::kWallThicknessMessage});
        }
    }
    // Boxes are tested in the order they were pushed: EN factors, steps, minimum dimensions,
    // length, then each axis's beam and wall sizes. If a box's text cannot be read, bad keeps its
    // false.
    for (const Box& b : boxes) {
        bool bad = false;
        r.set(b.box.c_str(), bad, [&] { return !CommasGroupThousands(PageControl(b.page, b.box).text()); });
        if (bad) {
            refuse("ChkDesInp", b.message, b.page);
            return true;
        }
    }
    return false;
}

}  // namespace

bool ChkDesInp(engine::DesignState& s) {
    // Effective-length faults reopen the EU page under the EU design code, and the other page
    // otherwise.
    const char* effLenPage = gDesignCode == shell::kDesignCodeEU ? shell::kEffLenEUPage : shell::kEffLenISPage;
    // A box whose comma does not group thousands was read as another number
    // ("0,2" m as 2 m): refused with the box's own message.
    if (RefuseMisplacedCommas(s)) return false;
    struct Check {
        bool fails;
        const char* text;
        const char* page;
    };
    // The dimensions and the length are in mm, while the limits are scaled by 1000. For example, a
    // range of 0.2 to 3 becomes 200 to 3000 mm.
    const double mm = 1000.0;
    // Every condition is evaluated up front, but they are reported in array order, so the first
    // failing entry wins. within and the !(>) forms make a NaN value fail its check.
    const Check checks[] = {
        {!within(s.Orientation, 1, 6), shell::kOrientationMissingMessage, shell::kOrientationPage},
        {!within(s.EffLenCaseX, 1, 7), shell::kEffLenMxMissingMessage, effLenPage},
        {!within(s.EffLenCaseZ, 1, 7), shell::kEffLenMzMissingMessage, effLenPage},
        {!within(s.Kx, shell::kEffLenFactorMin, shell::kEffLenFactorMax), shell::kEffLenMxInvalidMessage, effLenPage},
        {!within(s.Kz, shell::kEffLenFactorMin, shell::kEffLenFactorMax), shell::kEffLenMzInvalidMessage, effLenPage},
        {!within(s.SizeStep, shell::kSizeStepMin, shell::kSizeStepMax), shell::kSizeStepMessage,
         shell::kDesignOptionsPage},
        {!within(s.TieSpaStep, shell::kTieSpacingStepMin, shell::kTieSpacingStepMax),
         shell::kTieSpacingStepMessage, shell::kDesignOptionsPage},
        {!within(s.MinDimX, shell::kMinimumDimensionMin * mm, shell::kMinimumDimensionMax * mm) ||
             !within(s.MinDimZ, shell::kMinimumDimensionMin * mm, shell::kMinimumDimensionMax * mm),
         shell::kMinimumDimensionMessage, shell::kDimensionsPage},
        {!(gPedestalLength > 0.0), shell::kPedestalLengthMessage, shell::kDimensionsPage},
        {!(gPedestalLength <= shell::kPedestalLengthMax * mm), shell::kPedestalLengthLimitMessage,
         shell::kDimensionsPage},
    };
    for (const Check& c : checks) {
        if (c.fails) {
            refuse("ChkDesInp", c.text, c.page);
            return false;
        }
    }
    return true;
}

}  // namespace kb::design
