/*
 * Builds the display form of one dump entry, a ShownItem with its fields, and formats numbers for
 * both the text and JSON writers. Callers start with `reset_item`, then add fields in the order
 * they are to be shown, and attach details or `invalid` through the returned field reference.
 * `find_field`, `same_value` and `field_differs` compare two built items by field name for diffs.
 * The number formatters turn metres, clock seconds and coordinates into the strings used in text
 * lines and in JSON.
 */
#include "commands/dump/dump_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/cp1252.h"

namespace tracciato {

// Every member is set, including `object_at_key` and `object_at_json`, so nothing an earlier item
// set carries over. `clear` keeps the vectors' capacity.
void reset_item(ShownItem& out, const char* what, std::size_t index) {
  out.what = what;
  out.index = index;
  out.last_index.reset();
  out.offset.reset();
  out.span.reset();
  out.object.clear();
  out.object_at.reset();
  out.object_at_key = "at";
  out.object_at_json = "object_at_m";
  out.fields.clear();
  out.invalid.clear();
}

// The returned reference points into `out.fields` and is invalidated by the next add. Finish with
// it before adding another field.
ShownField& add_field(ShownItem& out, const char* name, std::int64_t raw, Unit unit,
                      std::int64_t decoded) {
  ShownField& f = out.fields.emplace_back();
  f.name = name;
  f.raw = raw;
  f.unit = unit;
  f.decoded = decoded;
  return f;
}

ShownField& add_text_field(ShownItem& out, const char* name, const std::string& cp1252) {
  ShownField& f = out.fields.emplace_back();
  f.name = name;
  f.form = ShownField::Form::kText;
  f.text = cp1252_to_utf8(cp1252);
  return f;
}

// The JSON form is the number in decimal, and `text` is what the reader sees.
void add_detail(ShownField& f, const char* key, std::int64_t number, std::string text) {
  f.details.push_back({key, std::to_string(number), std::move(text)});
}

// An item counts as flagged when it, or any one of its fields, carries a reason.
bool ShownItem::flagged() const {
  return !invalid.empty() ||
         std::ranges::any_of(fields, [](const ShownField& f) { return !f.invalid.empty(); });
}

// Returns the first field with that name. Names are compared by content, not by pointer.
const ShownField* find_field(const ShownItem& item, std::string_view name) {
  const auto found =
      std::ranges::find_if(item.fields, [name](const ShownField& f) { return f.name == name; });
  return found == item.fields.end() ? nullptr : &*found;
}

// Unit, decoded value, details and `invalid` are not compared. Coordinates are compared bit for
// bit, so the same NaN matches itself, while 0.0 and -0.0 differ.
bool same_value(const ShownField& a, const ShownField& b) {
  if (a.form != b.form || a.raw != b.raw || a.text != b.text) return false;
  if (a.coordinate.has_value() != b.coordinate.has_value()) return false;
  return !a.coordinate ||
         std::bit_cast<std::uint64_t>(*a.coordinate) == std::bit_cast<std::uint64_t>(*b.coordinate);
}

// A name missing from either item counts as a difference, even when both items lack it.
bool field_differs(const ShownItem& a, const ShownItem& b, std::string_view name) {
  const ShownField* in_a = find_field(a, name);
  const ShownField* in_b = find_field(b, name);
  return in_a == nullptr || in_b == nullptr || !same_value(*in_a, *in_b);
}

bool holds_object(const TrackCell& c) {
  return c.cell_type != 0 || c.cell_value != 0 || c.cell_value_2 != 0 || c.cell_value_3 != 0 ||
         c.cell_value_4 != 0 || c.cell_timer != 0 || c.cell_approach_mark != 0 ||
         c.cell_mountain != 0;
}

std::string shortest_number(double v) {
  std::array<char, 32> buffer{};
  // Without a format, `to_chars` writes the shortest form that reads back exactly. Such a double
  // needs well under 32 characters.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return {buffer.data(), result.ptr};
}

void append_number(std::string& text, double v) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  text.append(buffer.data(), result.ptr);
}

std::string coordinate_text(double v) {
  constexpr double kLargest = 1e15;  // beyond, millimetres are past a double's precision
  if (!std::isfinite(v) || std::abs(v) >= kLargest) return shortest_number(v);
  std::array<char, 32> buffer{};
  // Fixed notation with three decimals always puts a '.' in the text, so the trimming below stops
  // there at the latest. For example, 300.0 becomes "300.000", then "300.", then "300".
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed, 3);
  std::string text(buffer.data(), result.ptr);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A small negative value such as -0.0004 rounds to "-0.000" and trims to "-0", which is shown as
  // "0".
  return text == "-0" ? "0" : text;
}

std::string metres_text(std::int64_t m) {
  const std::string digits = std::to_string(m < 0 ? -m : m);
  std::string text = m < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes wherever a multiple of three digits remains. For 16900 the digits are "16900",
    // and at i=2 there are 3 left, giving "16,900 m".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text + " m";
}

std::string clock_text(std::int64_t seconds) {
  const std::int64_t whole = seconds < 0 ? -seconds : seconds;
  std::array<char, 32> buffer{};
  // Hours do not wrap at 24, so 90000 gives "25:00:00". A negative value gets its sign in front of
  // the whole clock.
  std::snprintf(buffer.data(), buffer.size(), "%s%02lld:%02lld:%02lld", seconds < 0 ? "-" : "",
                static_cast<long long>(whole / 3600), static_cast<long long>(whole / 60 % 60),
                static_cast<long long>(whole % 60));
  return buffer.data();
}

void show_point(const DecodedPoint& p, ShownItem& out) {
  reset_item(out, "metre", p.metre);
  // A tag of 0 marks an empty value: the field keeps its tag as `raw` but gets no coordinate.
  for (const auto& [name, v] : {std::pair{"lateral", p.lateral}, std::pair{"along", p.along}}) {
    ShownField& f = add_field(out, name, v.tag);
    f.form = ShownField::Form::kCoordinate;
    if (v.tag != 0) f.coordinate = v.value;
  }
}

void show_value(const TaggedValue& v, std::size_t index, ShownItem& out) {
  reset_item(out, "value", index);
  out.offset = v.offset;
  ShownField& f = add_field(out, "value", v.tag);
  f.form = ShownField::Form::kCoordinate;
  if (v.tag != 0) f.coordinate = v.value;
}

}  // namespace tracciato
