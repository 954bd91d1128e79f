#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

// Random valid description pairs for round trips through the compile: every row kind of
// both descriptions, with the awkward cases a compile must still turn into bytes (curves
// that overlap or start behind the plan drawn, values that wrap, positions off the 50 m
// grid, objects at the route's ends, mountains close together, code rows).
namespace tracciato::test_support {

// Where the choices come from: a seeded generator, or a fuzzer's bytes.
class Choices {
 public:
  virtual ~Choices() = default;
  // A number from 0 to `bound` - 1; 0 for a bound of 0.
  virtual std::uint32_t below(std::uint32_t bound) = 0;
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return low + below(static_cast<std::uint32_t>(high - low + 1));
  }
  bool one_in(std::uint32_t n) { return below(n) == 0; }
};

class SeededChoices final : public Choices {
 public:
  explicit SeededChoices(std::uint32_t seed) : engine_(seed) {}
  std::uint32_t below(std::uint32_t bound) override {
    return bound == 0 ? 0 : static_cast<std::uint32_t>(engine_() % bound);
  }

 private:
  std::mt19937 engine_;
};

// Takes the bytes in turn; once they run out, every choice is 0.
class ByteChoices final : public Choices {
 public:
  explicit ByteChoices(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint32_t below(std::uint32_t bound) override {
    if (bound == 0) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 3 && at_ < bytes_.size(); ++i) v = v << 8 | bytes_[at_++];
    return v % bound;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

struct RandomPair {
  std::string line;  // Windows-1252, CR LF
  std::string train;
  bool geometry = true;
};

namespace random_detail {

inline void row(std::string& out, const std::string& keyword, std::initializer_list<std::int64_t> v,
                const std::string& text = {}, bool with_text = false) {
  out += keyword;
  for (const std::int64_t x : v) out += ",  " + std::to_string(x);
  if (with_text) out += ", " + text;
  out += "\r\n";
}

// What stands in a cell: a station's marker replaces a line object (a board or a
// signboard) in its cell, as the line is read before the train, and a slowdown's cell
// when the slowdown's row comes before the station's.
enum class Taken { kLineObject, kSlowdown, kOther };

// The cells objects stand in, so that none is placed where another stands.
class Track {
 public:
  explicit Track(std::int64_t last) : last_(last) {}
  std::int64_t last() const { return last_; }
  bool free(std::int64_t from, std::int64_t to) const {
    if (from < 2 || to > last_) return false;
    const auto it = used_.lower_bound(from);
    return it == used_.end() || it->first > to;
  }
  bool holds(std::int64_t i, Taken what) const {
    const auto it = used_.find(i);
    return it != used_.end() && it->second == what;
  }
  bool holds_line_object(std::int64_t i) const { return holds(i, Taken::kLineObject); }
  void take(std::int64_t from, std::int64_t to, Taken what = Taken::kOther) {
    for (std::int64_t i = from; i <= to; ++i) used_[i] = what;
  }

 private:
  std::int64_t last_;
  std::map<std::int64_t, Taken> used_;
};

// Rows an author may write in any order: kept in route order now and then, shuffled else.
inline void shuffle(Choices& c, std::vector<std::string>& rows) {
  for (std::size_t i = rows.size(); i > 1; --i) {
    std::swap(rows[i - 1], rows[c.below(static_cast<std::uint32_t>(i))]);
  }
}
inline void write_rows(Choices& c, std::string& out, std::vector<std::string> rows) {
  if (!c.one_in(3)) shuffle(c, rows);
  for (const std::string& r : rows) out += r;
}

// Rows of a run (gradient, speed, adhesion) now and then with two neighbours swapped:
// the row that comes back still fills a cell.
inline void write_run(Choices& c, std::string& out, std::vector<std::string> rows) {
  if (rows.size() > 1 && c.one_in(4)) {
    for (int k = c.between(1, 2); k > 0; --k) {
      const std::size_t i = c.below(static_cast<std::uint32_t>(rows.size() - 1));
      std::swap(rows[i], rows[i + 1]);
    }
  }
  for (const std::string& r : rows) out += r;
}

// A general row now and then left out, for the compile to take 0, or written twice, the
// first value replaced by the second.
inline void general_row(Choices& c, std::string& out, const std::string& keyword,
                        const std::function<std::int64_t()>& value) {
  if (c.one_in(8)) return;
  if (c.one_in(8)) row(out, keyword, {value()});
  row(out, keyword, {value()});
}

// A position whose point cell is `cell`, off the grid now and then.
inline std::int64_t point_at(Choices& c, std::int64_t cell) {
  const std::int64_t p = (cell - 1) * 50;
  return c.one_in(4) ? p + c.between(-20, 20) : p;
}

inline const std::vector<std::string>& texts() {
  static const std::vector<std::string> t = {
      "(F)", "(Ponte)",     "(Fine Ponte)", "(P.L.    )(Km 1+452)", "Citt\xe0 - Nord",
      "",    "(Sottovia)  "};
  return t;
}

struct Route {
  std::int64_t length = 0;
  std::int64_t span = 0;  // the plan's metres
  std::int64_t last = 0;  // the last cell
};

inline void line_general(Choices& c, const Route& r, std::string& l) {
  l = "[generale]\r\n";
  // A route length row written twice keeps the second.
  if (c.one_in(10)) row(l, "lunghezza percorso", {c.between(0, 1'000'000)});
  row(l, "lunghezza percorso", {r.length});
  for (const char* which : {"uno", "due", "tre"}) {
    if (c.one_in(2)) {
      row(l, std::string("progressiva chilometrica ") + which,
          {c.between(0, r.length / 50) * 50, c.between(0, 4000) * 50, c.between(0, 2)});
    }
  }
  general_row(c, l, "sfondo uno", [&] { return c.between(-1000, 100000); });
  general_row(c, l, "sfondo due", [&] { return c.between(0, 3); });
  general_row(c, l, "sfondo tre", [&] { return c.between(0, 30000); });
  if (!c.one_in(8)) {
    row(l, c.one_in(2) ? "ripetizione segnali 4 codici" : "ripetizione segnali 9 codici",
        {c.between(0, 40) * 50, c.one_in(3) ? 0 : c.between(1, 40) * 50});
  }
}

inline std::string curves(Choices& c, const Route& r) {
  std::string l = "[curve]\r\n";
  std::int64_t drawn = 1;
  while (!c.one_in(4)) {
    const std::int64_t start = c.one_in(4) ? std::max<std::int64_t>(0, drawn - c.between(0, 300))
                                           : drawn + c.between(0, 2000);
    if ((start + 100) / 50 > r.last) break;
    std::int64_t length_m = c.between(1, 800);
    if (start + length_m > r.span) length_m = r.span - start;
    if (c.one_in(8)) length_m = r.span - start - c.between(0, 2);  // to the plan's last metres
    if (length_m < 0) break;
    row(l, std::string("curva") + (c.one_in(2) ? "s" : "d") + std::to_string(c.between(1, 6)),
        {start, length_m});
    drawn = std::max(drawn, start + length_m);
  }
  return l;
}

inline std::string gradients(Choices& c, const Route& r) {
  std::string l = "[pendenze]\r\n";
  std::vector<std::string> rows;
  for (std::int64_t p = 0; p <= (r.last - 2) * 50 && !c.one_in(6); p += c.between(1, 60) * 50) {
    const std::int64_t at = c.one_in(5) ? p + c.between(0, 40) : p;
    row(rows.emplace_back(), "pendenza",
        {at, c.one_in(6) ? c.between(-300, 500) : c.between(-30, 30)});
  }
  if (c.one_in(4)) {
    for (int k = c.between(1, 3); k > 0; --k)
      row(rows.emplace_back(), "pendenza", {(r.last - 2) * 50, c.between(-100, 155)});
  }
  write_run(c, l, std::move(rows));
  return l;
}

// Stretches apart, close together or overlapping, of kinds with markers or without, any
// of those the cells hold; now and then as many as a line holds.
inline std::string mountains(Choices& c, const Route& r) {
  std::string l = "[montagne]\r\n";
  std::vector<std::string> rows;
  const bool many = c.one_in(10);
  const std::int64_t most = many ? 80 : 12;
  for (std::int64_t start = c.between(0, 100) * 50, n = 0; n < most && !c.one_in(many ? 60 : 4);
       ++n) {
    const std::int64_t cells = c.between(0, many ? 10 : 40);
    const std::int64_t end = start + cells * 50 + (c.one_in(5) ? c.between(1, 49) : 0);
    if ((start + 100) / 50 > r.last || end / 50 > r.last) break;
    const std::int64_t kinds[] = {1, 2, 3, 11, 12, 13, 0, 10, 20, 200, 255, 265};
    row(rows.emplace_back(), "montagna", {start, end, kinds[c.below(c.one_in(5) ? 12 : 6)]});
    const std::int64_t gap = c.one_in(3) ? c.between(0, 3) * 50 : c.between(4, many ? 8 : 100) * 50;
    start =
        std::max<std::int64_t>(0, !many && c.one_in(6) ? end - c.between(1, 10) * 50 : end + gap);
  }
  if (many) {
    for (const std::string& r : rows) l += r;
  } else {
    write_rows(c, l, std::move(rows));
  }
  return l;
}

// Boards anywhere on the track, also before its start (cell 0) and at 0 m, where the
// stamp needs the first two values 0.
inline std::string boards(Choices& c, Track& track) {
  std::string l = "[cartelli]\r\n";
  for (int n = c.between(0, 4); n > 0; --n) {
    const std::int64_t ends[] = {0, 1, track.last() - 2};
    const std::int64_t cell = c.one_in(5) ? ends[c.below(3)] : c.between(2, track.last() - 2);
    if (cell >= 2 ? !track.free(cell, cell) : track.holds_line_object(cell)) continue;
    track.take(cell, cell, Taken::kLineObject);
    const bool right = c.one_in(3);
    const auto speed = [&](int k) { return cell == 1 && k < 2 ? 0 : c.between(0, 40) * 5; };
    l += "indicatori_vmax,  " + std::to_string(point_at(c, cell));
    for (int k = 0; k < 3; ++k) l += ",  " + std::to_string(speed(k));
    l += ",  " + std::to_string(c.between(0, 3));
    for (int k = 0; k < 3; ++k) l += right ? ",  " + std::to_string(speed(k)) : ",  ";
    l += ",  " + std::to_string(c.between(0, 3)) + "\r\n";
  }
  return l;
}

inline std::string signboards(Choices& c, Track& track) {
  std::string l = "[indicazioni]\r\n";
  for (int n = c.between(0, 4); n > 0; --n) {
    const std::int64_t cell =
        c.one_in(5) ? std::int64_t{2} * c.below(2) : c.between(2, track.last() - 2);
    if (cell >= 2 ? !track.free(cell, cell) : track.holds_line_object(cell)) continue;
    track.take(cell, cell, Taken::kLineObject);
    row(l, "cartello_indicatore", {point_at(c, cell)}, texts()[c.below(texts().size())], true);
  }
  return l;
}

inline void train_general(Choices& c, std::string& t) {
  t = "[generale]\r\n";
  general_row(c, t, "numero vetture", [&] { return c.between(1, 12); });
  general_row(c, t, "percentuale massa frenata", [&] { return c.between(50, 150); });
  general_row(c, t, "sabbia", [&] { return c.between(0, 200); });
  if (c.one_in(8)) return;
  t += "orologio,    " + std::to_string(c.between(0, 23)) + "    " +
       std::to_string(c.between(0, 59)) + "    " + std::to_string(c.between(0, 59)) + " \r\n";
}

inline std::string adhesion(Choices& c, const Route& r) {
  std::string t = "[aderenze]\r\n";
  std::vector<std::string> rows;
  for (std::int64_t p = 0; p <= (r.last - 2) * 50 && !c.one_in(3); p += c.between(1, 100) * 50) {
    row(rows.emplace_back(), "aderenza", {p, c.one_in(5) ? c.between(0, 600) : c.between(50, 100)});
  }
  write_run(c, t, std::move(rows));
  return t;
}

inline std::string speeds(Choices& c, const Route& r) {
  std::string t = "[vel_limite]\r\n";
  std::vector<std::string> rows;
  for (std::int64_t p = 0; p <= (r.last - 2) * 50 && !c.one_in(6); p += c.between(1, 100) * 50) {
    row(rows.emplace_back(), "velocita",
        {p, c.one_in(5) ? c.between(0, 1275) : c.between(6, 32) * 5});
  }
  write_run(c, t, std::move(rows));
  return t;
}

// A signal row of any aspects at `cell`.
inline void signal_row(Choices& c, std::string& out, std::int64_t cell) {
  const std::int64_t sx = c.one_in(8) ? 0 : c.between(1, 2);
  const std::int64_t dx = c.one_in(10) ? c.between(3, 9) : c.between(0, 2);
  row(out, "segnale",
      {point_at(c, cell), sx, c.between(0, 9), c.between(0, 9), c.between(0, 9),
       c.one_in(6) ? c.between(1, 3) : 0, dx, c.between(0, 9), c.between(0, 9), c.between(0, 9),
       sx == 2 && c.one_in(3) ? c.between(0, 300) : 0});
}

// Slowdown rows, and the row that placed each of their cells.
struct Slowdowns {
  std::vector<std::string> rows;
  std::map<std::int64_t, std::size_t> row_of;  // by cell
};

// The cells a slowdown from cell `a` to cell `e` places, as its warning and advance
// cells follow its start.
inline std::vector<std::int64_t> slowdown_cells(std::int64_t a, std::int64_t e, bool advance) {
  std::vector<std::int64_t> cells = {a, e};
  if (a <= 31) return cells;  // starting within 1,500 m: no warning
  cells.push_back(a - 24);
  for (std::int64_t k = 25; k <= 28 && advance; ++k) cells.push_back(a - k);
  return cells;
}

// Slowdowns with the room the code pass needs around them; some start within the first
// 1,500 m, without a warning, some end where they start and some before it, even in
// their own warning cell.
inline Slowdowns slowdowns(Choices& c, Track& track) {
  Slowdowns out;
  for (int n = c.between(0, 2); n > 0; --n) {
    const std::int64_t a = c.between(10, track.last() - 40);
    std::int64_t cells = c.one_in(8) ? 0 : c.between(1, 30);
    if (c.one_in(6)) cells = c.one_in(3) ? -24 : -c.between(1, 30);
    const std::int64_t e = a + cells;
    // An end among the advance cells leaves them no room.
    const bool advance = c.one_in(2) && (e < a - 28 || e > a - 25);
    const std::int64_t from = std::min(a - 30, e);
    const std::int64_t to = a + std::max<std::int64_t>(cells, 0) + 14;
    if (!track.free(from, to)) continue;
    track.take(from, to);
    for (const std::int64_t cell : slowdown_cells(a, e, advance)) {
      track.take(cell, cell, Taken::kSlowdown);
      out.row_of[cell] = out.rows.size();
    }
    const std::int64_t off_grid = c.one_in(5) ? c.between(-20, 20) : 0;
    row(out.rows.emplace_back(), "rallentamento",
        {(a - 1) * 50, c.between(2, 30) * 5, cells * 50 + off_grid, c.between(0, 1),
         advance ? 1 : 0, c.one_in(3) ? c.between(1, 9) : 0});
  }
  return out;
}

// The slowdown rows no station took ahead of it.
inline std::string slowdown_section(const Slowdowns& slow) {
  std::string t = "[rallentamenti]\r\n";
  for (const std::string& r : slow.rows) t += r;
  return t;
}

// The station position whose marker lands in cell `marker`.
inline std::int64_t station_at_marker(std::int64_t marker, std::int64_t kind, std::int64_t platform,
                                      bool extension) {
  if (kind == 5 || kind == 6) return (marker - 2) * 50;
  if (kind == 7 || kind == 8) return (marker + 1) * 50 - platform;
  return (marker + 1) * 50 - platform / 2 - (extension ? 50 : 0);
}

// Rows the stations must come after: signals, slowdowns and code rows whose cells a
// station's marker takes.
struct EarlyRows {
  std::string signals = "[segnali]\r\n";
  std::string slowdowns = "[rallentamenti]\r\n";
  std::string codes = "[codici]\r\n";
};

// Now and then a row in the cell a station's marker is about to take.
inline void early_row(Choices& c, Track& track, Slowdowns& slow, std::int64_t marker,
                      EarlyRows& early) {
  if (track.holds(marker, Taken::kSlowdown)) {
    std::string& taken = slow.rows[slow.row_of.at(marker)];
    early.slowdowns += taken;
    taken.clear();
  } else if (marker >= 8 && track.free(marker, marker) && c.one_in(6)) {
    signal_row(c, early.signals, marker);
  } else if (track.free(marker, marker) && c.one_in(6)) {
    const std::int64_t values[] = {0, -5, 180, 250, 75};
    row(early.codes, "abbattimento", {marker * 50, values[c.below(5)]});
  }
}

// Stations in route order, as they must be; a station's marker may take a board's or a
// signboard's cell, or that of a signal, a slowdown or a code row written before the
// stations.
inline std::string stations(Choices& c, Track& track, Slowdowns& slow) {
  EarlyRows early;
  std::string t = "[stazioni]\r\n";
  std::int64_t previous_end = -1000000;
  for (int n = c.between(0, 4); n > 0; --n) {
    const std::int64_t kinds[] = {2, 5, 6, 7, 11, 26, 0, 1, 8, 24, 25, 255};
    const std::int64_t kind = kinds[c.below(c.one_in(4) ? 12 : 6)];
    const std::int64_t platform = c.between(2, 8) * 100;
    const bool extension = c.one_in(3);
    const std::int64_t earliest = std::max<std::int64_t>(previous_end + 400 + platform, 400) / 50;
    std::int64_t at = (earliest + c.between(0, 100)) * 50;
    if (kind < 25 && !slow.row_of.empty() && c.one_in(3)) {
      auto target = slow.row_of.begin();
      std::advance(target, c.below(static_cast<std::uint32_t>(slow.row_of.size())));
      const std::int64_t aimed = station_at_marker(target->first, kind, platform, extension);
      if (aimed >= earliest * 50) at = aimed;
    }
    const std::int64_t start = kind >= 5 && kind <= 8 ? at - platform : at - platform / 2;
    std::int64_t end = kind == 5 || kind == 6   ? at + 150
                       : kind == 7 || kind == 8 ? at + platform
                                                : at + platform / 2 + (extension ? 50 : 0);
    const std::int64_t marker = end / 50 - 1;
    if ((at + 800) / 50 > track.last() || end / 50 + 1 > track.last() ||
        start - 350 < previous_end ||
        (kind < 25 && !track.free(marker, marker) && !track.holds_line_object(marker) &&
         !track.holds(marker, Taken::kSlowdown))) {
      break;
    }
    if (kind < 25) {
      early_row(c, track, slow, marker, early);
      track.take(marker, marker);
    }
    previous_end = end;
    row(t, "stazione",
        {at, kind, platform, c.between(0, 1), c.between(0, 1), extension ? 1 : 0, c.between(-5, 5),
         c.between(0, 2), c.between(0, 255), c.between(0, 3), c.between(0, 2), c.between(-1, 1),
         c.between(0, 60), c.between(0, 23), c.between(0, 59), c.between(0, 59)},
        "STAZIONE " + std::to_string(n), true);
  }
  return early.signals + early.slowdowns + early.codes + t;
}

// Signals of any aspects, in any order; their approach marks fall over each other's and
// the stations'.
inline std::string signals(Choices& c, Track& track) {
  std::string t = "[segnali]\r\n";
  std::vector<std::string> rows;
  for (std::int64_t cell = 10; cell < track.last() - 2 && !c.one_in(8); cell += c.between(3, 60)) {
    if (!track.free(cell, cell)) continue;
    track.take(cell, cell);
    signal_row(c, rows.emplace_back(), cell);
  }
  write_rows(c, t, std::move(rows));
  return t;
}

inline std::string codes(Choices& c, Track& track) {
  std::string t = "[codici]\r\n";
  for (int n = c.between(0, 3); n > 0; --n) {
    const std::int64_t cell = c.between(2, track.last() - 3);
    if (!track.free(cell, cell)) continue;
    track.take(cell, cell);
    const std::int64_t values[] = {0, -5, 180, 250, 75};
    row(t, "abbattimento", {cell * 50, values[c.below(5)]});
  }
  return t;
}

}  // namespace random_detail

// One random pair that compiles in most cases; the caller compiles it and skips one that
// does not (a crowded track can leave the signal code pass no cell). The line's object
// sections and the train's sections after its general one come in any order.
inline RandomPair random_pair(Choices& c) {
  using namespace random_detail;
  RandomPair pair;
  pair.geometry = !c.one_in(5);
  Route r;
  r.length = c.one_in(6) ? c.between(0, 200) * 50 + c.between(0, 49) : c.between(20, 400) * 50;
  r.span = r.length + 7000;
  r.last = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(r.span) / 50));
  Track track(r.last);
  line_general(c, r, pair.line);
  std::vector<std::string> objects = {curves(c, r), gradients(c, r), mountains(c, r)};
  objects.push_back(boards(c, track));
  objects.push_back(signboards(c, track));
  if (c.one_in(4)) shuffle(c, objects);
  for (const std::string& section : objects) pair.line += section;
  pair.line += "[fine]\r\n";

  train_general(c, pair.train);
  std::vector<std::string> sections = {adhesion(c, r), speeds(c, r)};
  Slowdowns slow = slowdowns(c, track);
  sections.push_back(stations(c, track, slow));
  sections.push_back(slowdown_section(slow));
  sections.push_back(signals(c, track));
  sections.push_back(codes(c, track));
  if (c.one_in(4)) shuffle(c, sections);
  for (const std::string& section : sections) pair.train += section;
  pair.train += "[fine]\r\n";
  return pair;
}

}  // namespace tracciato::test_support
