#include "compile/decompile/train_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "compile/decompile/line_rows.h"
#include "compile/decompile/run_rows.h"
#include "compile/decompile/slowdown_rows.h"
#include "model/positions.h"

namespace tracciato {

namespace {

using header_index::kSignalling;
using header_index::kTrainValues;

void general_section(const ScenarioHeader& h, DescriptionText& out) {
  out.line("[generale]");
  out.row("numero vetture", {{h.at(kTrainValues).record_position, 5}});
  out.row("percentuale massa frenata", {{h.at(kTrainValues).record_start, 7}});
  const HeaderRecord& s = h.at(kSignalling);
  out.row("sabbia", {{s.record_word_1, 7}});
  out.row("orologio", {{s.record_word_3, 6}, {s.record_word_4, 3}, {s.record_word_5, 3}});
}

template <typename Field, typename Value>
void run_section(const CompiledInput& in, std::string_view keyword, Field field, Value value,
                 DescriptionText& out) {
  std::vector<std::uint8_t> stored;
  stored.reserve(in.cells.size());
  for (const TrackCell& c : in.cells) stored.push_back(c.*field);
  for (const RunRow& r : run_rows(stored)) {
    out.row(keyword, {{r.cell * kCellLength, 8}, {value(r.stored), 6}});
  }
}

// The station rows: records 1 up to the first cleared one below the signboards' texts.
void station_rows(const CompiledInput& in, Unexplained& why, std::vector<DescriptionText>& out) {
  const int stations = in.last_station_record();
  for (int n = 1; n <= stations; ++n) {
    const HeaderRecord& r = in.header.at(n);
    const std::int64_t at = r.record_position;
    const std::uint8_t kind = r.record_kind;
    std::int64_t length = 0;
    std::int64_t extension = 0;
    if (kind >= 5 && kind <= 8) {
      length = at - r.record_start;
    } else {
      const std::int64_t half = at - r.record_start;
      length = 2 * half;
      const bool extended = r.record_end - (at + half) == kCellLength;
      extension = r.record_byte_3 != 0 ? r.record_byte_3 : (extended ? 1 : 0);
    }
    if (!writable_text(r.record_text)) {
      why.record(n, "a station name cannot hold a comma or a line end, nor begin with a blank");
    }
    const std::int64_t t = r.record_time;
    out.emplace_back().text_row("stazione",
                                {{at, 8},
                                 {kind, 3},
                                 {length, 5},
                                 {r.record_flag, 3},
                                 {r.record_byte_4, 2},
                                 {extension, 2},
                                 {r.record_word_1, 3},
                                 {r.record_word_2, 1},
                                 {r.record_byte_1, 1},
                                 {r.record_word_3, 3},
                                 {r.record_word_4, 1},
                                 {r.record_word_5, 1},
                                 {r.record_byte_2, 5},
                                 {t / 3600, 4},
                                 {t % 3600 / 60, 2},
                                 {t % 60, 2}},
                                r.record_text);
  }
}

// Slowdowns in route order of their starts, all before the stations, whose markers may
// have taken their cells.
void slowdown_section(const CompiledInput& in, DescriptionText& out) {
  out.line("[rallentamenti]");
  for (const SlowdownRow& r : plan_slowdowns(in).rows) {
    out.row("rallentamento", {{point_position(r.start), 8},
                              {r.speed, 6},
                              {(r.end - r.start) * kCellLength, 5},
                              {r.f_tt, 2},
                              {r.advance ? 1 : 0, 3},
                              {r.d_v, 3}});
  }
}

// What leaves approach marks: station rows, and signal rows with their sides q.
struct MarkWriter {
  bool station = false;
  int record = 0;         // a station's
  std::int64_t cell = 0;  // a signal's, and its sides
  std::int64_t q = 0;
  int under = 0;  // the station whose marker took the signal's cell
};

// The marks a writer leaves: (cell, mark) in the order it writes them.
std::vector<std::pair<std::int64_t, std::uint8_t>> marks_of(const MarkWriter& w,
                                                            const ScenarioHeader& header) {
  std::vector<std::pair<std::int64_t, std::uint8_t>> marks;
  if (w.station) {
    const HeaderRecord* station = &header.at(w.record);
    // 81 to 84 in the four cells before the station's marker.
    const std::uint8_t kind = station->record_kind;
    if (kind >= 25 || kind == 5 || kind == 6) return marks;
    for (int k = 1; k <= 4; ++k) {
      const double cell = static_cast<double>(station->record_end) / kCellLength - k - 1;
      if (cell > 1) {
        marks.emplace_back(static_cast<std::int64_t>(std::nearbyint(cell)),
                           static_cast<std::uint8_t>(80 + k));
      }
    }
    return marks;
  }
  for (std::int64_t k = 1; k <= 4; ++k) {
    marks.emplace_back(w.cell - 2 * k, static_cast<std::uint8_t>((w.q * 10 + k) & 0xFF));
  }
  return marks;
}

// The marks every writer would leave with the sides it has so far, by cell.
using NaturalMarks = std::vector<std::vector<std::pair<std::size_t, std::uint8_t>>>;

std::int64_t natural_sides(std::int16_t packed) {
  return (packed % 10 + 10) % 10;
}

// A first guess at the sides of the signal in cell s: those whose marks do not wrap and
// stand most often before it, the smallest among equals. Its packed value alone misleads
// when rapp hides a ten of the sides (sx 2 and dx 4 pack as rapp 1 and sides 0).
std::int64_t first_sides(const CompiledInput& in, std::int64_t s, std::int16_t packed) {
  const auto standing = [&](std::int64_t q) {
    int count = 0;
    for (std::int64_t k = 1; k <= 4; ++k) {
      const std::int64_t c = s - 2 * k;
      if (c < 0 || c >= static_cast<std::int64_t>(in.cells.size())) continue;
      count += in.cells[static_cast<std::size_t>(c)].cell_approach_mark == q * 10 + k ? 1 : 0;
    }
    return count;
  };
  std::int64_t best = natural_sides(packed);
  for (std::int64_t q = best + 10; q * 10 + 4 <= 0xFF; q += 10) {
    if (standing(q) > standing(best)) best = q;
  }
  return best;
}

// The sides sx x 3 + dx of a signal: its packed value rapp x 10 + sx x 3 + dx holds them,
// and its approach marks (sx x 3 + dx) x 10 + k, those no later row wrote over. The sides
// whose marks stand where no other writer's would win; among equals, those of 0 to 9.
std::int64_t signal_sides(const CompiledInput& in, std::size_t self, std::int64_t s,
                          std::int16_t packed, const NaturalMarks& natural) {
  const auto shown = [&](std::int64_t q) {
    int count = 0;
    for (std::int64_t k = 1; k <= 4; ++k) {
      const std::int64_t c = s - 2 * k;
      if (c < 0 || c >= static_cast<std::int64_t>(in.cells.size())) continue;
      const std::uint8_t held = in.cells[static_cast<std::size_t>(c)].cell_approach_mark;
      if (held != static_cast<std::uint8_t>((q * 10 + k) & 0xFF)) continue;
      const auto& others = natural[static_cast<std::size_t>(c)];
      const bool another = std::ranges::any_of(
          others, [&](const auto& wm) { return wm.first != self && wm.second == held; });
      count += another ? 0 : 1;
    }
    return count;
  };
  std::int64_t best = natural_sides(packed);
  int best_count = shown(best);
  for (std::int64_t q = 0; q < 640; ++q) {
    if ((packed - q) % 10 != 0 || q == natural_sides(packed)) continue;
    const int count = shown(q);
    if (count > best_count) {
      best = q;
      best_count = count;
    }
  }
  return best;
}

std::int64_t signal_time(std::uint8_t timer) {
  // A time of 1 to 100 is stored as 101; any other keeps its low 8 bits.
  return timer >= 1 && timer <= 100 ? timer + 256 : timer;
}

void signal_row(const TrackCell& c, std::int64_t s, std::int64_t q, DescriptionText& out) {
  std::int64_t sx = 2;
  if (c.cell_timer == 0) sx = q < 0 ? 0 : std::min<std::int64_t>(q / 3, 2);
  const std::int64_t dx = q - 3 * sx;
  const std::int64_t rapp = (c.cell_value_4 - q) / 10;
  const std::int64_t tempo = sx == 2 ? signal_time(c.cell_timer) : 0;
  out.row("segnale", {{point_position(s), 8},
                      {sx, 4},
                      {c.cell_value / 10, 2},
                      {c.cell_value_2 / 10, 2},
                      {c.cell_value_3 / 10, 3},
                      {rapp, 2},
                      {dx, 5},
                      {c.cell_value % 10, 3},
                      {c.cell_value_2 % 10, 1},
                      {c.cell_value_3 % 10, 1},
                      {tempo, 4}});
}

// The order the station and signal rows are written in: where the marks of several fall
// in one cell, the one whose mark the cell holds comes after the others; stations keep
// their own order. Otherwise the stations come first and the signals in route order,
// those that must come before a station ahead of all.
class MarkOrder {
 public:
  explicit MarkOrder(std::vector<MarkWriter> writers, const CompiledInput& in)
      : writers_(std::move(writers)), after_(writers_.size()), before_(writers_.size()) {
    std::map<std::int64_t, std::vector<std::pair<std::size_t, std::uint8_t>>> by_cell;
    std::size_t previous_station = writers_.size();
    for (std::size_t w = 0; w < writers_.size(); ++w) {
      for (const auto& [cell, mark] : marks_of(writers_[w], in.header)) {
        by_cell[cell].emplace_back(w, mark);
      }
      if (writers_[w].under > 0 && writers_[w].under <= static_cast<int>(writers_.size()) &&
          writers_[static_cast<std::size_t>(writers_[w].under - 1)].station) {
        edge(w, static_cast<std::size_t>(writers_[w].under - 1));
      }
      if (!writers_[w].station) continue;
      if (previous_station < writers_.size()) edge(previous_station, w);
      previous_station = w;
    }
    for (const auto& [cell, marks] : by_cell) {
      if (cell < 0 || cell >= static_cast<std::int64_t>(in.cells.size())) continue;
      const std::uint8_t held = in.cells[static_cast<std::size_t>(cell)].cell_approach_mark;
      // A station showing the held mark writes last, as stations keep their own order;
      // else the last writer showing it in the usual order.
      std::size_t last = writers_.size();
      for (const auto& [w, mark] : marks) {
        const bool station = last < writers_.size() && writers_[last].station;
        if (mark == held && !station) last = w;
      }
      if (last == writers_.size()) continue;
      for (const auto& [w, mark] : marks) {
        if (mark != held) edge(w, last);
      }
    }
  }

  // Writers' indices in the order to write them.
  std::vector<std::size_t> order() const {
    std::vector<std::size_t> waiting(writers_.size());
    for (std::size_t w = 0; w < writers_.size(); ++w) waiting[w] = before_[w].size();
    const auto rank = [this](std::size_t w) {
      const bool early =
          !writers_[w].station &&
          std::ranges::any_of(after_[w], [this](std::size_t a) { return writers_[a].station; });
      return std::pair<int, std::size_t>(writers_[w].station ? 1 : early ? 0 : 2, w);
    };
    std::set<std::pair<int, std::size_t>> ready;
    for (std::size_t w = 0; w < writers_.size(); ++w) {
      if (waiting[w] == 0) ready.insert(rank(w));
    }
    std::vector<std::size_t> written;
    std::vector<bool> done(writers_.size());
    while (written.size() < writers_.size()) {
      std::size_t w = 0;
      if (!ready.empty()) {
        w = ready.begin()->second;
        ready.erase(ready.begin());
      } else {
        // Marks no order gives: the rest in the usual order, for the proof to tell.
        while (done[w]) ++w;
      }
      done[w] = true;
      written.push_back(w);
      for (const std::size_t a : after_[w]) {
        if (!done[a] && --waiting[a] == 0) ready.insert(rank(a));
      }
    }
    return written;
  }

 private:
  void edge(std::size_t from, std::size_t to) {
    if (from == to || std::ranges::find(after_[from], to) != after_[from].end()) return;
    after_[from].push_back(to);
    before_[to].push_back(from);
  }

  std::vector<MarkWriter> writers_;
  std::vector<std::vector<std::size_t>> after_;
  std::vector<std::vector<std::size_t>> before_;
};

// Cell types no row places.
void unplaced_objects(const CompiledInput& in, Unexplained& why) {
  constexpr std::array<bool, 15> kPlaced = {true,  true,  true, true, true, true, true, false,
                                            false, false, true, true, true, true, true};
  for (std::size_t i = 0; i < in.cells.size(); ++i) {
    const std::uint8_t t = in.cells[i].cell_type;
    if (t < kPlaced.size() && kPlaced[t]) continue;
    why.cell(static_cast<std::int64_t>(i),
             "no row of either description places cell type " + std::to_string(t));
  }
}

// Stations and signals in the order their approach marks need, each group under its
// section's header.
void station_and_signal_sections(const CompiledInput& in, Unexplained& why, DescriptionText& out) {
  std::vector<MarkWriter> writers;
  std::vector<DescriptionText> rows;
  station_rows(in, why, rows);
  for (int n = 1; n <= static_cast<int>(rows.size()); ++n) writers.push_back({true, n, 0, 0, 0});
  for (std::size_t i = 0; i < in.cells.size(); ++i) {
    const TrackCell& c = in.cells[i];
    const auto s = static_cast<std::int64_t>(i);
    // A signal whose cell a station's marker took goes before that station.
    const int under = in.signal_under_marker(s) ? c.cell_value : 0;
    if (c.cell_type != cell_type::kSignal && under == 0) continue;
    writers.push_back({false, 0, s, first_sides(in, s, c.cell_value_4), under});
  }
  // The sides once from the others' first guesses, then again from the others' found.
  const std::size_t first_signal = rows.size();
  for (int pass = 0; pass < 2; ++pass) {
    NaturalMarks natural(in.cells.size());
    for (std::size_t w = 0; w < writers.size(); ++w) {
      for (const auto& [cell, mark] : marks_of(writers[w], in.header)) {
        if (cell >= 0 && cell < static_cast<std::int64_t>(natural.size())) {
          natural[static_cast<std::size_t>(cell)].emplace_back(w, mark);
        }
      }
    }
    std::vector<std::int64_t> sides(writers.size());
    for (std::size_t w = first_signal; w < writers.size(); ++w) {
      const std::int16_t packed = in.cells[static_cast<std::size_t>(writers[w].cell)].cell_value_4;
      sides[w] = signal_sides(in, w, writers[w].cell, packed, natural);
    }
    for (std::size_t w = first_signal; w < writers.size(); ++w) writers[w].q = sides[w];
  }
  for (std::size_t w = first_signal; w < writers.size(); ++w) {
    TrackCell c = in.cells[static_cast<std::size_t>(writers[w].cell)];
    // The marker took the value of the first digits: any give the same bytes.
    if (writers[w].under != 0) c.cell_value = 0;
    signal_row(c, writers[w].cell, writers[w].q, rows.emplace_back());
  }
  const std::vector<std::size_t> order = MarkOrder(writers, in).order();
  std::size_t after_stations = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (writers[order[k]].station) after_stations = k + 1;
  }
  bool stations = false;
  std::string_view section;
  for (std::size_t k = 0; k < after_stations; ++k) {
    const bool station = writers[order[k]].station;
    const std::string_view header = station ? "[stazioni]" : "[segnali]";
    if (header != section) out.line(header);
    section = header;
    stations = stations || station;
    out.append(rows[order[k]]);
  }
  if (!stations) out.line("[stazioni]");
  out.line("[segnali]");
  for (std::size_t k = after_stations; k < order.size(); ++k) out.append(rows[order[k]]);
}

}  // namespace

TrainRows::TrainRows(const CompiledInput& in, Unexplained& why) {
  general_section(in.header, rows_);
  rows_.line("[aderenze]");
  run_section(
      in, "aderenza", &TrackCell::cell_adhesion, [](std::uint8_t v) { return std::int64_t{v}; },
      rows_);
  rows_.line("[vel_limite]");
  run_section(
      in, "velocita", &TrackCell::cell_speed, [](std::uint8_t v) { return std::int64_t{v} * 5; },
      rows_);
  slowdown_section(in, rows_);
  station_and_signal_sections(in, why, rows_);
  unplaced_objects(in, why);
}

std::string TrainRows::bytes() const {
  DescriptionText codes;
  codes.line("[codici]");
  for (const auto& [cell, value] : code_rows_) {
    codes.row("abbattimento", {{cell * kCellLength, 8}, {value, 6}});
  }
  codes.line("[fine]");
  return rows_.bytes() + codes.bytes();
}

}  // namespace tracciato
