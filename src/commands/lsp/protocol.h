#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/lsp/features.h"
#include "commands/lsp/links.h"
#include "commands/lsp/place_symbols.h"
#include "commands/lsp/text_document.h"
#include "compile/format_description.h"

namespace tracciato::lsp {

// The protocol's JSON for what the features answer, and the values requests carry.

// JSON-RPC's error codes and the protocol's own.
namespace error_code {
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;
}  // namespace error_code

// A request answered with an error rather than a result.
struct RequestError : std::runtime_error {
  RequestError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
  int code;
};

// Parameters a request cannot be answered with, though they are well-formed JSON.
struct InvalidParams : RequestError {
  explicit InvalidParams(const std::string& message)
      : RequestError(error_code::kInvalidParams, message) {}
};

// A `Position`; lines and characters beyond what a document can hold are clamped past
// its end, negative ones refused.
Position position_of(const nlohmann::json& p);
// The path of a request's text document; empty for a URI that names no file.
std::string path_of(const nlohmann::json& params);

// Whether inlay hints name the fields, as `{"tracciato": {"inlayHints": {"fieldNames":
// true}}}` in initialize's options or the client's settings says; nothing where they
// do not say.
std::optional<bool> field_names_setting(const nlohmann::json& options);

// What the server offers in answer to `initialize`.
nlohmann::json capabilities();

nlohmann::json to_json(const LineSpan& span);
nlohmann::json to_json(const std::optional<Hover>& hover);
nlohmann::json to_json(const std::optional<SignatureHelp>& help);
nlohmann::json to_json(const Position& p);
nlohmann::json to_json(const TextSpan& span);
nlohmann::json to_json(std::span<const DocumentSymbol> symbols);
nlohmann::json to_json(std::span<const FoldingRange> ranges);
nlohmann::json to_json(std::span<const InlayHint> hints);
nlohmann::json to_json(std::span<const CompletionItem> items);
// Each fix as a code action on `uri`, with the diagnostics of the request it resolves.
nlohmann::json to_json(std::span<const Fix> fixes, const std::string& uri,
                       const nlohmann::json& diagnostics);

// Each link as a location in the line's or the train's document.
nlohmann::json to_json(std::span<const RowLink> links, const std::string& line_uri,
                       const std::string& train_uri);
// Each symbol as found in the document at `uri`, `container` naming the document.
nlohmann::json to_json(std::span<const PlaceSymbol> symbols, const std::string& uri,
                       const std::string& container);

// One text edit per changed line of `document`: the line's characters, not its line end,
// replaced by the new bytes as UTF-8.
nlohmann::json to_json(std::span<const LineEdit> edits, const TextDocument& document);

// The findings with an error code among published diagnostics.
std::vector<CodedFinding> coded_findings_of(const nlohmann::json& diagnostics);

// The diagnostics of a code action request as far as a fix reads them.
std::vector<Fixable> fixables_of(const nlohmann::json& diagnostics);

}  // namespace tracciato::lsp
