#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "commands/lsp/server.h"
#include "commands/lsp/text_document.h"
#include "compiled_scenario.h"

namespace tracciato::bench {
namespace {

using nlohmann::json;

json did_open(const std::string& uri, const std::string& text) {
  return {{"jsonrpc", "2.0"},
          {"method", "textDocument/didOpen"},
          {"params",
           {{"textDocument",
             {{"uri", uri}, {"languageId", "tracciato"}, {"version", 1}, {"text", text}}}}}};
}

// The 95th percentile of a benchmark's repetitions, each of which times one action.
double p95(const std::vector<double>& times) {
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(sorted.size())));
  return sorted.at(std::max<std::size_t>(rank, 1) - 1);
}

// Each repetition times one action, so that the statistics are those of single actions;
// their session is built once and shared.
void per_action(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(60)
      ->ComputeStatistics("p95", p95)
      ->ReportAggregatesOnly(true);
}

json request(int id, const std::string& method, const std::string& uri, int line,
             int character = 0) {
  return {{"jsonrpc", "2.0"},
          {"id", id},
          {"method", method},
          {"params",
           {{"textDocument", {{"uri", uri}}},
            {"position", {{"line", line}, {"character", character}}}}}};
}

// The line of the last speed board row of a line description, from 0.
int last_speed_board_line(const std::string& text) {
  const std::size_t at = text.rfind("\r\nindicatori_vmax,") + 2;
  return static_cast<int>(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

// A line description and its train open in a server, their diagnostics published.
class Session {
 public:
  Session(const std::string& line, const std::string& train)
      : last_speed_board(last_speed_board_line(line)),
        server_([this](const std::string& body) { sent_ += body.size(); }) {
    const GeneratedScenario& g = maximal_scenario();
    server_.handle(json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}}.dump());
    server_.handle(did_open(line_uri, line).dump());
    server_.handle(did_open(kFolder + g.train_file_name(), train).dump());
    server_.publish_diagnostics();
  }

  // A space typed at the start of the fourth line, or taken away again: the line's rows
  // keep their places, and so their findings.
  void keystroke() {
    const bool insert = version_ % 2 == 1;
    const json range = {{"start", {{"line", 3}, {"character", 0}}},
                        {"end", {{"line", 3}, {"character", insert ? 0 : 1}}}};
    server_.handle(json{{"jsonrpc", "2.0"},
                        {"method", "textDocument/didChange"},
                        {"params",
                         {{"textDocument", {{"uri", line_uri}, {"version", ++version_}}},
                          {"contentChanges", {{{"range", range}, {"text", insert ? " " : ""}}}}}}}
                       .dump());
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  lsp::Server& server() { return server_; }
  std::size_t sent() const { return sent_; }

  inline static const std::string kFolder = "file:///scenari/";
  const std::string line_uri = kFolder + maximal_scenario().line_file_name();
  // The line of the last speed board row, from 0.
  const int last_speed_board;

 private:
  std::size_t sent_ = 0;
  int version_ = 1;
  lsp::Server server_;
};

// The 1,000 km line description and its train.
Session& maximal_session() {
  static Session session(maximal_scenario().line, maximal_scenario().train);
  return session;
}

// The same line with 10,000 more rows, each a different mistyped keyword and so a finding
// of its own, before its [montagne] section.
std::string line_of_many_findings() {
  std::string line = maximal_scenario().line;
  std::string rows;
  for (int i = 0; i < 10000; ++i) {
    std::string word = "q";
    for (int n = i; word.size() == 1 || n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
    rows += word + ",  450,  2\r\n";
  }
  line.insert(line.find("[montagne]"), rows);
  return line;
}

Session& many_findings_session() {
  static Session session(line_of_many_findings(), maximal_scenario().train);
  return session;
}

void edit_to_diagnostics(benchmark::State& state, Session& session) {
  const std::size_t sent = session.sent();
  for (auto _ : state) {
    session.keystroke();
    session.server().publish_diagnostics();
  }
  state.counters["sent_bytes"] = static_cast<double>(session.sent() - sent);
}

// One keystroke in the 1,000 km line description, with its train open, until the
// diagnostics of the pair are published.
void BM_LspEditToDiagnostics(benchmark::State& state) {
  edit_to_diagnostics(state, maximal_session());
}
BENCHMARK(BM_LspEditToDiagnostics)->Apply(per_action);

// The same where the line holds 10,976 findings.
void BM_LspEditToDiagnosticsManyFindings(benchmark::State& state) {
  edit_to_diagnostics(state, many_findings_session());
}
BENCHMARK(BM_LspEditToDiagnosticsManyFindings)->Apply(per_action);

// A request on the last speed board row of the checked 1,000 km line, in its third field.
void ask_on_speed_board(benchmark::State& state, const std::string& method) {
  Session& session = maximal_session();
  session.server().publish_diagnostics();
  const std::string asked =
      request(2, method, session.line_uri, session.last_speed_board, 24).dump();
  for (auto _ : state) session.server().handle(asked);
}

void BM_LspSignatureHelp(benchmark::State& state) {
  ask_on_speed_board(state, "textDocument/signatureHelp");
}
BENCHMARK(BM_LspSignatureHelp)->Apply(per_action);

void BM_LspHover(benchmark::State& state) {
  ask_on_speed_board(state, "textDocument/hover");
}
BENCHMARK(BM_LspHover)->Apply(per_action);

// A keystroke in the line of 10,976 findings and a hover right behind it, until the hover
// is answered; the check of the keystroke follows, untimed.
void BM_LspHoverBehindKeystroke(benchmark::State& state) {
  Session& session = many_findings_session();
  const std::string hover =
      request(2, "textDocument/hover", session.line_uri, session.last_speed_board, 24).dump();
  for (auto _ : state) {
    session.keystroke();
    session.server().handle(hover);
    state.PauseTiming();
    session.server().publish_diagnostics();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LspHoverBehindKeystroke)->Apply(per_action);

// A hover on a row near the end and the outline of an open maximal line description, as `text`
// makes it; the description is checked once before timing. Items are request pairs.
void hover_and_symbols(benchmark::State& state, const std::string& text) {
  const std::string uri = "file:///scenari/" + maximal_scenario().line_file_name();
  lsp::Server server([](const std::string&) {});
  server.handle(json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}}.dump());
  server.handle(did_open(uri, text).dump());
  server.publish_diagnostics();
  const int last_row = std::max(0, static_cast<int>(lsp::line_starts(text).size()) - 3);
  const std::string hover = request(2, "textDocument/hover", uri, last_row).dump();
  const std::string symbols = request(3, "textDocument/documentSymbol", uri, 0).dump();
  for (auto _ : state) {
    server.handle(hover);
    server.handle(symbols);
  }
  state.SetItemsProcessed(state.iterations());
}

// Saved with a CR alone at each line end.
void BM_LspHoverAndSymbolsLoneCarriageReturns(benchmark::State& state) {
  std::string text = maximal_scenario().line;
  std::erase(text, '\n');
  hover_and_symbols(state, text);
}
BENCHMARK(BM_LspHoverAndSymbolsLoneCarriageReturns)->Unit(benchmark::kMillisecond);

// Every row on one line of about 4 MB: one row of many fields to the editor.
void BM_LspHoverAndSymbolsOneLine(benchmark::State& state) {
  std::string text = maximal_scenario().line;
  std::erase(text, '\n');
  std::replace(text.begin(), text.end(), '\r', ',');
  while (text.size() < (4U << 20U)) text += text.substr(0, (4U << 20U) - text.size());
  hover_and_symbols(state, text);
}
BENCHMARK(BM_LspHoverAndSymbolsOneLine)->Unit(benchmark::kMillisecond);

// A line description of 240,000 rows, each a different mistyped keyword and so a finding of
// its own, open in the server with its diagnostics published: a hover near its end. Items
// are hovers.
std::string many_findings_line() {
  std::string text =
      "[generale]\r\nlunghezza percorso,    100000\r\n"
      "ripetizione segnali 4 codici,    0    ,0\r\n[curve]\r\n[pendenze]\r\n";
  for (int i = 0; i < 240000; ++i) {
    std::string word = "q";
    for (int n = i; word.size() == 1 || n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
    text += word + ",  450,  2\r\n";
  }
  return text + "[fine]\r\n";
}

void BM_LspHoverWithManyFindings(benchmark::State& state) {
  const std::string text = many_findings_line();
  const std::string folder = "file:///scenari/";
  std::size_t published = 0;
  lsp::Server server(
      [&](const std::string& body) { published = std::max(published, body.size()); });
  server.handle(json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}}.dump());
  server.handle(did_open(folder + "Molti_linea.txt", text).dump());
  server.handle(did_open(folder + "Molti_1-.txt",
                         "[generale]\r\nnumero vetture,  4\r\nvelocita,  0,  30\r\n[fine]\r\n")
                    .dump());
  server.publish_diagnostics();
  const std::string hover =
      request(2, "textDocument/hover", folder + "Molti_linea.txt", 239990).dump();
  for (auto _ : state) server.handle(hover);
  state.counters["largest_message_bytes"] = static_cast<double>(published);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LspHoverWithManyFindings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tracciato::bench
