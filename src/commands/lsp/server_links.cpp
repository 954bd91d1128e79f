// The server's answers that join a description to its partner: definitions, references
// and the symbols of the whole workspace.
#include <set>

#include "commands/lsp/held_rows.h"
#include "commands/lsp/links.h"
#include "commands/lsp/place_symbols.h"
#include "commands/lsp/protocol.h"
#include "commands/lsp/server.h"
#include "model/file_names.h"

namespace tracciato::lsp {

namespace {

std::string file_name(const std::string& path) {
  return path.substr(path.find_last_of("/\\") + 1);
}

}  // namespace

nlohmann::json Server::definition(const json& params) {
  return links(params, false);
}

nlohmann::json Server::references(const json& params) {
  return links(params, true);
}

// The rows of the description asked about and of its partner, from the editor or the
// disk, linked where the request's position is.
nlohmann::json Server::links(const json& params, bool references) {
  const std::string path = path_of(params);
  const auto name = description_name(path);
  const auto pair = workspace_.pair_of(path);
  if (!name || !pair) return json::array();
  const Position at = position_of(params.at("position"));
  const HeldRows line(workspace_, pair->line_path, false);
  const HeldRows train(workspace_, pair->train_path, true);
  const RowsOfPair rows{line.rows(), train.rows()};
  const Side side = name->kind == DescriptionKind::kTrain ? Side::kTrain : Side::kLine;
  const bool declaration =
      references && params.value("context", json::object()).value("includeDeclaration", false);
  const std::vector<RowLink> found = references ? lsp::references(rows, side, at.line, declaration)
                                                : definitions(rows, side, at.line);
  return to_json(found, line.uri(), train.uri());
}

// Every open description and both of its pair, each once.
nlohmann::json Server::workspace_symbols(const json& params) {
  const std::string query = params.at("query").get<std::string>();
  std::set<std::string> paths;
  for (const auto& [path, d] : workspace_.documents()) {
    paths.insert(path);
    if (const auto pair = workspace_.pair_of(path))
      paths.insert({pair->line_path, pair->train_path});
  }
  paths.erase("");
  json found = json::array();
  for (const std::string& path : paths) {
    const auto name = description_name(path);
    if (!name) continue;
    const HeldRows held(workspace_, path, name->kind == DescriptionKind::kTrain);
    const auto symbols = place_symbols(held.rows(), held.text(), query, kilometres(path));
    for (json& s : to_json(symbols, held.uri(), file_name(path))) found.push_back(std::move(s));
  }
  return found;
}

}  // namespace tracciato::lsp
