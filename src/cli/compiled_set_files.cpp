/*
 * Reads a compiled set from disk, given the path of its .sim header. The name in that file's name
 * locates the cells file and the optional geometry file in the same folder. Header and cells are
 * always read whole and checked for damage, while the geometry is either read whole or kept open
 * for reads piece by piece, as `GeometryReading` asks. Helpers turn failed opens, failed reads and
 * damage into `Failure` values that carry the shown path and byte offset; `read_set_files` catches
 * the ones thrown and returns them as its result.
 */
#include "cli/compiled_set_files.h"

#include "base/utf8_path.h"
#include "format/dump_decoder.h"
#include "platform/input_file.h"

namespace tracciato {

namespace {

namespace fs = std::filesystem;

// NAME_NUMBER.sim: NAME takes every underscore before NUMBER, which holds none.
std::optional<ScenarioNames> names_of_header_file(const std::string& file) {
  // Example: "Linea_12.sim" gives stem "Linea_12" and names ("Linea", "12"), and "A_B_3.sim" gives
  // ("A_B", "3"). A bare ".sim" fails the length test, and "_3.sim" fails because the underscore
  // is at 0.
  const std::string suffix = ".sim";
  if (file.size() <= suffix.size() ||
      file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::nullopt;
  }
  const std::string stem = file.substr(0, file.size() - suffix.size());
  const std::size_t underscore = stem.rfind('_');
  if (underscore == std::string::npos || underscore == 0) return std::nullopt;
  return ScenarioNames{stem.substr(0, underscore), stem.substr(underscore + 1)};
}

InputFile opened(const fs::path& file) {
  std::string why;
  auto input = InputFile::open(file, why);
  // Throws rather than returns, so a missing file ends `read_set_files` through its catch.
  if (!input) throw file_failure("cannot read " + shown_path(file) + ": " + why);
  return std::move(*input);
}

Failure unread(const fs::path& file, const ReadError& error) {
  return file_failure(shown_path(file) + ": offset " + std::to_string(error.offset()) + ": " +
                      error.what());
}

// Damage is a failure with `ExitStatus::kError`, while open and read failures go through
// `file_failure`.
Failure damaged(const fs::path& file, const DecodeError& damage) {
  return {ExitStatus::kError,
          shown_path(file) + ": offset " + std::to_string(damage.offset()) + ": " + damage.what()};
}

std::vector<std::uint8_t> read_bytes(const fs::path& file) {
  InputFile input = opened(file);
  try {
    // A `ReadError` raised partway through is thrown again with the path added.
    return input.read_all();
  } catch (const ReadError& error) {
    throw unread(file, error);
  }
}

// The file's bytes; a damaged file is a failure with status 1.
std::vector<std::uint8_t> undamaged_bytes(CompiledKind kind, const fs::path& file) {
  std::vector<std::uint8_t> bytes = read_bytes(file);
  if (const auto damage = find_damage(kind, bytes)) throw damaged(file, *damage);
  return bytes;
}

}  // namespace

CompiledSet CompiledSetFiles::set() const {
  CompiledSet s{header, cells, std::nullopt};
  // The span points into this object's vector, so the set must not outlive it.
  if (geometry) s.geometry = std::span<const std::uint8_t>(*geometry);
  // The lambda holds its own copy of the shared pointer, so the file stays open as long as the
  // callback exists.
  if (geometry_file) {
    s.geometry =
        GeometryBytes(geometry_file->size(),
                      [file = geometry_file](std::uint64_t offset, std::span<std::uint8_t> into) {
                        file->read_at(offset, into);
                      });
  }
  return s;
}

Failure CompiledSetFiles::geometry_damage(const DecodeError& error) const {
  return damaged(geometry_path, error);
}

Failure CompiledSetFiles::geometry_unread(const ReadError& error) const {
  return unread(geometry_path, error);
}

std::string set_file_names(const ScenarioNames& n, bool geometry) {
  std::string text = header_file_name(n.base_name, n.train_number) + ", " +
                     cell_file_name(n.base_name, n.train_number);
  if (geometry) text += " and " + geometry_file_name(n.base_name);
  return text;
}

Result<CompiledSetFiles> read_set_files(const std::string& sim, GeometryReading reading) {
  const fs::path header = utf8_path(sim);
  const std::string name = shown_path(header.filename());
  const auto names = names_of_header_file(name);
  if (!names) return usage_failure("'" + sim + "' is not a header file NAME_NUMBER.sim");
  CompiledSetFiles files;
  // A bare file name has an empty parent, and "." keeps the joined paths relative to the current
  // folder.
  files.dir = header.parent_path().empty() ? fs::path(".") : header.parent_path();
  files.names = *names;
  const fs::path cells =
      files.dir / utf8_path(cell_file_name(names->base_name, names->train_number));
  const fs::path geometry = files.dir / utf8_path(geometry_file_name(names->base_name));
  // Set even when the file is absent, so `geometry_damage` and `geometry_unread` can name it.
  files.geometry_path = geometry;
  try {
    files.header = undamaged_bytes(CompiledKind::kHeader, header);
    files.cells = undamaged_bytes(CompiledKind::kCells, cells);
    std::error_code ec;
    // `symlink_status` also reports a link whose target is gone, so such a geometry counts as
    // present and its open throws. With `ec`, an error in either test gives false, so the file is
    // treated as absent.
    const bool present = fs::exists(fs::symlink_status(geometry, ec)) || fs::exists(geometry, ec);
    // At most one of `geometry` and `geometry_file` is set.
    if (present && reading == GeometryReading::kWhole) {
      files.geometry = undamaged_bytes(CompiledKind::kGeometry, geometry);
    } else if (present) {
      files.geometry_file = std::make_shared<InputFile>(opened(geometry));
    }
  } catch (const Failure& failure) {
    return failure;
  }
  return files;
}

}  // namespace tracciato
