/*
 * Holds a description's rows: the editor's open copy and its URI when there is one, else the
 * stored file converted from CP-1252 to UTF-8 and read into rows.
 */
#include "commands/lsp/held_rows.h"

#include "base/cp1252.h"
#include "commands/lsp/file_uri.h"

namespace tracciato::lsp {

HeldRows::HeldRows(Workspace& workspace, const std::string& path, bool train)
    : open_(workspace.find(path)), train_(train) {
  if (path.empty()) return;
  if (open_ != nullptr) {
    uri_ = open_->uri;
    return;
  }
  uri_ = uri_of_path(path);
  const auto file = workspace.description(path);
  const auto stored = file->exists() ? file->load() : std::nullopt;
  if (!stored) return;
  text_ = cp1252_to_utf8(*stored);
  rows_ = read_rows(text_, train);
}

}  // namespace tracciato::lsp
