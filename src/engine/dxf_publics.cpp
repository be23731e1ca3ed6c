/*
 * Defines the DXF writer's open-file state, file numbers and path, the drawing parameters the
 * writers read, and the text-style settings. Each starts at false, 0 or empty, and a release
 * registration puts each one back to those values.
 */
#include "engine/dxf_publics.h"

#include "engine/publics.h"

namespace kb {

bool gDXFOpen = false;
std::int16_t gDXF_FileNum = 0;
std::string gDXFPath;

std::int16_t gDXFLineFileNum = 0;
std::int16_t gDXFPairFileNum = 0;
std::string gDXFFileName;

double gPI = 0;
double gTextHeight = 0;
double gTitleTextHeightScaled = 0;
double gDimTextHeight = 0;
double gTickSize = 0;

std::string gAllTextStyleName;
std::string gAllTextFont;
double gAllTextHeight = 0;
double gAllTextAngle = 0;
std::string gTitleTextStyleName;
std::string gTitleTextFont;
double gTitleTextHeight = 0;
double gTitleTextAngle = 0;

namespace {

const ReleaseRegistration kReleaseDxfPublics([] {
    // Release sets the open flag to false and zeroes the file number, but no file is closed here.
    gDXFOpen = false;
    gDXF_FileNum = 0;
    gDXFPath.clear();
    gDXFLineFileNum = 0;
    gDXFPairFileNum = 0;
    gDXFFileName.clear();
    // The chained assignment zeroes all five drawing parameters, so gPI reads 0 until the drawing
    // parameters are set again.
    gPI = gTextHeight = gTitleTextHeightScaled = gDimTextHeight = gTickSize = 0;
    gAllTextStyleName.clear();
    gAllTextFont.clear();
    gAllTextHeight = gAllTextAngle = 0;
    gTitleTextStyleName.clear();
    gTitleTextFont.clear();
    gTitleTextHeight = gTitleTextAngle = 0;
});

}  // namespace

}  // namespace kb
