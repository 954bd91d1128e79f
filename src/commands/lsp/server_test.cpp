/*
 * Drives the server through handle with JSON-RPC messages built in the test, and keeps each body
 * it sends back, parsed, in the order sent. A formatting test gives the server a layout that
 * alters a speed and expects the edit refused with a warning. The editing tests open a line
 * description beside its train, then check when hovers are answered relative to checks, and how
 * diagnostics past the per-file bound are summed up.
 */
#include "commands/lsp/server.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/lsp/diagnostics.h"
#include "commands/lsp/file_uri.h"

namespace tracciato::lsp {
namespace {

using nlohmann::json;

// A layout with a fault: it lays the rows out, then changes a speed.
std::string lay_out_changing_a_speed(std::string_view text, DescriptionKind kind, LineRange range) {
  // Relies on the laid-out text holding "    30"; if it did not, find would give npos and replace
  // would throw std::out_of_range.
  std::string out = lay_out_rows(text, kind, range);
  out.replace(out.find("    30"), 6, "    35");
  return out;
}

// The send callback captures this, so a Session must stay where it was built: a copy's server
// would still push into the original's sent.
struct Session {
  std::vector<json> sent;
  Server server{[this](const std::string& body) { sent.push_back(json::parse(body)); },
                lay_out_changing_a_speed};

  void send(const json& message) { server.handle(message.dump()); }
};

TEST(ServerFormatting, ARefusedLayoutSendsNoEditAndShowsTheAuthorWhy) {
  Session s;
  const std::string uri = uri_of_path("/scenari/A_1-.txt");
  s.send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}});
  s.send({{"jsonrpc", "2.0"},
          {"method", "textDocument/didOpen"},
          {"params",
           {{"textDocument",
             {{"uri", uri},
              {"languageId", "tracciato"},
              {"version", 1},
              {"text", "[generale]\r\nvelocita,0,30\r\n[fine]\r\n"}}}}}});
  // Drops the answers to initialize and whatever the open sent, so the loop below sees only what
  // formatting brought.
  s.sent.clear();
  s.send({{"jsonrpc", "2.0"},
          {"id", 2},
          {"method", "textDocument/formatting"},
          {"params", {{"textDocument", {{"uri", uri}}}, {"options", json::object()}}}});
  json shown;
  json answer;
  for (const json& m : s.sent) {
    if (m.value("method", "") == "window/showMessage") shown = m["params"];
    if (m.contains("id") && m["id"] == 2) answer = m;
  }
  EXPECT_EQ(answer["result"], json::array()) << answer;
  ASSERT_TRUE(shown.is_object());
  // Type 2 is the protocol's Warning.
  EXPECT_EQ(shown["type"], 2);
  EXPECT_NE(shown["message"].get<std::string>().find("the formatted text compiles to another"),
            std::string::npos)
      << shown;
}

// A server with a line description and its train open.
class ServerEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the train is opened here; each test opens the line description itself.
    s.send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}});
    open(train_uri, "[generale]\r\nnumero vetture,  4\r\nvelocita,  0,  30\r\n[fine]\r\n");
  }

  void open(const std::string& uri, const std::string& text) {
    s.send({{"jsonrpc", "2.0"},
            {"method", "textDocument/didOpen"},
            {"params",
             {{"textDocument",
               {{"uri", uri}, {"languageId", "tracciato"}, {"version", 1}, {"text", text}}}}}});
  }

  // Blank lines typed before the line's second line, as its version 2.
  void insert_blank_lines(int count) {
    std::string blank;
    for (int i = 0; i < count; ++i) blank += "\r\n";
    const json at = {{"line", 1}, {"character", 0}};
    s.send({{"jsonrpc", "2.0"},
            {"method", "textDocument/didChange"},
            {"params",
             {{"textDocument", {{"uri", line_uri}, {"version", 2}}},
              {"contentChanges", {{{"range", {{"start", at}, {"end", at}}}, {"text", blank}}}}}}});
  }

  void hover(int id, int line) {
    s.send({{"jsonrpc", "2.0"},
            {"id", id},
            {"method", "textDocument/hover"},
            {"params",
             {{"textDocument", {{"uri", line_uri}}},
              {"position", {{"line", line}, {"character", 3}}}}}});
  }

  // Where in what was sent the answer to `id` is, and the diagnostics published for the
  // line description.
  std::size_t answer_at(int id) const {
    for (std::size_t i = 0; i < s.sent.size(); ++i)
      if (s.sent[i].contains("id") && s.sent[i]["id"] == id) return i;
    // When no answer carries the id, the result is one past the end, which callers compare against
    // the size.
    return s.sent.size();
  }
  std::vector<std::size_t> line_published_at() const {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < s.sent.size(); ++i) {
      if (s.sent[i].value("method", "") == "textDocument/publishDiagnostics" &&
          s.sent[i]["params"]["uri"] == line_uri)
        at.push_back(i);
    }
    return at;
  }

  Session s;
  const std::string line_uri = uri_of_path("/scenari/Molti_linea.txt");
  const std::string train_uri = uri_of_path("/scenari/Molti_1-.txt");
  static constexpr const char* kLine =
      "[generale]\r\nlunghezza percorso,    100000\r\n"
      "ripetizione segnali 4 codici,    0    ,0\r\n[curve]\r\n[pendenze]\r\n[fine]\r\n";
};

TEST_F(ServerEditing, AHoverBehindAnEditIsAnsweredOnTheEditedTextBeforeItsCheck) {
  open(line_uri, kLine);
  s.server.publish_diagnostics();
  // The first check's publication is cleared, so the later counts see only what follows the edit.
  s.sent.clear();
  insert_blank_lines(3);
  hover(2, 4);
  const std::size_t answered = answer_at(2);
  ASSERT_LT(answered, s.sent.size());
  const json& result = s.sent[answered]["result"];
  ASSERT_TRUE(result.is_object()) << result;
  EXPECT_EQ(result["range"]["start"]["line"], 4);
  EXPECT_NE(result["contents"]["value"].get<std::string>().find("length"), std::string::npos)
      << result;
  // The edit's batch has not been checked yet, so nothing is published for the line until
  // publish_diagnostics.
  EXPECT_TRUE(line_published_at().empty());
  s.server.publish_diagnostics();
  ASSERT_EQ(line_published_at().size(), 1U);
  // Version 2 is the edit's version: the check ran on the latest text.
  EXPECT_EQ(s.sent[line_published_at().front()]["params"]["version"], 2);
}

TEST_F(ServerEditing, AHoverOnADocumentNeverCheckedWaitsForItsFirstCheck) {
  open(line_uri, kLine);
  // No publish_diagnostics call: the hover itself must bring on the first check, whose publication
  // comes before the answer.
  hover(2, 1);
  const std::vector<std::size_t> published = line_published_at();
  ASSERT_EQ(published.size(), 1U);
  EXPECT_LT(published.front(), answer_at(2));
}

TEST_F(ServerEditing, PastTheBoundTheLastDiagnosticCountsTheRestWhereTheListStops) {
  std::string text = kLine;
  std::string rows;
  for (std::size_t i = 0; i < kMostDiagnosticsPerFile + 234; ++i) {
    std::string word = "q";
    // Each row gets a distinct name: "q" followed by i's base-26 digits, lowest first, at least
    // one; i = 27 gives "q", then 'b' (27 % 26 = 1), then 'b' (1), so "qbb".
    for (std::size_t n = i; word.size() == 1 || n > 0; n /= 26)
      word += static_cast<char>('a' + n % 26);
    rows += word + ",  450,  2\r\n";
  }
  text.insert(text.find("[fine]"), rows);
  open(line_uri, text);
  s.server.publish_diagnostics();
  ASSERT_EQ(line_published_at().size(), 1U);
  const json& published = s.sent[line_published_at().front()]["params"]["diagnostics"];
  // The bound's diagnostics plus one closing summary.
  ASSERT_EQ(published.size(), kMostDiagnosticsPerFile + 1);
  const json& last = published.back();
  EXPECT_EQ(last["message"],
            "and 234 more findings (0 errors, 234 warnings) after the first 1000 are not shown "
            "here (tracciato check --format json lists every one)");
  EXPECT_EQ(last["severity"], 2);
  // The summary reuses the range of the last diagnostic shown, so it appears where the list stops.
  EXPECT_EQ(last["range"], published[kMostDiagnosticsPerFile - 1]["range"]);
}

}  // namespace
}  // namespace tracciato::lsp
