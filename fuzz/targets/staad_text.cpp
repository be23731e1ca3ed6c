// The STAAD output reader: the file's bytes decoded as the text reader
// decodes them, then the reaction tables read from its lines.  The first
// line of the input, when it starts with "#joints ", is the joint list.
#include "common.h"
#include "core/error.h"
#include "files/textfile.h"
#include "fuzz_target.h"
#include "reactions/joint_list.h"
#include "reactions/staad_import.h"

KB_FUZZ_TARGET(staad_text) {
    const std::string text = kb::files::decodeText(kb::fuzz::bytes(data, size), "input");
    std::vector<std::string> ls = kb::fuzz::lines(text);
    kb::reactions::JointSet joints;
    if (!ls.empty() && ls.front().rfind("#joints ", 0) == 0) {
        const auto r = kb::reactions::ReadJointList(ls.front().substr(8));
        if (r.ok()) joints = r.joints;
        ls.erase(ls.begin());
    }
    const bool lastLineEnded = text.empty() || text.back() == '\n';
    const kb::reactions::StaadReading r = kb::reactions::ReadStaadLines(ls, joints, "kN", "kN.m", lastLineEnded);
    (void)r.rows.rows().size();
}
