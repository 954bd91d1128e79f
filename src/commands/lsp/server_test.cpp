#include "commands/lsp/server.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/lsp/file_uri.h"

namespace tracciato::lsp {
namespace {

using nlohmann::json;

// A layout with a fault: it lays the rows out, then changes a speed.
std::string lay_out_changing_a_speed(std::string_view text, DescriptionKind kind, LineRange range) {
  std::string out = lay_out_rows(text, kind, range);
  out.replace(out.find("    30"), 6, "    35");
  return out;
}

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
  EXPECT_EQ(shown["type"], 2);
  EXPECT_NE(shown["message"].get<std::string>().find("the formatted text compiles to another"),
            std::string::npos)
      << shown;
}

}  // namespace
}  // namespace tracciato::lsp
