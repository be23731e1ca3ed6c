// The number texts of a DXF file.  Every form writes "." as the decimal
// point and no thousands separator, whatever the system's number format or
// the C library's locale: they are built from the runtime's own number texts.
#pragma once

#include <cstdint>
#include <string>

namespace kb::dxf {

// The general number text (at most 15 significant digits, no trailing
// zeros, exponent form such as "1E-17" at the extremes): coordinates, sizes
// and the table values.  A value that is not finite raises 6.
std::string EncodeNum(double x);
// The pattern "0.############": at most twelve decimals, the point kept when
// none remain ("250.").  DXF_FmtNum removes blanks; DXF_FmtNumPair is the
// number form of DXF_WritePair.  Neither ever holds a blank or a ",".
std::string DXF_FmtNum(double x);
std::string DXF_FmtNumPair(double x);

// x rounded to `decimals` decimals (halves to the even neighbour), written
// with exactly that many decimals and "." (no point when 0); always in plain
// decimal form.  A negative count raises 5.
std::string DXF_FormatFixed(double x, std::int32_t decimals);
// The pattern "0.###": at most three decimals, the point kept ("2.").
std::string FmtNum3(double x);

// The whole number nearest to x, halves to the even neighbour, as a 32-bit
// value; beyond its range raises 6.
std::int32_t RoundHalfEven(double x);

}  // namespace kb::dxf
