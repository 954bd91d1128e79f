#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/lsp/description_rows.h"
#include "commands/lsp/workspace.h"

namespace tracciato::lsp {

// A description's rows as the editor holds it, else as stored on disk; no rows where
// neither holds it. The rows read from disk view the text kept here, so it stays put.
class HeldRows {
 public:
  HeldRows(Workspace& workspace, const std::string& path, bool train);
  HeldRows(const HeldRows&) = delete;
  HeldRows& operator=(const HeldRows&) = delete;

  const std::vector<TextRow>& rows() const {
    return open_ != nullptr ? open_->rows(train_) : rows_;
  }
  std::string_view text() const { return open_ != nullptr ? open_->text.text() : text_; }
  // Where the editor finds it: the URI it opened it by, else the file's.
  const std::string& uri() const { return uri_; }

 private:
  const OpenDocument* open_ = nullptr;
  bool train_ = false;
  std::string text_;
  std::vector<TextRow> rows_;
  std::string uri_;
};

}  // namespace tracciato::lsp
