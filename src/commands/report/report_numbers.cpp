/*
 * Formats every number the report shows: grouped thousands, counts with a singular or plural noun,
 * metre ranges, line kilometres and route kilometres. All of them build on the compile's
 * thousands, metres and railway_kilometre helpers.
 */
#include "commands/report/report_numbers.h"

#include "compile/field_values.h"
#include "compile/row_checks.h"

namespace tracciato {

std::string grouped(std::int64_t v) {
  return thousands(v);
}

std::string counted(std::int64_t n, const char* one, const char* many) {
  // Only exactly 1 takes the singular, so 0 gives "0 signals".
  return grouped(n) + " " + (n == 1 ? one : many);
}

namespace {

// "300 m before the start" for a route position before it, "300 m" otherwise.
std::string route_metres(std::int64_t v) {
  return v < 0 ? metres(-v) + " before the start" : metres(v);
}

}  // namespace

std::string metre_range(std::int64_t from, std::int64_t to) {
  // A range that starts before the route gives both ends their own unit, since the end may lie
  // before the start too. Otherwise the unit is said once, after the end.
  if (from < 0) return route_metres(from) + " to " + route_metres(to);
  return grouped(from) + " to " + metres(to);
}

std::string line_kilometre(std::int64_t metres) {
  if (metres < 0) return grouped(-metres) + " m before km 0";
  return railway_kilometre(metres);
}

std::string kilometre_text(const LineKilometres& k, std::int64_t route_metres) {
  const auto km = k.kilometre_at(route_metres);
  return km ? line_kilometre(*km) : std::string();
}

std::string route_km(std::int64_t metres) {
  std::string text = grouped(metres / 1000);
  const std::int64_t rest = metres % 1000;
  if (rest != 0) {
    std::string part = std::to_string(rest < 0 ? -rest : rest);
    // The remainder is padded to three digits, then its trailing zeros are dropped. 12050 leaves
    // 50, which becomes "050", then "05", giving "12.05 km".
    part.insert(0, 3 - part.size(), '0');
    while (part.back() == '0') part.pop_back();
    text += "." + part;
  }
  return text + " km";
}

}  // namespace tracciato
