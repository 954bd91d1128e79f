#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/failure.h"
#include "compile/decompile/compiled_input.h"
#include "format/dump_decoder.h"
#include "model/file_names.h"
#include "platform/input_file.h"

namespace tracciato {

// How NAME_linea.dat is read: held whole, or opened and read a piece at a time as the
// set is used, so that its megabytes are never held whole.
enum class GeometryReading { kWhole, kPieceByPiece };

// A compiled set read from NAME_NUMBER.sim and, beside it, NAME_NUMBER.dat and
// NAME_linea.dat (which may be absent).
struct CompiledSetFiles {
  std::filesystem::path dir;  // where the .sim stands
  ScenarioNames names;        // from the file name
  std::vector<std::uint8_t> header;
  std::vector<std::uint8_t> cells;
  std::optional<std::vector<std::uint8_t>> geometry;
  std::filesystem::path geometry_path;
  std::shared_ptr<InputFile> geometry_file;  // open, when read a piece at a time
  CompiledSet set() const;
  // What reading the geometry whole tells of damage or a failed read found in it when
  // it is read a piece at a time.
  Failure geometry_damage(const DecodeError& error) const;
  Failure geometry_unread(const ReadError& error) const;
};

// Reads the set a .sim file names; a damaged file is a failure with status 1.
Result<CompiledSetFiles> read_set_files(const std::string& sim,
                                        GeometryReading reading = GeometryReading::kWhole);

// The file names of a set: NAME_NUMBER.sim, NAME_NUMBER.dat and, when given, NAME_linea.dat.
std::string set_file_names(const ScenarioNames& names, bool geometry);

}  // namespace tracciato
