#pragma once

#include <cstdint>
#include <string>

#include "model/positions.h"

namespace tracciato {

// The report writes every number it shows through these, and its script in the same
// forms: thousands separated by commas, counts with their noun in the number it takes,
// kilometres before the line's zero said as such.

// "136,000".
std::string grouped(std::int64_t v);

// "1 signal", "2 signals".
std::string counted(std::int64_t n, const char* one, const char* many);

// "63,800 to 64,300 m"; "300 m before the start to 300 m" from before the route's start.
std::string metre_range(std::int64_t from, std::int64_t to);

// A line kilometre in metres as the railway writes it, "km 135+618"; one before the line's
// zero as "150 m before km 0".
std::string line_kilometre(std::int64_t metres);

// Where the line's kilometres say a route position is, or "" when no progressive governs
// it.
std::string kilometre_text(const LineKilometres& k, std::int64_t route_metres);

// Route kilometres to the metre's precision: "12 km", "12.5 km", "1,000 km".
std::string route_km(std::int64_t metres);

}  // namespace tracciato
