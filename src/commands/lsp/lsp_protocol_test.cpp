/*
 * Drives the tracciato lsp command end to end. Each test frames JSON-RPC messages with
 * Content-Length headers, feeds them as input to a run of the program in a temporary directory,
 * and splits what it writes back into messages. The Protocol fixture exports the embedded scenario
 * there, finds the line and train descriptions by the endings of their names, and keeps the line's
 * text with its first "pendenza" mistyped. Most tests open that text and then inspect either the
 * diagnostics published last for a file or the answer carrying a given id. Parameterized suites
 * cover refusals, completion, signature help, inlay hints, far positions, links, workspace
 * symbols, formatting and hint actions, and one test drives lsp::Server in process instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "base/utf8_path.h"
#include "commands/lsp/file_uri.h"
#include "commands/lsp/server.h"
#include "testing/files.h"

namespace tracciato {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Content-Length counts the body's bytes, not its characters, since bytes are what the server must
// read; "{}" becomes "Content-Length: 2", the blank line, then the body.
std::string frame(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Carries an id, so the server answers it, and answer() finds that reply by the same id. params
// default to an empty object.
std::string request(int id, const std::string& method, json params = json::object()) {
  return frame(json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump());
}

// Has no id and draws no reply; "initialized", "exit" and the document notifications go this way.
std::string notification(const std::string& method, json params = json::object()) {
  return frame(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump());
}

// Each frame is taken to hold a single header. stoul skips the space after the colon, reads the
// length's digits and stops at the CR. The loop ends once no blank line is left, so a trailing
// piece without its header end is dropped.
std::vector<json> messages_in(std::string out) {
  std::vector<json> messages;
  while (!out.empty()) {
    const std::size_t end = out.find("\r\n\r\n");
    if (end == std::string::npos) break;
    const std::size_t length = std::stoul(out.substr(out.find(':') + 1, end));
    messages.push_back(json::parse(out.substr(end + 4, length)));
    // Drops the header, the blank line and then the body, which is length bytes counted from just
    // past the blank line.
    out.erase(0, end + 4 + length);
  }
  return messages;
}

// The embedded scenario's descriptions, exported, then edited: a mistyped keyword in the
// line and a station that names no kind in the train.
class Protocol : public ::testing::Test {
 protected:
  // The export must succeed before anything else. Its two descriptions are then picked by name:
  // the one ending "_linea.txt" is the line and the one ending "-.txt" is the train.
  void SetUp() override {
    ASSERT_EQ(test_support::run_tracciato({"export", "--out", dir.path()}, dir.path()).status, 0);
    for (const auto& f : fs::directory_iterator(dir.path())) {
      const std::string name = shown_path(f.path().filename());
      if (name.ends_with("_linea.txt")) line = f.path();
      if (name.ends_with("-.txt")) train = f.path();
    }
    // The file is read as Windows-1252 and converted, since the editor sends UTF-8. mistyped_line
    // is taken before the edit, because afterwards find("pendenza") would land on a later
    // occurrence, if any. The first "pendenza" becomes "pendnza", seven characters, which is where
    // the published range ends.
    line_text = cp1252_to_utf8(test_support::read_file(line));
    mistyped_line = line_number_of(line_text, "pendenza");
    line_text.replace(line_text.find("pendenza"), 8, "pendnza");
  }

  // Gives the 0-based line of the first occurrence of what, counted as the newlines before it;
  // what must occur in text.
  static int line_number_of(const std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    return static_cast<int>(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
  }

  // Opens the text at version 1 under the URI built from the file's shown path, the same URI that
  // published() and the location checks compare with.
  static std::string open(const fs::path& file, const std::string& text) {
    return notification("textDocument/didOpen", {{"textDocument",
                                                  {{"uri", lsp::uri_of_path(shown_path(file))},
                                                   {"languageId", "tracciato"},
                                                   {"version", 1},
                                                   {"text", text}}}});
  }

  // initialize always has id 1, so answer(messages, 1) holds the server's capabilities;
  // capabilities lets a test declare what the client supports.
  static std::string start(const json& capabilities = json::object()) {
    return request(1, "initialize", {{"capabilities", capabilities}}) + notification("initialized");
  }
  // Sends shutdown with id 99 and then exit; a run ended this way is expected to finish with
  // status 0.
  static std::string finish() { return request(99, "shutdown") + notification("exit"); }

  struct Served {
    int status;
    std::vector<json> messages;
  };
  // Runs the lsp command once over the whole input in the fixture's directory and parses
  // everything it wrote.
  Served serve(const std::string& input) const {
    const auto run = test_support::run_tracciato({"lsp"}, dir.path(), input);
    return {run.status, messages_in(run.out)};
  }

  // The diagnostics published last for a file.
  static json published(const std::vector<json>& messages, const fs::path& file) {
    json last;
    for (const json& m : messages) {
      if (m.value("method", "") == "textDocument/publishDiagnostics" &&
          m["params"]["uri"] == lsp::uri_of_path(shown_path(file))) {
        last = m["params"]["diagnostics"];
      }
    }
    return last;
  }

  static std::string uri(const fs::path& file) { return lsp::uri_of_path(shown_path(file)); }

  // character is 64 bits wide so that columns computed as std::size_t offsets can be passed in.
  static json at(int line, std::int64_t character) {
    return {{"line", line}, {"character", character}};
  }

  // Sets the document on params, overwriting any textDocument already given.
  static std::string ask(int id, const std::string& method, const fs::path& file,
                         json params = json::object()) {
    params["textDocument"] = {{"uri", uri(file)}};
    return request(id, method, std::move(params));
  }

  // Returns the first message with this id, whether a reply or a request from the server, and null
  // where there is none.
  static json answer(const std::vector<json>& messages, int id) {
    for (const json& m : messages)
      if (m.contains("id") && m["id"] == id) return m;
    return nullptr;
  }

  // The export, the descriptions and every run of the server share this directory.
  test_support::TempDir dir;
  fs::path line;
  fs::path train;
  std::string line_text;
  int mistyped_line = 0;
};

// In the protocol, textDocumentSync change 2 means incremental edits, and a shutdown's result is
// null.
TEST_F(Protocol, InitializeOffersIncrementalSyncAndShutdownThenExitEndsWithStatusZero) {
  const Served s = serve(start() + finish());
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(answer(s.messages, 1)["result"]["capabilities"]["textDocumentSync"]["change"], 2);
  EXPECT_TRUE(answer(s.messages, 99)["result"].is_null());
}

// Only the mistyped keyword is wrong, so there is one finding: a warning (severity 2) from column
// 0 to 7, the length of "pendnza", with the nearest keyword in data.hint.
TEST_F(Protocol, OpeningADescriptionPublishesItsFindingsAtTheFieldWithHintAndCode) {
  const Served s = serve(start() + open(line, line_text) + finish());
  const json d = published(s.messages, line);
  ASSERT_EQ(d.size(), 1U) << d;
  EXPECT_EQ(d[0]["range"]["start"], (json{{"line", mistyped_line}, {"character", 0}}));
  EXPECT_EQ(d[0]["range"]["end"]["character"], 7);
  EXPECT_EQ(d[0]["severity"], 2);
  EXPECT_EQ(d[0]["data"]["hint"], "did you mean \"pendenza\"?");
}

// Putting "x" right after the comma that follows "lunghezza" spoils the number after it. That
// yields an error (severity 1) next to the keyword warning, and its message must point to
// tracciato explain with its code.
TEST_F(Protocol, AnErrorCarriesItsCodeAndWhereToReadAboutIt) {
  std::string text = line_text;
  const std::size_t route = text.find("lunghezza");
  text.replace(text.find(',', route) + 1, 0, "x");
  const Served s = serve(start() + open(line, text) + finish());
  const json d = published(s.messages, line);
  const auto error =
      std::find_if(d.begin(), d.end(), [](const json& x) { return x["severity"] == 1; });
  ASSERT_NE(error, d.end()) << d;
  ASSERT_TRUE(error->contains("code")) << *error;
  const int code = (*error)["code"];
  EXPECT_NE((*error)["message"].get<std::string>().find("see `tracciato explain " +
                                                        std::to_string(code) + "`"),
            std::string::npos);
}

// A first run finds the error's code and start. The second run hovers there and one line below the
// mistyped keyword, and only the first hover may quote the output of tracciato explain for that
// code.
TEST_F(Protocol, HoverOnAnErrorExplainsItsCodeAsExplainDoes) {
  std::string text = line_text;
  const std::size_t route = text.find("lunghezza");
  text.replace(text.find(',', route) + 1, 0, "x");
  const Served checked = serve(start() + open(line, text) + finish());
  const json d = published(checked.messages, line);
  const auto error =
      std::find_if(d.begin(), d.end(), [](const json& x) { return x.contains("code"); });
  ASSERT_NE(error, d.end()) << d;
  const int code = (*error)["code"];
  const json start_of_error = (*error)["range"]["start"];
  const Served s = serve(
      start() + open(line, text) +
      ask(2, "textDocument/hover", line, {{"position", start_of_error}}) +
      ask(3, "textDocument/hover", line, {{"position", at(mistyped_line + 1, 1)}}) + finish());
  const std::string explained =
      test_support::run_tracciato({"explain", std::to_string(code)}, dir.path()).out;
  ASSERT_FALSE(explained.empty());
  const std::string on_error = answer(s.messages, 2)["result"]["contents"]["value"];
  EXPECT_NE(on_error.find("**explain code " + std::to_string(code) + "**\n\n```text\n" + explained),
            std::string::npos)
      << on_error;
  const json elsewhere = answer(s.messages, 3)["result"];
  EXPECT_EQ(elsewhere.dump().find("explain code"), std::string::npos) << elsewhere;
}

// The compile refuses it only as it writes the header; the editor shows it at the name.
TEST_F(Protocol, AStationNameTheHeaderCannotHoldIsAnErrorAtTheName) {
  std::string text = cp1252_to_utf8(test_support::read_file(train));
  const std::size_t name = text.find("BRENZANO C.le");
  text.insert(name, std::string(70000, 'A'));
  const Served s = serve(start() + open(train, text) + finish());
  const json d = published(s.messages, train);
  ASSERT_EQ(d.size(), 1U) << d.dump().substr(0, 300);
  EXPECT_EQ(d[0]["severity"], 1);
  EXPECT_EQ(d[0]["code"], 25);
  EXPECT_EQ(d[0]["range"]["start"], (json{{"line", line_number_of(text, "BRENZANO")},
                                          {"character", name - text.rfind('\n', name) - 1}}));
}

// The first speed board's position is its first field: spaces after the comma are skipped, and the
// number ends at the next comma or space. A signal at that metre goes in just before the train's
// "[fine]".
TEST_F(Protocol, AClashRelatesTheRowAlreadyInTheCellAtItsPlaceInThePartner) {
  // A signal on the cell of the line's first speed board.
  const std::size_t board = line_text.find("indicatori_vmax,");
  const std::size_t at = line_text.find_first_not_of(' ', line_text.find(',', board) + 1);
  const std::string position = line_text.substr(at, line_text.find_first_of(", ", at) - at);
  std::string train_text = cp1252_to_utf8(test_support::read_file(train));
  train_text.insert(train_text.find("[fine]"),
                    "segnale, " + position + ", 1, 4, 1, 0, 0, 0, 0, 0, 0, 0\r\n");
  // Only the train is opened, so the line's row comes from the file on disk. line_text differs
  // from that file only by one letter of another row's keyword, which moves no line and no column
  // on the board's row.
  const Served s = serve(start() + open(train, train_text) + finish());
  const json d = published(s.messages, train);
  const auto clash =
      std::find_if(d.begin(), d.end(), [](const json& x) { return x.value("code", 0) == 16; });
  ASSERT_NE(clash, d.end()) << d;
  const json related = clash->value("relatedInformation", json::array());
  const auto first = std::find_if(related.begin(), related.end(), [&](const json& r) {
    return r["location"]["uri"] == lsp::uri_of_path(shown_path(line));
  });
  ASSERT_NE(first, related.end()) << *clash;
  // The column is the field's offset less the offset just past the newline before the board's row.
  const int column = static_cast<int>(at - line_text.rfind('\n', board) - 1);
  EXPECT_EQ((*first)["location"]["range"]["start"],
            (json{{"line", line_number_of(line_text, "indicatori_vmax,")}, {"character", column}}));
  EXPECT_NE((*first)["message"].get<std::string>().find("already in this cell was written here"),
            std::string::npos);
}

TEST_F(Protocol, AnIncrementalChangeThatFixesTheMistakeClearsItsDiagnostic) {
  // Inserting "e" at column 4 of the mistyped row turns "pend" and "nza" back into "pendenza".
  const json change = {
      {"textDocument", {{"uri", lsp::uri_of_path(shown_path(line))}, {"version", 2}}},
      {"contentChanges",
       {{{"range",
          {{"start", {{"line", mistyped_line}, {"character", 4}}},
           {"end", {{"line", mistyped_line}, {"character", 4}}}}},
         {"text", "e"}}}}};
  // A request has the edits before it checked first: the mistake is published, then
  // cleared once the change is checked.
  const Served s = serve(start() + open(line, line_text) + request(2, "workspace/symbol") +
                         notification("textDocument/didChange", change) + finish());
  // Two publications are expected: the warning before workspace/symbol is answered, then the
  // cleared list after the change. The last one for the line is an empty array, not null.
  int shown = 0;
  for (const json& m : s.messages)
    if (m.value("method", "") == "textDocument/publishDiagnostics") shown += 1;
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(published(s.messages, line), json::array());
}

// The code action's diagnostics come from a separate run, as a client sends back what it was
// shown. The hover on the first station row reads 0 m, and the outline nests rows under sections
// with the station as the first child. Completion at the start of the mistyped row ranks
// "pendenza" first, and the one code action writes it over the keyword.
TEST_F(Protocol, HoverSymbolsCompletionAndQuickFixAnswerOnTheOpenDescriptions) {
  const std::string train_text = cp1252_to_utf8(test_support::read_file(train));
  const int station = line_number_of(train_text, "stazione");
  const json train_doc = {{"uri", lsp::uri_of_path(shown_path(train))}};
  const json line_doc = {{"uri", lsp::uri_of_path(shown_path(line))}};
  const json mistyped = {{"start", {{"line", mistyped_line}, {"character", 0}}},
                         {"end", {{"line", mistyped_line}, {"character", 7}}}};
  const Served s = serve(
      start() + open(line, line_text) + open(train, train_text) +
      request(2, "textDocument/hover",
              {{"textDocument", train_doc}, {"position", {{"line", station}, {"character", 1}}}}) +
      request(3, "textDocument/documentSymbol", {{"textDocument", train_doc}}) +
      request(
          4, "textDocument/completion",
          {{"textDocument", line_doc}, {"position", {{"line", mistyped_line}, {"character", 0}}}}) +
      request(5, "textDocument/codeAction",
              {{"textDocument", line_doc},
               {"range", mistyped},
               {"context",
                {{"diagnostics",
                  published(serve(start() + open(line, line_text) + finish()).messages, line)}}}}) +
      finish());
  const std::string shown = answer(s.messages, 2)["result"]["contents"]["value"];
  EXPECT_NE(shown.find("**station row** at 0 m · km "), std::string::npos) << shown;
  const json symbols = answer(s.messages, 3)["result"];
  ASSERT_FALSE(symbols.empty());
  ASSERT_TRUE(symbols[0].contains("children")) << symbols[0];
  EXPECT_EQ(symbols[0]["children"][0]["range"]["start"]["line"], station);
  const json keywords = answer(s.messages, 4)["result"];
  EXPECT_EQ(keywords[0]["label"], "pendenza");
  const json fix = answer(s.messages, 5)["result"];
  ASSERT_EQ(fix.size(), 1U) << fix;
  EXPECT_EQ(fix[0]["edit"]["changes"][lsp::uri_of_path(shown_path(line))][0]["newText"],
            "pendenza");
}

// The frame holds cut-off JSON, so its id cannot be read. The reply is a parse error (-32700 in
// JSON-RPC) with a null id, the shutdown after it is still answered, and the run ends with status
// 0.
TEST_F(Protocol, MalformedJsonGetsAParseErrorAndTheServerGoesOn) {
  const Served s =
      serve(start() + frame("{\"id\": 2, ") + request(3, "shutdown") + notification("exit"));
  ASSERT_FALSE(s.messages.empty());
  const auto error = std::find_if(s.messages.begin(), s.messages.end(),
                                  [](const json& m) { return m.contains("error"); });
  ASSERT_NE(error, s.messages.end());
  EXPECT_EQ((*error)["error"]["code"], -32700);
  EXPECT_TRUE((*error)["id"].is_null());
  EXPECT_TRUE(answer(s.messages, 3)["result"].is_null());
  EXPECT_EQ(s.status, 0);
}

// A message whose params nest `depth` arrays deep (140 KB at 70,000).
std::string nested(int depth) {
  // Uses id 6 and a method the server lacks, so a message that does get parsed is answered with
  // -32601. Each bracket is one byte, hence 140,000 bytes at depth 70,000.
  return frame(R"({"jsonrpc":"2.0","id":6,"method":"tracciato/none","params":)" +
               std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']') + "}");
}

struct RefusalCase {
  const char* name;
  std::string input;
  json id;  // null where the message had none
  int code;
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// Uses its own empty directory and sends no shutdown. Only the error whose id matches the case,
// null included, is checked.
TEST_P(Refusals, AnswerWithTheProtocolsErrorCode) {
  const test_support::TempDir dir;
  const auto run = test_support::run_tracciato({"lsp"}, dir.path(), GetParam().input);
  json error;
  for (const json& m : messages_in(run.out))
    if (m.contains("error") && m["id"] == GetParam().id) error = m["error"];
  ASSERT_TRUE(error.is_object()) << run.out;
  EXPECT_EQ(error["code"], GetParam().code);
}

// JSON-RPC codes: -32601 unknown method, -32600 invalid request, -32700 parse error; -32002 is the
// protocol's code for a server not yet initialized. At 70,000 levels the nesting is refused before
// parsing, so no id is known, while 60 levels parse and reach the unknown method. 70,000 '['
// inside a string are text and count as no nesting.
INSTANTIATE_TEST_SUITE_P(
    Requests, Refusals,
    ::testing::Values(
        RefusalCase{"UnknownMethod", request(1, "initialize") + request(2, "tracciato/none"), 2,
                    -32601},
        RefusalCase{"BeforeInitialize", request(5, "textDocument/hover"), 5, -32002},
        RefusalCase{
            "AfterShutdown",
            request(1, "initialize") + request(2, "shutdown") + request(3, "textDocument/hover"), 3,
            -32600},
        RefusalCase{"NotAnObject", request(1, "initialize") + frame("[1, 2]"), nullptr, -32600},
        RefusalCase{"WithoutAMethod",
                    request(1, "initialize") + frame(R"({"jsonrpc":"2.0","id":4})"), 4, -32600},
        RefusalCase{"NestedTooDeepBeforeItIsParsed", request(1, "initialize") + nested(70000),
                    nullptr, -32700},
        RefusalCase{"NestedAsDeepAsAMessageMay", request(1, "initialize") + nested(60), 6, -32601},
        RefusalCase{"BracketsInsideAStringAreText",
                    request(1, "initialize") +
                        request(7, "tracciato/none", {{"name", std::string(70000, '[')}}),
                    7, -32601}),
    [](const auto& info) { return std::string(info.param.name); });

// exit without shutdown ends with status 1. A Content-Length that is no number leaves the stream
// unreadable, so the server writes one parse error and also ends with status 1.
TEST(ProtocolEnd, ExitWithoutShutdownOrABrokenStreamEndsWithStatusOne) {
  const test_support::TempDir dir;
  EXPECT_EQ(test_support::run_tracciato({"lsp"}, dir.path(),
                                        request(1, "initialize") + notification("exit"))
                .status,
            1);
  const auto broken = test_support::run_tracciato({"lsp"}, dir.path(), "Content-Length: x\r\n\r\n");
  EXPECT_EQ(broken.status, 1);
  const auto messages = messages_in(broken.out);
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0]["error"]["code"], -32700);
}

TEST_F(Protocol, NothingIsPublishedForAFileThatIsNoDescription) {
  // The name is unlike either description's, and the text holds the mistyped keyword, yet no
  // publishDiagnostics may appear at all, not even an empty one.
  const Served s = serve(start() + open(dir / "appunti.txt", "pendnza") + finish());
  for (const json& m : s.messages)
    EXPECT_NE(m.value("method", ""), "textDocument/publishDiagnostics") << m;
}

// The UTF-16 length of line `n` of a text without its line end; every character of the
// tests' texts is in the Basic Multilingual Plane.
int utf16_length_of_line(const std::string& text, int n) {
  // Walks past n newlines, then ends the line at its CR or LF. Bytes of the form 10xxxxxx continue
  // a UTF-8 sequence, so counting the other bytes counts characters, and inside the Basic
  // Multilingual Plane these equal UTF-16 units.
  std::size_t start = 0;
  for (int k = 0; k < n; ++k) start = text.find('\n', start) + 1;
  const std::string line = text.substr(start, text.find_first_of("\r\n", start) - start);
  return static_cast<int>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The exported descriptions end their lines with CR LF; accented names make characters
// and bytes differ.
TEST_F(Protocol, WholeRowRangesEndAtTheLinesLastCharacterBeforeItsLineEnd) {
  // The station's name and an added gradient field both hold accented letters, so byte counts
  // exceed character counts on those rows. The extra field goes right before the CR of the first
  // gradient row after "[pendenze]". The finding published on that row from column 0 must end at
  // the row's last character.
  std::string train_text = cp1252_to_utf8(test_support::read_file(train));
  train_text.replace(train_text.find("BRENZANO C.le"), 13, "CITT\xC3\x80 S\xC3\x99");
  std::string text = line_text;
  const std::size_t gradient = text.find("pendenza", text.find("[pendenze]"));
  text.replace(text.find('\r', gradient), 0, ", citt\xC3\xA0");
  const int station = line_number_of(train_text, "CITT");
  const int row = line_number_of(text, ", citt");
  const Served s = serve(start() + open(line, text) + open(train, train_text) +
                         ask(2, "textDocument/hover", train, {{"position", at(station, 1)}}) +
                         ask(3, "textDocument/documentSymbol", train) + finish());
  const int station_end = utf16_length_of_line(train_text, station);
  // Hover and outline ranges on the station row end at its UTF-16 length, not at its byte length
  // and not past the CR.
  EXPECT_EQ(answer(s.messages, 2)["result"]["range"]["end"], at(station, station_end));
  const json outline = answer(s.messages, 3)["result"];
  json symbols = json::array();
  for (const json& section : outline)
    for (const json& x : section.value("children", json::array())) symbols.push_back(x);
  const auto symbol = std::find_if(symbols.begin(), symbols.end(), [&](const json& x) {
    return x["range"]["start"]["line"] == station;
  });
  ASSERT_NE(symbol, symbols.end()) << symbols;
  EXPECT_EQ((*symbol)["range"]["end"], at(station, station_end));
  const json d = published(s.messages, line);
  const auto whole_row = std::find_if(
      d.begin(), d.end(), [&](const json& x) { return x["range"]["start"] == at(row, 0); });
  ASSERT_NE(whole_row, d.end()) << d;
  EXPECT_EQ((*whole_row)["range"]["end"], at(row, utf16_length_of_line(text, row)));
  // The line not open: the range comes from the stored line the finding quotes.
  test_support::write_file(line, utf8_to_cp1252(text));
  const json quoted = published(serve(start() + open(train, train_text) + finish()).messages, line);
  const auto stored_row = std::find_if(quoted.begin(), quoted.end(), [&](const json& x) {
    return x["range"]["start"] == at(row, 0);
  });
  ASSERT_NE(stored_row, quoted.end()) << quoted;
  EXPECT_EQ((*stored_row)["range"]["end"], at(row, utf16_length_of_line(text, row)));
}

struct CompletionCase {
  const char* name;
  std::string written;  // a line put after the train's "[generale]"
  int cursor;           // the cursor's column on it
  bool snippets;        // whether the client takes snippets
  // The item for this keyword, its text and the column its edit starts; "" where
  // nothing is to be offered.
  std::string keyword;
  std::string new_text;
  int replaced_from;
};

class Completing : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completing, OffersKeywordsOnlyWhereOneIsWrittenAndReplacesTheRowsStart) {
  const CompletionCase& c = GetParam();
  test_support::TempDir dir;
  const fs::path train = dir / "A_1-.txt";
  const std::string text = "[generale]\r\n" + c.written + "\r\nsabbia, 100\r\n[fine]\r\n";
  const json caps = {
      {"textDocument", {{"completion", {{"completionItem", {{"snippetSupport", c.snippets}}}}}}}};
  const std::string input =
      request(1, "initialize", {{"capabilities", caps}}) +
      notification("textDocument/didOpen", {{"textDocument",
                                             {{"uri", lsp::uri_of_path(shown_path(train))},
                                              {"languageId", "tracciato"},
                                              {"version", 1},
                                              {"text", text}}}}) +
      request(2, "textDocument/completion",
              {{"textDocument", {{"uri", lsp::uri_of_path(shown_path(train))}}},
               {"position", {{"line", 1}, {"character", c.cursor}}}});
  const auto run = test_support::run_tracciato({"lsp"}, dir.path(), input);
  json items;
  for (const json& m : messages_in(run.out))
    if (m.contains("id") && m["id"] == 2) items = m["result"];
  ASSERT_TRUE(items.is_array()) << run.out;
  if (c.keyword.empty()) {
    EXPECT_EQ(items, json::array());
    return;
  }
  const auto item = std::find_if(items.begin(), items.end(),
                                 [&](const json& i) { return i["label"] == c.keyword; });
  ASSERT_NE(item, items.end()) << items;
  EXPECT_EQ((*item)["insertTextFormat"], c.snippets ? 2 : 1);
  EXPECT_EQ((*item)["textEdit"]["newText"], c.new_text);
  EXPECT_EQ((*item)["textEdit"]["range"],
            (json{{"start", {{"line", 1}, {"character", c.replaced_from}}},
                  {"end", {{"line", 1}, {"character", c.cursor}}}}));
}

// In the first case the cursor at 22 ends "  percentuale massa fr" and the edit starts at 2, after
// the indent, so all three typed words are replaced. Without snippet support the same keyword
// comes without its placeholder. Fields after a comma, a section header and a "--" comment each
// get an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cursors, Completing,
    ::testing::Values(
        CompletionCase{"AMultiWordKeywordReplacesAllItsWordsTyped", "  percentuale massa fr", 22,
                       true, "percentuale massa frenata",
                       "percentuale massa frenata, ${1:braked mass}", 2},
        CompletionCase{"AClientWithoutSnippetsGetsTheKeywordAsPlainText", "percentuale ma", 14,
                       false, "percentuale massa frenata", "percentuale massa frenata", 0},
        CompletionCase{"AnEmptyLineOffersEveryKeyword", "", 0, true, "sabbia", "sabbia, ${1:sand}",
                       0},
        CompletionCase{"NothingAmongTheFieldsOfARow", "sabbia, 1", 9, true, "", "", 0},
        CompletionCase{"NothingOnASectionHeader", "[aderen", 7, true, "", "", 0},
        CompletionCase{"NothingInAComment", "-- nota", 7, true, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// "curvas5<tab>,<tab>300": a tab in the keyword warned of, and one in a number refused,
// both with the tab's hint.
class Tabs : public Protocol {
 protected:
  void SetUp() override {
    Protocol::SetUp();
    text = line_text;
    // "curvas5,  300,  100" is 19 characters. After the swap, the first tab stands at column 7,
    // right after "curvas5", and the second at column 9, after the comma.
    text.replace(text.find("curvas5,  300,  100"), 19, "curvas5\t,\t300,  100");
    row = line_number_of(text, "curvas5\t");
  }

  // The diagnostics published on the row.
  json on_row() const {
    // Each call is a run of its own over the edited text, keeping only the findings that start on
    // the edited row.
    json found = json::array();
    for (const json& d : published(serve(start() + open(line, text) + finish()).messages, line))
      if (d["range"]["start"]["line"] == row) found.push_back(d);
    return found;
  }

  std::string text;
  int row = 0;
};

TEST_F(Tabs, OneFixReplacesEveryTabOfALineWhateverDiagnosticsNameIt) {
  // Two findings on the row set data.tab. A single code action for the row replaces both tabs, at
  // columns 7 and 9, in two edits.
  const json named = on_row();
  ASSERT_EQ(std::count_if(
                named.begin(), named.end(),
                [](const json& d) { return d.value("data", json::object()).value("tab", false); }),
            2)
      << named;
  const Served fixed = serve(start() + open(line, text) +
                             ask(2, "textDocument/codeAction", line,
                                 {{"range", {{"start", at(row, 0)}, {"end", at(row, 0)}}},
                                  {"context", {{"diagnostics", named}}}}) +
                             finish());
  const json actions = answer(fixed.messages, 2)["result"];
  ASSERT_EQ(actions.size(), 1U) << actions;
  EXPECT_EQ(actions[0]["title"], "Replace the tabs with spaces");
  const json edits = actions[0]["edit"]["changes"][uri(line)];
  ASSERT_EQ(edits.size(), 2U) << edits;
  EXPECT_EQ(edits[0]["range"]["start"], at(row, 7));
  EXPECT_EQ(edits[1]["range"]["start"], at(row, 9));
}

TEST_F(Tabs, TheWarningOfATabInTheKeywordPointsAtTheTab) {
  // The keyword's warning spans the tab alone, columns 7 to 8.
  const json named = on_row();
  const auto warning = std::find_if(named.begin(), named.end(), [](const json& d) {
    return d["message"].get<std::string>().find("holds a tab") != std::string::npos;
  });
  ASSERT_NE(warning, named.end()) << named;
  EXPECT_EQ((*warning)["range"]["start"], at(row, 7));
  EXPECT_EQ((*warning)["range"]["end"], at(row, 8));
}

// The embedded train's clock is written "orologio,    14              9             45".
TEST_F(Protocol, HoverSplitsARowsFieldsAsTheCompileReadsThem) {
  const std::string train_text = cp1252_to_utf8(test_support::read_file(train));
  const int clock = line_number_of(train_text, "orologio");
  // Whitespace inside the clock field splits it into hour, minute and second, each shown with its
  // unit.
  const Served s =
      serve(start() + open(train, train_text) +
            ask(2, "textDocument/hover", train, {{"position", at(clock, 1)}}) + finish());
  const std::string shown = answer(s.messages, 2)["result"]["contents"]["value"];
  for (const char* field : {"- hour: `14` h\n", "- minute: `9` min\n", "- second: `45` s\n"})
    EXPECT_NE(shown.find(field), std::string::npos) << field << " in\n" << shown;
}

struct SignatureCase {
  const char* name;
  std::string row;  // a train row; '|' marks the cursor
  // The field the answer marks, by its index and its label; -1 for no answer.
  int active;
  std::string field;
};

class SignatureHelps : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(SignatureHelps, MarkTheFieldTheCursorIsInAmongTheRowsFields) {
  const SignatureCase& c = GetParam();
  test_support::TempDir dir;
  const fs::path train = dir / "A_1-.txt";
  const std::size_t cursor = c.row.find('|');
  // The '|' is cut from the row and its offset becomes the cursor column. Trigger kind 2 means the
  // help was asked for by typing a character, here the comma.
  const std::string row = c.row.substr(0, cursor) + c.row.substr(cursor + 1);
  const std::string document = lsp::uri_of_path(shown_path(train));
  const std::string input =
      request(1, "initialize") +
      notification("textDocument/didOpen",
                   {{"textDocument",
                     {{"uri", document},
                      {"languageId", "tracciato"},
                      {"version", 1},
                      {"text", "[generale]\r\n" + row + "\r\n[fine]\r\n"}}}}) +
      request(
          2, "textDocument/signatureHelp",
          {{"textDocument", {{"uri", document}}},
           {"position", {{"line", 1}, {"character", cursor}}},
           {"context", {{"triggerKind", 2}, {"triggerCharacter", ","}, {"isRetrigger", false}}}});
  const auto run = test_support::run_tracciato({"lsp"}, dir.path(), input);
  const std::vector<json> messages = messages_in(run.out);
  // The first message is the answer to initialize, which must offer the comma as the only trigger
  // character.
  const json& capabilities = messages.at(0)["result"]["capabilities"];
  EXPECT_EQ(capabilities["signatureHelpProvider"]["triggerCharacters"], json::array({","}));
  json help;
  for (const json& m : messages)
    if (m.contains("id") && m["id"] == 2) help = m;
  ASSERT_TRUE(help.contains("result")) << run.out;
  if (c.active < 0) {
    EXPECT_TRUE(help["result"].is_null()) << help;
    return;
  }
  // Each parameter label is a pair of offsets into the signature's label, and the field's text
  // lies between them. For "velocita, 1000,|" the cursor follows the second comma, which puts it
  // in field 1, "speed limit".
  const json& signature = help["result"]["signatures"].at(0);
  ASSERT_EQ(help["result"]["activeParameter"], c.active) << help;
  const json& label = signature["parameters"].at(std::size_t(c.active))["label"];
  const std::string text = signature["label"];
  EXPECT_EQ(text.substr(label[0].get<std::size_t>(),
                        label[1].get<std::size_t>() - label[0].get<std::size_t>()),
            c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Cursors, SignatureHelps,
    ::testing::Values(SignatureCase{"AfterTheCommaJustTyped", "velocita, 1000,|", 1, "speed limit"},
                      SignatureCase{"InAFieldTheCompileReadsAtABlank", "orologio, 14 9| 45", 1,
                                    "minute"},
                      SignatureCase{"NoneOnARowOfNoKind", "nulla,| 3", -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Protocol, HoverOnAFieldNamesItWithItsValueAsStored) {
  const std::string train_text = cp1252_to_utf8(test_support::read_file(train));
  const int clock = line_number_of(train_text, "orologio");
  // The row runs from just past the newline before "orologio" to the next newline. The hover asked
  // at the offset of "14" names the hour, and its range starts at that column.
  const std::size_t from = train_text.rfind('\n', train_text.find("orologio")) + 1;
  const std::string row = train_text.substr(from, train_text.find('\n', from) - from);
  const Served s = serve(
      start() + open(train, train_text) +
      ask(2, "textDocument/hover", train, {{"position", at(clock, std::int64_t(row.find("14")))}}) +
      finish());
  const json result = answer(s.messages, 2)["result"];
  ASSERT_TRUE(result.is_object()) << answer(s.messages, 2);
  const std::string shown = result["contents"]["value"];
  EXPECT_EQ(shown.substr(0, shown.find('\n')), "**hour**: `14` h") << shown;
  EXPECT_EQ(result["range"]["start"], at(clock, std::int64_t(row.find("14"))));
}

TEST_F(Protocol, EachSectionFoldsAndHoldsItsRowsInTheOutline) {
  const Served s =
      serve(start() + open(line, line_text) + ask(2, "textDocument/foldingRange", line) +
            ask(3, "textDocument/documentSymbol", line) + finish());
  EXPECT_EQ(answer(s.messages, 1)["result"]["capabilities"]["foldingRangeProvider"], true);
  // The text is split on LF alone, so each line keeps its CR, which starts_with never sees.
  const std::vector<std::string_view> lines = [&] {
    std::vector<std::string_view> l;
    for (std::size_t from = 0; from < line_text.size();) {
      const std::size_t end = std::min(line_text.find('\n', from), line_text.size());
      l.push_back(std::string_view(line_text).substr(from, end - from));
      from = end + 1;
    }
    return l;
  }();
  const json folds = answer(s.messages, 2)["result"];
  ASSERT_FALSE(folds.empty()) << folds;
  // Each fold must start on a header and hold no other header. Each outline section must be kind
  // 3, Namespace in the protocol, with rows that start after it, end within it and are named with
  // " at ".
  for (const json& f : folds) {
    const auto first = f["startLine"].get<std::size_t>();
    const auto last = f["endLine"].get<std::size_t>();
    ASSERT_LT(first, last) << f;
    EXPECT_TRUE(lines.at(first).starts_with('[')) << lines.at(first);
    for (std::size_t k = first + 1; k <= last; ++k)
      EXPECT_FALSE(lines.at(k).starts_with('[')) << "a header within " << f;
  }
  const json outline = answer(s.messages, 3)["result"];
  ASSERT_FALSE(outline.empty());
  for (const json& section : outline) {
    EXPECT_EQ(section["kind"], 3) << section;
    for (const json& row : section["children"]) {
      EXPECT_GT(row["range"]["start"]["line"], section["range"]["start"]["line"]) << row;
      EXPECT_LE(row["range"]["end"]["line"], section["range"]["end"]["line"]) << row;
      EXPECT_NE(row["name"].get<std::string>().find(" at "), std::string::npos) << row;
    }
  }
}

struct InlayCase {
  const char* name;
  json options;   // initialize's initializationOptions
  json settings;  // sent after, in workspace/didChangeConfiguration; null for none
  bool field_names;
};

class InlayHinting : public ::testing::TestWithParam<InlayCase> {};

TEST_P(InlayHinting, TellsKilometresAndNamesFieldsOnlyWhenSetTo) {
  const InlayCase& c = GetParam();
  test_support::TempDir dir;
  const fs::path train = dir / "A_1-.txt";
  const std::string document = lsp::uri_of_path(shown_path(train));
  // "velocita, 975, 85" is 17 characters long, so the place hint sits at its end. With no line
  // beside the train, 975 m lands at 1,000 m. Field names add two hints before that one, the first
  // "position:" with kind 2, Parameter in the protocol.
  std::string input =
      request(1, "initialize",
              {{"capabilities", json::object()}, {"initializationOptions", c.options}}) +
      notification("textDocument/didOpen",
                   {{"textDocument",
                     {{"uri", document},
                      {"languageId", "tracciato"},
                      {"version", 1},
                      {"text", "[generale]\r\nvelocita, 975, 85\r\n[fine]\r\n"}}}});
  if (!c.settings.is_null())
    input += notification("workspace/didChangeConfiguration", {{"settings", c.settings}});
  input += request(
      2, "textDocument/inlayHint",
      {{"textDocument", {{"uri", document}}},
       {"range",
        {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 3}, {"character", 0}}}}}});
  const auto run = test_support::run_tracciato({"lsp"}, dir.path(), input);
  const std::vector<json> messages = messages_in(run.out);
  EXPECT_EQ(messages.at(0)["result"]["capabilities"]["inlayHintProvider"], true);
  json hints;
  for (const json& m : messages)
    if (m.contains("id") && m["id"] == 2) hints = m["result"];
  ASSERT_TRUE(hints.is_array()) << run.out;
  ASSERT_FALSE(hints.empty());
  const json& place = hints.back();
  EXPECT_EQ(place["position"], (json{{"line", 1}, {"character", 17}}));
  // No line beside the train: the row's metre alone, where its cell puts it.
  EXPECT_EQ(place["label"], "lands at 1,000 m");
  EXPECT_EQ(hints.size(), c.field_names ? 3U : 1U) << hints;
  if (c.field_names) {
    EXPECT_EQ(hints[0]["label"], "position:");
    EXPECT_EQ(hints[0]["kind"], 2);
  }
}

// The setting lives under tracciato.inlayHints.fieldNames, both in initialization options and in
// didChangeConfiguration.
const json kFieldNames = {{"tracciato", {{"inlayHints", {{"fieldNames", true}}}}}};
const json kNoFieldNames = {{"tracciato", {{"inlayHints", {{"fieldNames", false}}}}}};

// Settings sent later override the initialization options, and a change without the tracciato key
// keeps the value from initialization.
INSTANTIATE_TEST_SUITE_P(
    Settings, InlayHinting,
    ::testing::Values(
        InlayCase{"NoFieldNamesByDefault", json::object(), nullptr, false},
        InlayCase{"FieldNamesFromInitializationOptions", kFieldNames, nullptr, true},
        InlayCase{"FieldNamesFromTheClientsSettings", json::object(), kFieldNames, true},
        InlayCase{"SettingsTurnThemOffAgain", kFieldNames, kNoFieldNames, false},
        InlayCase{"OtherSettingsLeaveThemAsTheyWere", kFieldNames, json{{"other", 1}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Protocol, APartnersFindingsAreClearedWhenNoOpenDescriptionNeedsIt) {
  // The line goes to disk with its mistyped keyword while only the train is opened. The line first
  // gets one finding, then an empty list once the train closes, [1, 0] in that order.
  test_support::write_file(line, utf8_to_cp1252(line_text));
  const std::string train_text = cp1252_to_utf8(test_support::read_file(train));
  const Served s = serve(
      start() + open(train, train_text) + ask(2, "textDocument/documentSymbol", train) +
      notification("textDocument/didClose", {{"textDocument", {{"uri", uri(train)}}}}) + finish());
  std::vector<std::size_t> shown;
  for (const json& m : s.messages) {
    if (m.value("method", "") == "textDocument/publishDiagnostics" &&
        m["params"]["uri"] == uri(line))
      shown.push_back(m["params"]["diagnostics"].size());
  }
  EXPECT_EQ(shown, (std::vector<std::size_t>{1, 0}));
}

TEST_F(Protocol, WatchedDescriptionsAreRegisteredOnlyWhereTheClientCanBeAsked) {
  const json watching = {
      {"workspace", {{"didChangeWatchedFiles", {{"dynamicRegistration", true}}}}}};
  const auto registration = [](const std::vector<json>& messages) {
    for (const json& m : messages)
      if (m.value("method", "") == "client/registerCapability") return m;
    return json();
  };
  const json asked = registration(serve(start(watching) + finish()).messages);
  ASSERT_TRUE(asked.is_object());
  const json& r = asked["params"]["registrations"][0];
  EXPECT_EQ(r["method"], "workspace/didChangeWatchedFiles");
  EXPECT_EQ(r["registerOptions"]["watchers"][0]["globPattern"], "**/*_linea.txt");
  EXPECT_TRUE(registration(serve(start() + finish()).messages).is_null());
  // The client's answer to it is answered by nothing.
  const Served s = serve(
      start(watching) +
      frame(json{{"jsonrpc", "2.0"}, {"id", asked["id"]}, {"result", nullptr}}.dump()) + finish());
  for (const json& m : s.messages) EXPECT_FALSE(m.contains("error")) << m;
}

// A description another program changes is checked again when the client tells of it.
TEST_F(Protocol, APartnerChangedOnDiskIsCheckedAgain) {
  const std::string train_text = cp1252_to_utf8(test_support::read_file(train));
  std::vector<json> sent;
  // Drives lsp::Server in this process. The callback collects each body it sends, handle is given
  // a body without its header, and diagnostics go out only when publish_diagnostics is called, so
  // it follows each message. The exported line on disk publishes nothing at first; once the
  // mistyped text is written, a change of type 2 (Changed in the protocol) brings its one finding.
  lsp::Server server([&](const std::string& body) { sent.push_back(json::parse(body)); });
  const auto handle = [&](const std::string& framed) {
    server.handle(framed.substr(framed.find("\r\n\r\n") + 4));
    server.publish_diagnostics();
  };
  handle(request(1, "initialize"));
  handle(open(train, train_text));
  EXPECT_TRUE(published(sent, line).is_null()) << published(sent, line);
  test_support::write_file(line, utf8_to_cp1252(line_text));
  handle(notification("workspace/didChangeWatchedFiles",
                      {{"changes", {{{"uri", uri(line)}, {"type", 2}}}}}));
  const json d = published(sent, line);
  ASSERT_EQ(d.size(), 1U) << d;
  EXPECT_EQ(d[0]["data"]["keyword"], "pendenza");
}

TEST_F(Protocol, DiagnosticsCarryTheVersionTheyWereCheckedAt) {
  // A full-text change with the same text at version 7: the last publication carries version 7,
  // not the opening version.
  const json change = {{"textDocument", {{"uri", uri(line)}, {"version", 7}}},
                       {"contentChanges", {{{"text", line_text}}}}};
  const Served s = serve(start() + open(line, line_text) +
                         notification("textDocument/didChange", change) + finish());
  json last;
  for (const json& m : s.messages)
    if (m.value("method", "") == "textDocument/publishDiagnostics") last = m["params"];
  EXPECT_EQ(last["version"], 7) << last;
}

TEST_F(Protocol, AFindingAboutTheWholeFileSitsOnItsSectionsHeader) {
  std::string train_text = cp1252_to_utf8(test_support::read_file(train));
  train_text.erase(train_text.find("sabbia"), train_text.find('\n', train_text.find("sabbia")) -
                                                  train_text.find("sabbia") + 1);
  train_text.insert(0, "\r\n");
  const Served s = serve(start() + open(train, train_text) + finish());
  const json d = published(s.messages, train);
  const auto sand = std::find_if(d.begin(), d.end(), [](const json& x) {
    return x["message"].get<std::string>().find("no sand row") != std::string::npos;
  });
  ASSERT_NE(sand, d.end()) << d;
  EXPECT_EQ((*sand)["range"]["start"], at(1, 0));
  EXPECT_EQ((*sand)["range"]["end"], at(1, 10));
}

TEST_F(Protocol, ACharacterWindows1252CannotHoldIsWarnedOfWhereItIsTyped) {
  std::string train_text = cp1252_to_utf8(test_support::read_file(train));
  const std::size_t name = train_text.find("BRENZANO C.le");
  train_text.replace(name, 13,
                     "\xC5\x81\xC3\xB3"
                     "d\xC5\xBA");  // "Łódź": "ó" and "ź" are held
  const int station = line_number_of(train_text, "\xC5\x81");
  // column counts the bytes before the name on its row, which equals UTF-16 units only while they
  // are ASCII. Two warnings are expected, at the name's first and fourth characters.
  const int column = static_cast<int>(name - train_text.rfind('\n', name) - 1);
  const Served s = serve(start() + open(train, train_text) + finish());
  json unsaved = json::array();
  for (const json& d : published(s.messages, train))
    if (d["message"].get<std::string>().find("cannot be saved") != std::string::npos)
      unsaved.push_back(d["range"]["start"]);
  EXPECT_EQ(unsaved, json::array({at(station, column), at(station, column + 3)}));
}

struct PositionCase {
  const char* name;
  json line;
  json character;
  bool refused;
};

class FarPositions : public ::testing::TestWithParam<PositionCase> {};

// The clock's row is line 4 of the embedded train: a line number that wrapped to it
// would show its hover.
TEST_P(FarPositions, AreClampedPastTheEndOrRefusedWhenNegative) {
  test_support::TempDir dir;
  ASSERT_EQ(test_support::run_tracciato({"export", "--out", dir.path()}, dir.path()).status, 0);
  const fs::path train = dir / "BrenzanoC_OstuviaC_4417-.txt";
  const std::string input =
      request(1, "initialize") +
      notification("textDocument/didOpen",
                   {{"textDocument",
                     {{"uri", lsp::uri_of_path(shown_path(train))},
                      {"version", 1},
                      {"text", cp1252_to_utf8(test_support::read_file(train))}}}}) +
      request(2, "textDocument/hover",
              {{"textDocument", {{"uri", lsp::uri_of_path(shown_path(train))}}},
               {"position", {{"line", GetParam().line}, {"character", GetParam().character}}}});
  json answered;
  for (const json& m : messages_in(test_support::run_tracciato({"lsp"}, dir.path(), input).out))
    if (m.contains("id") && m["id"] == 2) answered = m;
  ASSERT_TRUE(answered.is_object());
  if (GetParam().refused) {
    EXPECT_EQ(answered["error"]["code"], -32602) << answered;
  } else {
    EXPECT_TRUE(answered["result"].is_null()) << answered;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hover, FarPositions,
    ::testing::Values(PositionCase{"LineBeyond32Bits", (std::int64_t{1} << 32) + 4, 1, false},
                      PositionCase{"NegativeLine", -1, 1, true},
                      PositionCase{"NegativeCharacter", 4, -1, true},
                      PositionCase{"LineWrittenAsAFloatBeyond64Bits", 1e300, 1, false},
                      PositionCase{"LineBeyondSigned64Bits", std::uint64_t{1} << 63, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
  const char* name;
  std::string method;
  std::string capability;
  bool from_train;
  bool partner_open;            // else read from disk
  std::string row;              // the exported row asked about
  std::vector<std::string> to;  // each row reached, its file's "L" or "T" before its start
  bool declaration = false;
};

// The line, when open, holds a signboard on the second station's platform that the
// line on disk lacks.
constexpr const char* kAddedSignboard = "cartello_indicatore,  3300,   (Prova)";

class Linking : public Protocol, public ::testing::WithParamInterface<LinkCase> {
 protected:
  // The row a location names, as the server read its file.
  std::string row_at(const json& location, const std::string& open_line) const {
    // Line rows come from open_line, the text the server saw for the line. Train rows come from
    // the file on disk, which is also what gets opened. The start line picks the row, prefixed "L
    // " or "T ".
    const bool in_line = location["uri"] == uri(line);
    const std::string text = in_line ? open_line : cp1252_to_utf8(test_support::read_file(train));
    const std::size_t number = location["range"]["start"]["line"];
    std::size_t from = 0;
    for (std::size_t n = 0; n < number; ++n) from = text.find('\n', from) + 1;
    return (in_line ? "L " : "T ") + text.substr(from, text.find_first_of("\r\n", from) - from);
  }
};

TEST_P(Linking, LeadsFromARowToTheRowsAtItsPlaceInEitherFile) {
  const LinkCase& c = GetParam();
  std::string edited = line_text;
  // The added signboard goes in on the line after the "[cartelli]" header.
  edited.insert(edited.find('\n', edited.find("[cartelli]")) + 1,
                std::string(kAddedSignboard) + "\r\n");
  const std::string train_text = cp1252_to_utf8(test_support::read_file(train));
  // The line is opened whenever the question is asked from it or partner_open holds; otherwise its
  // rows come from disk.
  const bool line_open = !c.from_train || c.partner_open;
  const std::string shown_line = line_open ? edited : cp1252_to_utf8(test_support::read_file(line));
  const std::string& asked_text = c.from_train ? train_text : shown_line;
  std::string opened = (c.from_train || c.partner_open ? open(train, train_text) : "") +
                       (line_open ? open(line, edited) : "");
  // The position is column 2 of the first row holding the case's text, and references also pass
  // includeDeclaration.
  json params = {{"position", at(line_number_of(asked_text, c.row), 2)}};
  if (c.method == "textDocument/references")
    params["context"] = {{"includeDeclaration", c.declaration}};
  const Served s =
      serve(start() + opened + ask(2, c.method, c.from_train ? train : line, params) + finish());
  EXPECT_EQ(answer(s.messages, 1)["result"]["capabilities"][c.capability], true);
  std::vector<std::string> reached;
  const json locations = answer(s.messages, 2)["result"];
  for (const json& location : locations) reached.push_back(row_at(location, shown_line));
  EXPECT_EQ(reached, c.to);
}

// The speed run at 900 m reaches the line's board at 900 m on disk. The station at 3300 m reaches
// the gradient from 3100 m and the added signboard, which only the open line holds. The board at
// 900 m reaches its train speed run, with itself first when the declaration is asked for.
INSTANTIATE_TEST_SUITE_P(
    Rows, Linking,
    ::testing::Values(LinkCase{"FromASpeedRunToItsBoardInTheLineOnDisk",
                               "textDocument/definition",
                               "definitionProvider",
                               true,
                               false,
                               "velocita,     900,",
                               {"L indicatori_vmax,  900,  60,  80,  80,  0,  ,  ,  ,  0"}},
                      LinkCase{"FromAStationToItsGradientAndASignboardOnlyTheOpenLineHolds",
                               "textDocument/definition",
                               "definitionProvider",
                               true,
                               true,
                               "stazione,    3300,",
                               {"L pendenza,  3100,   0", std::string("L ") + kAddedSignboard}},
                      LinkCase{"FromABoardToItselfAndTheSpeedRunOfTheTrainOnDisk",
                               "textDocument/references",
                               "referencesProvider",
                               false,
                               false,
                               "indicatori_vmax,  900,",
                               {"L indicatori_vmax,  900,  60,  80,  80,  0,  ,  ,  ,  0",
                                "T velocita,     900,    80"},
                               true},
                      LinkCase{"FromABoardToTheSpeedRunAloneWithoutTheDeclaration",
                               "textDocument/references",
                               "referencesProvider",
                               false,
                               true,
                               "indicatori_vmax,  900,",
                               {"T velocita,     900,    80"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SymbolQueryCase {
  const char* name;
  std::string query;
  std::vector<std::string> found;  // each symbol's name, its file's "L" or "T" before it
};

class WorkspaceSymbols : public Protocol, public ::testing::WithParamInterface<SymbolQueryCase> {};

// Only the train is open: the line's symbols come from disk.
TEST_P(WorkspaceSymbols, FindStationsSignalsAndSignboardsOfBothDescriptions) {
  const Served s = serve(start() + open(train, cp1252_to_utf8(test_support::read_file(train))) +
                         request(2, "workspace/symbol", {{"query", GetParam().query}}) + finish());
  EXPECT_EQ(answer(s.messages, 1)["result"]["capabilities"]["workspaceSymbolProvider"], true);
  std::vector<std::string> found;
  const json symbols = answer(s.messages, 2)["result"];
  for (const json& symbol : symbols) {
    const bool in_line = symbol["location"]["uri"] == uri(line);
    found.push_back((in_line ? "L " : "T ") + symbol["name"].get<std::string>());
  }
  EXPECT_EQ(found, GetParam().found);
}

// Queries match station names in any case and signboard texts. "950 m" finds the signal at 950 m.
// Because the kilometres fall from 137,350 m at 0 m, km 136+400 lies at 137,350 − 136,400 = 950 m.
INSTANTIATE_TEST_SUITE_P(
    Queries, WorkspaceSymbols,
    ::testing::Values(
        SymbolQueryCase{"AStationByName", "castelverso", {"T station 2/25 CASTELVERSO at 3,300 m"}},
        SymbolQueryCase{
            "TheLinesSignboardsByTheirText",
            "Cavalcavia",
            {"L signboard 1/53 (Cavalcavia) at 350 m", "L signboard 16/53 (Cavalcavia) at 21,300 m",
             "L signboard 36/53 (Cavalcavia) at 73,700 m",
             "L signboard 45/53 (Cavalcavia) at 100,300 m"}},
        SymbolQueryCase{"ASignalByMetres", "950 m", {"T signal 1/56 at 950 m"}},
        // The line's kilometres run down from km 137+350 at 0 m.
        SymbolQueryCase{"ASignalByKilometre", "km 136+400", {"T signal 1/56 at 950 m"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProtocolStart, ASecondInitializeIsRefused) {
  const test_support::TempDir dir;
  const auto run = test_support::run_tracciato({"lsp"}, dir.path(),
                                               request(1, "initialize") + request(2, "initialize"));
  json second;
  for (const json& m : messages_in(run.out))
    if (m.contains("id") && m["id"] == 2) second = m;
  EXPECT_EQ(second["error"]["code"], -32600) << run.out;
}

struct FormattingCase {
  const char* name;
  std::vector<std::string> rows;  // after the train's "[generale]", on lines 1 upward
  json range;                     // the lines a range formatting asks for; null for all
  std::vector<std::pair<int, std::string>> edits;  // each changed line and its new text
  std::string warning;  // the start of what the editor is shown instead of edits
};

// A line's length in UTF-16 units, for a line of characters all below U+10000.
int utf16_units_of(const std::string& utf8) {
  // Gives the same count as utf16_length_of_line, taken over a whole string.
  return static_cast<int>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

class Formatting : public ::testing::TestWithParam<FormattingCase> {};

TEST_P(Formatting, ReplacesEachChangedLineUpToItsLineEndOrShowsWhyNot) {
  const FormattingCase& c = GetParam();
  test_support::TempDir dir;
  const std::string uri = lsp::uri_of_path(shown_path(dir / "A_1-.txt"));
  std::vector<std::string> lines = {"[generale]"};
  lines.insert(lines.end(), c.rows.begin(), c.rows.end());
  lines.emplace_back("[fine]");
  std::string text;
  // Each row is on its own line ending in CR LF, and lines[0] is "[generale]", so lines[k] is line
  // k.
  for (const std::string& l : lines) text += l + "\r\n";
  json params = {{"textDocument", {{"uri", uri}}}, {"options", {{"tabSize", 4}}}};
  if (!c.range.is_null()) params["range"] = c.range;
  const std::string input =
      request(1, "initialize") +
      notification(
          "textDocument/didOpen",
          {{"textDocument",
            {{"uri", uri}, {"languageId", "tracciato"}, {"version", 1}, {"text", text}}}}) +
      request(2, c.range.is_null() ? "textDocument/formatting" : "textDocument/rangeFormatting",
              params);
  const std::vector<json> messages =
      messages_in(test_support::run_tracciato({"lsp"}, dir.path(), input).out);
  json result;
  std::string shown;
  for (const json& m : messages) {
    // value() keeps null where the reply holds an error instead, which then fails the array check.
    if (m.contains("id") && m["id"] == 2) result = m.value("result", json());
    if (m.value("method", "") == "window/showMessage") {
      EXPECT_EQ(m["params"]["type"], 2) << m;
      shown = m["params"]["message"];
    }
  }
  ASSERT_TRUE(result.is_array()) << messages.size() << " messages, none answers";
  json expected = json::array();
  for (const auto& [line, new_text] : c.edits) {
    // An edit spans a whole changed line from column 0 to its UTF-16 length, leaving the line end
    // in place.
    const int end = utf16_units_of(lines.at(static_cast<std::size_t>(line)));
    expected.push_back({{"range",
                         {{"start", {{"line", line}, {"character", 0}}},
                          {"end", {{"line", line}, {"character", end}}}}},
                        {"newText", new_text}});
  }
  EXPECT_EQ(result, expected);
  // Only a warning (message type 2) may be shown beside the answer.
  if (c.warning.empty()) {
    EXPECT_EQ(shown, "");
  } else {
    EXPECT_NE(shown.find(c.warning), std::string::npos) << shown;
  }
}

json lines_range(int first, int first_column, int last, int last_column) {
  return {{"start", {{"line", first}, {"character", first_column}}},
          {"end", {{"line", last}, {"character", last_column}}}};
}

INSTANTIATE_TEST_SUITE_P(
    Requests, Formatting,
    ::testing::Values(
        FormattingCase{"MisalignedRowsTakeTheWritersColumns",
                       {"velocita,0,30", "velocita ,  12950 ,85"},
                       nullptr,
                       {{1, "velocita,       0,    30"}, {2, "velocita,   12950,    85"}},
                       ""},
        FormattingCase{"ARangeOfWholeLinesLaysOutOnlyItsLines",
                       {"velocita,0,30", "velocita,50,40", "velocita,100,50"},
                       lines_range(2, 0, 3, 0),
                       {{2, "velocita,      50,    40"}},
                       ""},
        FormattingCase{"ARangeWithinALineLaysOutThatLine",
                       {"velocita,0,30", "velocita,50,40"},
                       lines_range(1, 3, 1, 5),
                       {{1, "velocita,       0,    30"}},
                       ""},
        FormattingCase{"AnAccentedTextFieldIsKeptAndTheEditEndsInUtf16",
                       {"stazione,0,7,300,1,0,0,4,1,0,2,1,1,1,14,10,0,\tBRENZANÒ C.le"},
                       nullptr,
                       {{1,
                         "stazione,       0,  7,  300,  1, 0, 0,  4,1,0,  2,1,1,    1,  "
                         "14,10, 0,\tBRENZANÒ C.le"}},
                       ""},
        FormattingCase{"LaidOutRowsGiveNoEdit",
                       {"velocita,       0,    30", "velocita,      50,    40"},
                       nullptr,
                       {},
                       ""},
        FormattingCase{"ACharacterWindows1252CannotHoldLeavesTheRowsWithAWarning",
                       {"velocita,0,30", "-- nota ☃"},
                       nullptr,
                       {},
                       "tracciato leaves the rows as they are: the description holds characters "
                       "Windows-1252 cannot hold"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HintFixCase {
  const char* name;
  std::string row;                                         // a row of the exported train
  std::string written;                                     // what the author writes instead
  std::vector<std::pair<std::string, std::string>> fixes;  // each fix's title and new text
  bool inserts = false;  // the fixes write at the finding's start instead of over its text
};

class HintFixes : public Protocol, public ::testing::WithParamInterface<HintFixCase> {};

// Each value a help: hint tells to write is a fix replacing the finding's text with it.
TEST_P(HintFixes, WriteEachValueTheHintTellsInPlaceOfTheFindingsText) {
  const HintFixCase& c = GetParam();
  // The row is replaced in the exported train, and only the findings on that row that carry data
  // are sent back.
  std::string text = cp1252_to_utf8(test_support::read_file(train));
  ASSERT_NE(text.find(c.row), std::string::npos);
  text.replace(text.find(c.row), c.row.size(), c.written);
  const int row = line_number_of(text, c.written);
  json hinted = json::array();
  for (const json& d : published(serve(start() + open(train, text) + finish()).messages, train))
    if (d["range"]["start"]["line"] == row && d.contains("data")) hinted.push_back(d);
  ASSERT_FALSE(hinted.empty()) << text;
  const Served s = serve(start() + open(train, text) +
                         ask(2, "textDocument/codeAction", train,
                             {{"range", {{"start", at(row, 0)}, {"end", at(row, 0)}}},
                              {"context", {{"diagnostics", hinted}}}}) +
                         finish());
  std::vector<std::pair<std::string, std::string>> offered;
  const json actions = answer(s.messages, 2)["result"];
  // Each action must hold one edit that starts at its finding's start and ends at its end, or at
  // its start where the case inserts. An action is preferred just when the case offers a single
  // choice.
  for (const json& action : actions) {
    const json& edits = action["edit"]["changes"][uri(train)];
    ASSERT_EQ(edits.size(), 1U) << action;
    const json& found = action["diagnostics"][0]["range"];
    EXPECT_EQ(edits[0]["range"]["start"], found["start"]) << action;
    EXPECT_EQ(edits[0]["range"]["end"], c.inserts ? found["start"] : found["end"]) << action;
    EXPECT_EQ(action.value("isPreferred", false), c.fixes.size() == 1) << action;
    offered.emplace_back(action["title"], edits[0]["newText"]);
  }
  EXPECT_EQ(offered, c.fixes) << hinted;
}

// "82,5" gives 82 and 83, the whole values either side, and "1.05" gives 1 and 2. "+80" and "8O"
// both give 80, and "14:09:45" gives three fields. A row missing its last field gets ", 0"
// inserted, and "80 km/h" gets no action.
INSTANTIATE_TEST_SUITE_P(
    Hints, HintFixes,
    ::testing::Values(HintFixCase{"ADecimalCommaOffersTheWholeValuesEitherSide",
                                  "velocita,     900,    80",
                                  "velocita,     900,    82,5",
                                  {{"Write 82", "82"}, {"Write 83", "83"}}},
                      HintFixCase{"ADecimalPointOffersTheWholeValuesEitherSide",
                                  "percentuale massa frenata,    105",
                                  "percentuale massa frenata,    1.05",
                                  {{"Write 1", "1"}, {"Write 2", "2"}}},
                      HintFixCase{"APlusSignIsDropped",
                                  "velocita,     900,    80",
                                  "velocita,     900,    +80",
                                  {{"Write 80", "80"}}},
                      HintFixCase{"TheLetterOBecomesAZero",
                                  "velocita,     900,    80",
                                  "velocita,     900,    8O",
                                  {{"Write 80", "80"}}},
                      HintFixCase{"ATimeOfDayBecomesThreeFields",
                                  "orologio,    14              9             45 ",
                                  "orologio, 14:09:45",
                                  {{"Write 14, 9, 45", "14, 9, 45"}}},
                      HintFixCase{"AShortRowEndsWithTheZerosEmptyFieldsReadAs",
                                  "velocita,     900,    80",
                                  "velocita,     900",
                                  {{"End the row with \", 0\"", ", 0"}},
                                  true},
                      HintFixCase{"AHintThatTellsNoValueOffersNoFix",
                                  "velocita,     900,    80",
                                  "velocita,     900,    80 km/h",
                                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tracciato
