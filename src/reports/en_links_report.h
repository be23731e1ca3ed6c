// The EN 1992-1-1 transverse-reinforcement sheet "Out_She": the zones along
// the pedestal (Lmax, Ll, Lu, Lm), the link diameter and the middle spacing
// sv,m (section 9.5.3), the reduced spacing sv,e = 0.6 sv,m at the
// restrained ends, and two summary lines in O41 and O42.  Every value is a
// public of the chosen design or a display value worked out here just
// before the line that first shows it; the result of each printed rule is
// the stored design value, not the rule evaluated again.
#pragma once

namespace kb::reports {

// Writes B2, B11..B19, B21..B32, B34..B39, O41, O42; B2 bold, "B12,B21,B34"
// underlined.  B3..B10, B20 and B33 keep the master's content.
void WriOutSheEU();

}  // namespace kb::reports
