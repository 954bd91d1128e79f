#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"
#include "commands/lsp/features.h"
#include "commands/lsp/workspace.h"
#include "compile/format_description.h"
#include "model/positions.h"

namespace tracciato::lsp {

// The language server's state and its answers. Messages come in batches: the edits of a
// batch are applied, and the descriptions they change are checked once, on their latest
// text, when the batch ends or another kind of message comes; a burst of edits costs one
// check.
class Server {
 public:
  using Send = std::function<void(const std::string& body)>;
  // `lay_out` formats rows; a test gives one that errs, which the proof refuses.
  explicit Server(Send send, LayOut lay_out = lay_out_rows)
      : send_(std::move(send)), lay_out_(lay_out) {}

  void handle(std::string_view body);
  // Checks what the messages handled since the last call changed, and publishes.
  void publish_diagnostics();
  // A message stream that cannot be read any further.
  void stream_broken(const std::string& problem);

  bool exit_requested() const { return exit_requested_; }
  // As the protocol asks: 0 after a shutdown request, 1 otherwise.
  ExitStatus exit_status() const { return shut_down_ ? ExitStatus::kOk : ExitStatus::kError; }

 private:
  using json = nlohmann::json;
  // What the server does with a method: a request's answer, or a notification's handling.
  struct Method {
    json (Server::*answer)(const json&) = nullptr;
    void (Server::*note)(const json&) = nullptr;
    bool always = false;  // handled before initialize and after shutdown too
  };
  static const Method* method_of(std::string_view name);
  void request(const json& id, const std::string& method, const json& params);
  void notification(const std::string& method, const json& params);
  json initialize(const json& params);
  json shutdown(const json& params);
  void exit(const json& params);
  json hover(const json& params);
  json signature(const json& params);
  json symbols(const json& params);
  json folds(const json& params);
  json hints(const json& params);
  void configure(const json& params);
  json complete(const json& params);
  json fix(const json& params);
  json format_document(const json& params);
  json format_range(const json& params);
  json format(const json& params, LineRange lines);
  json definition(const json& params);
  json references(const json& params);
  json links(const json& params, bool references);
  json workspace_symbols(const json& params);
  void refuse_format(const std::string& why);
  const OpenDocument* described(const json& params, bool& train);
  LineKilometres kilometres(const std::string& path);
  void respond(const json& id, json result);
  void fail(const json& id, int code, const std::string& message);
  void notify(const std::string& method, json params);
  void open(const json& params);
  void change(const json& params);
  void close(const json& params);
  void saved(const json& params);
  void files_changed(const json& params);
  void watch_descriptions(const json& params);
  void check(const std::string& path, const DescriptionPair& pair);
  void publish(const std::string& path, const std::string& uri, json diagnostics);
  void clear_unneeded();

  Send send_;
  LayOut lay_out_;
  Workspace workspace_;
  std::set<std::string> changed_;  // paths of descriptions to check again
  // Paths whose last published diagnostics are not empty, with the URI they went to.
  std::map<std::string, std::string> published_;
  // The findings with a code last published for each path, which its hover explains.
  std::map<std::string, std::vector<CodedFinding>> coded_;
  // The stations' platforms as the last check of each train placed them, by path.
  std::map<std::string, std::vector<StationPlatform>> platforms_;
  // What the client said it can do when it initialized.
  bool snippets_ = false;
  bool watches_files_ = false;
  bool field_names_ = false;  // inlay hints name the fields
  int sent_requests_ = 0;
  bool initialized_ = false;
  bool shut_down_ = false;
  bool exit_requested_ = false;
};

}  // namespace tracciato::lsp
