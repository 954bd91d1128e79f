#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "format/dump_decoder.h"

namespace tracciato {

// A geometry file's bytes, read a piece at a time: held whole in memory, or read from the
// file as they are needed, so that a set's plan is never held beside the one its proof
// compiles.
class GeometryBytes {
 public:
  // Reads exactly `into.size()` bytes from `offset`; throws ReadError.
  using Reader = std::function<void(std::uint64_t offset, std::span<std::uint8_t> into)>;

  // A held file serves where a set's geometry is asked for.
  GeometryBytes(std::span<const std::uint8_t> held)  // NOLINT(google-explicit-constructor)
      : held_(held), size_(held.size()) {}
  GeometryBytes(std::uint64_t size, Reader reader) : size_(size), reader_(std::move(reader)) {}

  std::uint64_t size() const { return size_; }
  bool held() const { return !reader_; }
  // The bytes from `offset` on, at most `buffer.size()` of them and fewer only at the end:
  // a held file's in place, the rest read into `buffer`.
  std::span<const std::uint8_t> piece(std::uint64_t offset, std::span<std::uint8_t> buffer) const;
  // Whether the bytes are `parts` one after another.
  bool same_as(const std::vector<std::span<const std::uint8_t>>& parts) const;

 private:
  std::span<const std::uint8_t> held_;
  std::uint64_t size_ = 0;
  Reader reader_;
};

// Tagged values one after another from `offset`, read a piece of the file at a time;
// `next` throws DecodeError, at the file's offset, for a value cut short or a tag the
// format does not have.
class ValueStream {
 public:
  ValueStream(const GeometryBytes& bytes, std::uint64_t offset, std::size_t index);
  bool at_end() const { return base_ + pos_ == bytes_->size(); }
  std::size_t index() const { return index_; }
  TaggedValue next();

 private:
  void refill();

  const GeometryBytes* bytes_;
  std::vector<std::uint8_t> buffer_;
  std::span<const std::uint8_t> piece_;
  std::uint64_t base_ = 0;  // where the piece starts in the file
  std::size_t pos_ = 0;     // within the piece
  std::size_t index_ = 0;
};

// survey_geometry and PointReader over a file read a piece at a time.
GeometryLayout survey_geometry(const GeometryBytes& bytes);
// The same in one walk for a file of `expected_metres`, as the route's length gives them;
// a file of any other length, or damaged, is surveyed as above.
GeometryLayout survey_geometry(const GeometryBytes& bytes, std::size_t expected_metres);

class PointStream {
 public:
  PointStream(const GeometryBytes& bytes, const GeometryLayout& layout);
  bool next(DecodedPoint& out);

 private:
  std::size_t metre_ = 0;
  std::size_t metres_ = 0;
  ValueStream lateral_;
  ValueStream along_;
};

}  // namespace tracciato
