// When the own beacon goes out besides Alt+T: counted in update cycles, and in answer to a
// "?WX?" query heard on the air.
//
//   every update:  interval 0              -> nothing
//                  count < interval - 1,
//                  or a station connected  -> count + 1
//                  otherwise               -> beacon, count 0
#pragma once

#include <random>
#include <string>

namespace vtl {

struct Program;
struct TncLineValue;

// Called once at the end of every update cycle.
void BeaconTick(Program& program);

// Whole seconds from 1 to 15, about equally likely.
int QueryAnswerDelay(std::mt19937& random);

// For every complete TNC line. A line holding "?WX?" (any case) is consumed while the WxNode
// is on; the first of an update cycle is answered with a beacon after a random delay, unless
// answers are switched off. Returns whether the line was consumed.
bool AnswerWxQuery(Program& program, const TncLineValue& line);

}  // namespace vtl
