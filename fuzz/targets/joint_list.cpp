// The joint-list reader (the list typed on the reaction sheet).
#include "common.h"
#include "core/error.h"
#include "fuzz_target.h"
#include "reactions/joint_list.h"

// The same text goes to both the reporting reader and the throwing parser, whose HostError counts
// as a refusal.
KB_FUZZ_TARGET(joint_list) {
    const std::string text = kb::fuzz::bytes(data, size);
    const kb::reactions::JointListReading r = kb::reactions::ReadJointList(text);
    (void)r.message();
    // The joints are queried only after a successful reading.
    if (r.ok()) {
        (void)r.joints.count();
        (void)r.joints.contains(1);
        (void)r.joints.containsKey(text);
    }
    try {
        (void)kb::reactions::ParseJointList(text);
    } catch (const kb::HostError&) {
    }
}
