/*
 * Supplies the beacon's comment text, rewriting the configured text in place while high-low mode
 * is on.
 */
#include "aprs/BeaconComment.h"

#include "program/Program.h"
#include "util/Numbers.h"

namespace vtl {

std::string BeaconComment(Program& program) {
    std::string& comment = program.config.BeaconText;
    // The mode must be remembered, because the next assignment overwrites "H+L" itself.
    if (comment == "H+L") program.HighLowTextMode = 1;
    if (program.HighLowTextMode == 1)
        comment = "H:" + NumberText(program.DailyExtremes.HighTemp) + " L:" +
                  NumberText(program.DailyExtremes.LowTemp);
    return comment;
}

}  // namespace vtl
