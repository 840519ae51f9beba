// Until heard weather reports are parsed, the tables stay empty; TBEACON.VTL is still written
// at exit (empty), as it is with no reports heard.
#include "aprs/HeardWeather.h"

#include "core/Program.h"
#include "util/File.h"

namespace vtl {

void LoadHeardWxLines(Program&, const std::string&) {}
void LoadHeardWxExtremes(Program&, const std::string&) {}
void ClearHeardWxExtremes(Program&) {}
void SaveHeardWxLines(Program& program) { ReplaceFile(program.paths.File("TBEACON.VTL"), ""); }
void SaveHeardWxExtremes(Program&) {}
void ParseWeatherReport(Program&) {}

}  // namespace vtl
