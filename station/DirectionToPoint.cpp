#include "station/RecordDecoding.h"

#include <array>

namespace vtl {

namespace {

struct Sector {
    int below;
    const char* point;
    const char* degrees;
};

// Sixteen byte values to a point, except NNW, whose bound is 248 and not 249.
constexpr std::array<Sector, 16> Sectors{{
    {9, " N ", "360"},   {25, "NNE", "023"},  {41, " NE", "045"},  {57, "ENE", "068"},
    {73, " E ", "090"},  {89, "ESE", "113"},  {105, " SE", "135"}, {121, "SSE", "158"},
    {137, " S ", "180"}, {153, "SSW", "203"}, {169, " SW", "225"}, {185, "WSW", "248"},
    {201, " W ", "270"}, {217, "WNW", "293"}, {233, " NW", "315"}, {248, "NNW", "338"},
}};

}  // namespace

CompassPoint DirectionToPoint(int x) {
    for (const Sector& sector : Sectors)
        if (x < sector.below) return {sector.point, sector.degrees};
    return {" N ", "360"};
}

}  // namespace vtl
