#include "commands/lsp/server.h"

#include <map>

#include "base/cp1252.h"
#include "cli/findings.h"
#include "cli/version.h"
#include "commands/lsp/diagnostics.h"
#include "commands/lsp/features.h"
#include "commands/lsp/file_uri.h"
#include "commands/lsp/held_rows.h"
#include "commands/lsp/protocol.h"
#include "compile/format_description.h"
#include "model/description_files.h"
#include "model/header_records.h"

namespace tracciato::lsp {

namespace {

using nlohmann::json;
using namespace error_code;

// No message of the protocol nests nearly this deep. Copying or printing a value recurses
// once per level, so a deeper message is refused before it is parsed.
constexpr int kDeepestNesting = 64;

// Whether the arrays and objects of a JSON text nest deeper than `most`; brackets
// inside strings are text.
bool nested_deeper_than(std::string_view body, int most) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (in_string) {
      if (c == '\\') ++i;
      if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > most) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// A capability the client names in `initialize`; absent or not a boolean, it lacks it.
bool client_can(const json& params, const std::string& pointer) {
  try {
    const json& v = params.at(json::json_pointer(pointer));
    return v.is_boolean() && v.get<bool>();
  } catch (const json::exception&) {
    return false;
  }
}

std::optional<std::int64_t> version_of(const json& document) {
  const auto v = document.find("version");
  if (v == document.end() || !v->is_number_integer()) return std::nullopt;
  return v->get<std::int64_t>();
}

// A response has an id and a result or an error, and no method.
bool is_response(const json& message) {
  return message.is_object() && !message.contains("method") && message.contains("id") &&
         (message.contains("result") || message.contains("error"));
}

// Both descriptions: a train's line, and the trains beside a line.
json description_watchers() {
  return json::array({{{"globPattern", "**/*_linea.txt"}}, {{"globPattern", "**/*-.txt"}}});
}

// A path from a URI need not be UTF-8: what is not goes out replaced, never as an error.
std::string text_of(const json& message) {
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Stations fill header records 1 upward, below the first signboard text.
std::vector<StationPlatform> platforms_of(const Scenario& s) {
  std::vector<StationPlatform> platforms;
  for (int i = header_index::kFirstStation; i < s.signboard_record; ++i) {
    const StationView station(s.header.at(i));
    if (s.header.at(i) == HeaderRecord{}) continue;
    platforms.push_back({station.position, station.platform_start, station.platform_end});
  }
  return platforms;
}

// The editor's view of files, for mapping columns and naming notes' files.
class OpenFiles final : public EditorView {
 public:
  explicit OpenFiles(Workspace& w) : workspace_(w) {}
  std::string uri(const std::string& path) const override {
    const OpenDocument* d = workspace_.find(path);
    return d != nullptr ? d->uri : uri_of_path(path);
  }
  std::optional<std::string_view> line(const std::string& path, int line) const override {
    const OpenDocument* d = workspace_.find(path);
    if (d == nullptr) return std::nullopt;
    return d->text.line(line - 1);
  }
  std::string text(const std::string& path) const override {
    if (const OpenDocument* d = workspace_.find(path)) return d->text.text();
    auto file = workspace_.description(path);
    const auto stored = file->exists() ? file->load() : std::nullopt;
    return stored ? cp1252_to_utf8(*stored) : std::string();
  }

 private:
  Workspace& workspace_;
};

// Hover, completion and signature help on a document checked before: answered on its
// text as it is and what its last check found, ahead of the check of the edits before
// them, which may take long on a large description.
bool answered_before_check(const std::string& method, const json& params, Workspace& workspace) {
  if (method != "textDocument/hover" && method != "textDocument/completion" &&
      method != "textDocument/signatureHelp") {
    return false;
  }
  const auto document = params.find("textDocument");
  if (document == params.end() || !document->is_object()) return false;
  const auto uri = document->find("uri");
  if (uri == document->end() || !uri->is_string()) return false;
  const auto path = path_of_uri(uri->get<std::string>());
  const OpenDocument* d = path ? workspace.find(*path) : nullptr;
  return d != nullptr && d->checked;
}

}  // namespace

void Server::handle(std::string_view body) {
  if (nested_deeper_than(body, kDeepestNesting)) {
    publish_diagnostics();
    fail(nullptr, kParseError,
         "the message nests deeper than " + std::to_string(kDeepestNesting) + " levels");
    return;
  }
  json message;
  try {
    message = json::parse(body);
  } catch (const json::parse_error& e) {
    publish_diagnostics();
    fail(nullptr, kParseError, std::string("the message is not JSON: ") + e.what());
    return;
  }
  // Answers to the server's own requests: nothing waits on them.
  if (is_response(message)) return;
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    publish_diagnostics();
    fail(message.is_object() && message.contains("id") ? message["id"] : json(nullptr),
         kInvalidRequest, "a message without a method");
    return;
  }
  const std::string method = message["method"];
  const json params = message.value("params", json::object());
  // Edits wait to be checked together; what the author waits on while typing is answered
  // at once; anything else on checked text, in the order the messages came.
  if (!method.starts_with("textDocument/did") && !answered_before_check(method, params, workspace_))
    publish_diagnostics();
  if (message.contains("id")) {
    request(message["id"], method, params);
  } else {
    notification(method, params);
  }
}

const Server::Method* Server::method_of(std::string_view name) {
  static const std::map<std::string, Method, std::less<>> kMethods = {
      {"initialize", {.answer = &Server::initialize, .always = true}},
      {"shutdown", {.answer = &Server::shutdown}},
      {"textDocument/hover", {.answer = &Server::hover}},
      {"textDocument/signatureHelp", {.answer = &Server::signature}},
      {"textDocument/documentSymbol", {.answer = &Server::symbols}},
      {"textDocument/foldingRange", {.answer = &Server::folds}},
      {"textDocument/inlayHint", {.answer = &Server::hints}},
      {"workspace/didChangeConfiguration", {.note = &Server::configure}},
      {"textDocument/completion", {.answer = &Server::complete}},
      {"textDocument/codeAction", {.answer = &Server::fix}},
      {"textDocument/formatting", {.answer = &Server::format_document}},
      {"textDocument/rangeFormatting", {.answer = &Server::format_range}},
      {"textDocument/definition", {.answer = &Server::definition}},
      {"textDocument/references", {.answer = &Server::references}},
      {"workspace/symbol", {.answer = &Server::workspace_symbols}},
      {"initialized", {.note = &Server::watch_descriptions}},
      {"exit", {.note = &Server::exit, .always = true}},
      {"textDocument/didOpen", {.note = &Server::open}},
      {"textDocument/didChange", {.note = &Server::change}},
      {"textDocument/didClose", {.note = &Server::close}},
      {"textDocument/didSave", {.note = &Server::saved}},
      {"workspace/didChangeWatchedFiles", {.note = &Server::files_changed}}};
  const auto found = kMethods.find(name);
  return found == kMethods.end() ? nullptr : &found->second;
}

void Server::request(const json& id, const std::string& method, const json& params) {
  const Method* m = method_of(method);
  try {
    if (m == nullptr || !m->always) {
      if (!initialized_) throw RequestError(kServerNotInitialized, "initialize comes first");
      if (shut_down_) throw RequestError(kInvalidRequest, "the server has been shut down");
    }
    if (m == nullptr || m->answer == nullptr)
      throw RequestError(kMethodNotFound, "no method " + method);
    respond(id, (this->*m->answer)(params));
  } catch (const json::exception& e) {
    fail(id, kInvalidParams, method + ": malformed parameters: " + e.what());
  } catch (const InvalidParams& e) {
    fail(id, kInvalidParams, method + ": " + e.what());
  } catch (const RequestError& e) {
    fail(id, e.code, e.what());
  }
}

void Server::notification(const std::string& method, const json& params) {
  const Method* m = method_of(method);
  if (m == nullptr || m->note == nullptr) return;
  if (!m->always && (!initialized_ || shut_down_)) return;
  try {
    (this->*m->note)(params);
  } catch (const json::exception& e) {
    notify("window/logMessage",
           {{"type", 1}, {"message", method + ": malformed parameters: " + e.what()}});
  } catch (const RequestError& e) {
    notify("window/logMessage", {{"type", 1}, {"message", method + ": " + e.what()}});
  }
}

json Server::initialize(const json& params) {
  if (initialized_) throw RequestError(kInvalidRequest, "the server is initialized already");
  initialized_ = true;
  snippets_ =
      client_can(params, "/capabilities/textDocument/completion/completionItem/snippetSupport");
  watches_files_ =
      client_can(params, "/capabilities/workspace/didChangeWatchedFiles/dynamicRegistration");
  field_names_ =
      field_names_setting(params.value("initializationOptions", json::object())).value_or(false);
  return {{"capabilities", capabilities()},
          {"serverInfo", {{"name", "tracciato"}, {"version", std::string(project_version())}}}};
}

json Server::shutdown(const json& /*params*/) {
  shut_down_ = true;
  return nullptr;
}

void Server::exit(const json& /*params*/) {
  exit_requested_ = true;
}

void Server::saved(const json& params) {
  changed_.insert(path_of(params));
}

// The open description a request is about; nothing for a file that is not one.
const OpenDocument* Server::described(const json& params, bool& train) {
  const std::string path = path_of(params);
  const auto name = description_name(path);
  if (!name) return nullptr;
  train = name->kind == DescriptionKind::kTrain;
  return workspace_.find(path);
}

LineKilometres Server::kilometres(const std::string& path) {
  const auto pair = workspace_.pair_of(path);
  if (!pair) return LineKilometres(std::array<KilometricProgressive, 3>{});
  return kilometres_of(HeldRows(workspace_, pair->line_path, false).rows());
}

json Server::hover(const json& params) {
  bool train = false;
  const OpenDocument* d = described(params, train);
  if (d == nullptr) return nullptr;
  const std::string path = path_of(params);
  const Position at = position_of(params.at("position"));
  const auto platforms = platforms_.find(path);
  auto row = lsp::hover(
      d->rows(train), d->text.text(), at, kilometres(path),
      platforms == platforms_.end() ? std::span<const StationPlatform>() : platforms->second);
  const auto coded = coded_.find(path);
  if (coded == coded_.end()) return to_json(row);
  return to_json(
      explain_codes(std::move(row), coded->second, at, d->text.line(at.line).value_or("")));
}

json Server::signature(const json& params) {
  bool train = false;
  const OpenDocument* d = described(params, train);
  if (d == nullptr) return nullptr;
  return to_json(
      signature_help(d->rows(train), d->text.text(), position_of(params.at("position"))));
}

json Server::symbols(const json& params) {
  bool train = false;
  const OpenDocument* d = described(params, train);
  if (d == nullptr) return json::array();
  return to_json(document_symbols(d->rows(train), d->text.text(), kilometres(path_of(params))));
}

json Server::hints(const json& params) {
  bool train = false;
  const OpenDocument* d = described(params, train);
  if (d == nullptr) return json::array();
  const json& range = params.at("range");
  return to_json(inlay_hints(d->rows(train), position_of(range.at("start")).line,
                             position_of(range.at("end")).line, kilometres(path_of(params)),
                             field_names_));
}

void Server::configure(const json& params) {
  field_names_ =
      field_names_setting(params.value("settings", json::object())).value_or(field_names_);
}

json Server::folds(const json& params) {
  bool train = false;
  const OpenDocument* d = described(params, train);
  if (d == nullptr) return json::array();
  return to_json(folding_ranges(d->text.text()));
}

json Server::complete(const json& params) {
  bool train = false;
  const OpenDocument* d = described(params, train);
  if (d == nullptr) return json::array();
  return to_json(completion(d->text.text(), train, position_of(params.at("position")), snippets_));
}

json Server::fix(const json& params) {
  bool train = false;
  const OpenDocument* d = described(params, train);
  if (d == nullptr) return json::array();
  const json diagnostics = params.at("context").value("diagnostics", json::array());
  return to_json(code_actions(d->text.text(), fixables_of(diagnostics)), d->uri, diagnostics);
}

json Server::format_document(const json& params) {
  return format(params, LineRange{});
}

// A selection of whole lines ends at the start of the line after it, which stays as it is.
json Server::format_range(const json& params) {
  const json& range = params.at("range");
  const Position start = position_of(range.at("start"));
  const Position end = position_of(range.at("end"));
  if (end.line < start.line) throw InvalidParams("the range ends before it starts");
  const int last = end.character == 0 && end.line > start.line ? end.line - 1 : end.line;
  return format(params, {static_cast<std::size_t>(start.line), static_cast<std::size_t>(last)});
}

// The rows laid out as the compile proves they read the same, compiled with the partner
// as the editor or the disk holds it. A refusal is the author's to read, not an error
// of the request: nothing changes, and the editor shows why.
json Server::format(const json& params, LineRange lines) {
  const std::string path = path_of(params);
  const auto name = description_name(path);
  const OpenDocument* d = workspace_.find(path);
  if (!name || d == nullptr) return json::array();
  if (!unsaved_in(d->text.text()).empty()) {
    refuse_format(
        "the description holds characters Windows-1252 cannot hold; they would "
        "be laid out as \"?\"");
    return json::array();
  }
  const std::string text = d->text.stored_text();
  const auto pair = workspace_.pair_of(path);
  std::unique_ptr<Description> partner;
  if (pair) {
    const std::string& other =
        name->kind == DescriptionKind::kTrain ? pair->line_path : pair->train_path;
    if (!other.empty()) partner = workspace_.description(other);
  }
  const FormatSubject subject{
      .kind = name->kind,
      .text = text,
      .partner = partner != nullptr && partner->exists() ? partner->load() : std::nullopt,
      .names = pair ? pair->names : name->names};
  const Formatted result = format_description(subject, lines, lay_out_);
  if (result.outcome == Formatted::Outcome::kRefused) {
    refuse_format(cp1252_to_utf8(result.refusal));
    return json::array();
  }
  return to_json(line_edits(subject.text, result.text), d->text);
}

void Server::refuse_format(const std::string& why) {
  notify("window/showMessage",
         {{"type", 2}, {"message", "tracciato leaves the rows as they are: " + why}});
}

// The descriptions on disk are watched for other programs' changes to a partner of an open
// one, where the client can be asked to.
void Server::watch_descriptions(const json& /*params*/) {
  if (!watches_files_) return;
  const json registration = {{"id", "tracciato-descriptions"},
                             {"method", "workspace/didChangeWatchedFiles"},
                             {"registerOptions", {{"watchers", description_watchers()}}}};
  send_(text_of({{"jsonrpc", "2.0"},
                 {"id", "tracciato-" + std::to_string(++sent_requests_)},
                 {"method", "client/registerCapability"},
                 {"params", {{"registrations", json::array({registration})}}}}));
}

// A description changed on disk is checked again with every open one of its scenario: it
// is their partner, or it becomes one.
void Server::files_changed(const json& params) {
  for (const json& change : params.at("changes")) {
    const auto path = path_of_uri(change.at("uri").get<std::string>());
    const auto name = path ? description_name(*path) : std::nullopt;
    // An open description is checked as the editor holds it.
    if (!name || workspace_.find(*path) != nullptr) continue;
    for (const auto& [open, d] : workspace_.documents()) {
      const auto open_name = description_name(open);
      if (open_name && open_name->names.base_name == name->names.base_name &&
          folder_of(open) == folder_of(*path)) {
        changed_.insert(open);
      }
    }
  }
}

void Server::open(const json& params) {
  const json& doc = params.at("textDocument");
  const std::string path = path_of(params);
  if (path.empty()) return;
  OpenDocument& d =
      workspace_.open(path, doc.at("uri").get<std::string>(), doc.at("text").get<std::string>());
  d.version = version_of(doc);
  changed_.insert(path);
}

void Server::change(const json& params) {
  OpenDocument* d = workspace_.find(path_of(params));
  if (d == nullptr) return;
  for (const json& c : params.at("contentChanges")) {
    if (c.contains("range")) {
      const json& r = c.at("range");
      d->text.replace({position_of(r.at("start")), position_of(r.at("end"))},
                      c.at("text").get<std::string>());
    } else {
      d->text.replace_all(c.at("text").get<std::string>());
    }
  }
  d->version = version_of(params.at("textDocument"));
  workspace_.touch(*d);
  changed_.insert(path_of(params));
}

void Server::close(const json& params) {
  const std::string path = path_of(params);
  const OpenDocument* d = workspace_.find(path);
  if (d == nullptr) return;
  const std::string uri = d->uri;
  workspace_.close(path);
  changed_.erase(path);
  publish(path, uri, json::array());
  clear_unneeded();
}

// Findings of a partner that is not open are shown while an open description is checked
// with it, and cleared when none is.
void Server::clear_unneeded() {
  std::set<std::string> needed;
  for (const auto& [path, d] : workspace_.documents()) {
    needed.insert(path);
    const auto pair = workspace_.pair_of(path);
    if (!pair) continue;
    needed.insert(pair->line_path);
    needed.insert(pair->train_path);
  }
  for (auto it = published_.begin(); it != published_.end();) {
    if (needed.contains(it->first)) {
      ++it;
      continue;
    }
    notify("textDocument/publishDiagnostics",
           {{"uri", it->second}, {"diagnostics", json::array()}});
    it = published_.erase(it);
  }
}

void Server::publish(const std::string& path, const std::string& uri, json diagnostics) {
  if (auto coded = coded_findings_of(diagnostics); coded.empty()) {
    coded_.erase(path);
  } else {
    coded_[path] = std::move(coded);
  }
  if (diagnostics.empty()) {
    published_.erase(path);
  } else {
    published_[path] = uri;
  }
  json params = {{"uri", uri}, {"diagnostics", std::move(diagnostics)}};
  OpenDocument* d = workspace_.find(path);
  if (d != nullptr) d->checked = true;
  if (d != nullptr && d->version) params["version"] = *d->version;
  notify("textDocument/publishDiagnostics", std::move(params));
}

void Server::publish_diagnostics() {
  const std::set<std::string> paths = std::move(changed_);
  changed_.clear();
  // A line and its train edited together are one pair, checked once.
  std::set<std::pair<std::string, std::string>> checked;
  for (const std::string& path : paths) {
    const auto pair = workspace_.pair_of(path);
    if (pair && checked.insert({pair->line_path, pair->train_path}).second) check(path, *pair);
  }
}

void Server::check(const std::string& path, const DescriptionPair& pair) {
  const std::string no_train = "(no train description)";
  auto line = workspace_.description(pair.line_path);
  auto train = pair.train_path.empty() ? std::make_unique<MemoryDescription>(no_train, "")
                                       : workspace_.description(pair.train_path);
  const BuildRequest request{*line, *train, pair.names, 1};
  // A pair that compiles takes one run: a keystroke is checked in half the time.
  FindingList findings;
  const Scenario checked =
      check_descriptions(request, findings, CheckRun::kWhenCompileFailsGivingTheCheck);
  if (!pair.train_path.empty()) platforms_[pair.train_path] = platforms_of(checked);
  const OpenFiles files(workspace_);
  auto by_path = diagnostics_by_path(findings, files);
  // What the compiler itself says, and a missing line description, show on the edited file.
  const auto show_on_edited = [&](const std::string& from) {
    auto moved = by_path.extract(from);
    if (moved.empty() || from == path) return;
    json& list = by_path[path];
    if (list.is_null()) list = json::array();
    for (json& d : moved.mapped()) list.push_back(std::move(d));
  };
  show_on_edited("");
  if (!line->exists()) show_on_edited(pair.line_path);
  by_path.erase(no_train);
  for (const std::string& p : {pair.line_path, pair.train_path}) {
    if (p.empty()) continue;
    json diagnostics = by_path.contains(p) ? by_path[p] : json::array();
    const OpenDocument* open = workspace_.find(p);
    if (open != nullptr) {
      for (json& d : unsaved_characters(open->text.text())) diagnostics.push_back(std::move(d));
    }
    if (diagnostics.empty() && !published_.contains(p) && open == nullptr) continue;
    publish(p, files.uri(p), std::move(diagnostics));
  }
}

void Server::stream_broken(const std::string& problem) {
  fail(nullptr, kParseError, "the message stream cannot be read: " + problem);
  exit_requested_ = true;
}

void Server::respond(const json& id, json result) {
  send_(text_of({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}));
}

void Server::fail(const json& id, int code, const std::string& message) {
  send_(
      text_of({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}}));
}

void Server::notify(const std::string& method, json params) {
  send_(text_of({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}));
}

}  // namespace tracciato::lsp
