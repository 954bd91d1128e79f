/*
 * Decodes a geometry file's tagged values a piece at a time, whether the bytes are held in memory
 * or fetched through a reader callback. GeometryBytes::piece is the only way bytes are reached.
 * ValueStream keeps a window over those pieces and turns offsets within the window into file
 * offsets. survey_geometry walks one stream to find where the along values start. PointStream then
 * runs two streams in step, lateral values from the start and along values from that offset.
 */
#include "compile/decompile/geometry_bytes.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/geometry_table.h"

namespace tracciato {

namespace {

// What one read asks for: enough to keep the reads few, little beside the compile's plan.
constexpr std::size_t kPiece = std::size_t{1} << 16;
// A tag and a 64-bit value.
constexpr std::size_t kLongestValue = 10;

// Bytes one value takes, including its 2-byte tag: 2 more for an int16 and 8 for a double; any
// other tag counts as a bare tag.
std::size_t value_length(std::uint16_t tag) {
  switch (tag) {
    case GeometryTable::kTagInt16:
      return 4;
    case GeometryTable::kTagDouble:
      return kLongestValue;
    default:
      return 2;
  }
}

// Copies rather than casts, so a value at any alignment reads in the machine's byte order.
template <typename T>
T take(const std::uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

}  // namespace

std::span<const std::uint8_t> GeometryBytes::piece(std::uint64_t offset,
                                                   std::span<std::uint8_t> buffer) const {
  // A held file returns every byte from offset on, in place, and ignores the buffer; a read file
  // fills at most the buffer, and fewer at the file's end.
  if (offset >= size_) return {};
  if (!reader_) return held_.subspan(offset);
  const auto length =
      static_cast<std::size_t>(std::min<std::uint64_t>(size_ - offset, buffer.size()));
  reader_(offset, buffer.first(length));
  return buffer.first(length);
}

bool GeometryBytes::same_as(const std::vector<std::span<const std::uint8_t>>& parts) const {
  std::vector<std::uint8_t> buffer(reader_ ? kPiece : 0);
  std::uint64_t at = 0;
  for (std::span<const std::uint8_t> part : parts) {
    while (!part.empty()) {
      // Parts longer than the file fail here, and shorter ones fail the final check, so a 10-byte
      // file against 5 bytes of parts gives false.
      if (at >= size_) return false;
      const std::span<const std::uint8_t> held = piece(at, buffer);
      const std::size_t n = std::min(held.size(), part.size());
      if (std::memcmp(held.data(), part.data(), n) != 0) return false;
      part = part.subspan(n);
      at += n;
    }
  }
  return at == size_;
}

ValueStream::ValueStream(const GeometryBytes& bytes, std::uint64_t offset, std::size_t index)
    : bytes_(&bytes), base_(offset), index_(index) {
  refill();
}

void ValueStream::refill() {
  const std::uint64_t at = base_ + pos_;
  const std::size_t kept = piece_.size() - pos_;
  base_ = at;
  pos_ = 0;
  if (bytes_->held()) {
    piece_ = bytes_->piece(at, {});
    return;
  }
  // The bytes of the piece not read yet go to the front, the next ones after them.
  if (buffer_.empty()) buffer_.resize(kPiece);
  // With a 65536-byte piece and pos_ 65530, the 6 unread bytes move to the front and 65530 new
  // ones follow, so a value cut by the old piece's end arrives whole.
  if (kept > 0) std::memmove(buffer_.data(), piece_.data() + (piece_.size() - kept), kept);
  const std::size_t more = bytes_->piece(at + kept, std::span(buffer_).subspan(kept)).size();
  piece_ = std::span(buffer_).first(kept + more);
}

TaggedValue ValueStream::next() {
  // Refills only when fewer than the longest value's bytes remain and the file continues past the
  // piece, so the fast path sees whole values.
  if (piece_.size() - pos_ < kLongestValue && base_ + piece_.size() < bytes_->size()) refill();
  // Whole values of the known tags at once; anything else as the format's reader tells it.
  const std::uint8_t* p = piece_.data() + pos_;
  if (piece_.size() - pos_ >= kLongestValue) {
    TaggedValue v;
    v.tag = take<std::uint16_t>(p);
    v.offset = base_ + pos_;
    bool known = true;
    if (v.tag == GeometryTable::kTagDouble) {
      v.value = take<double>(p + 2);
    } else if (v.tag == GeometryTable::kTagInt16) {
      v.value = take<std::int16_t>(p + 2);
    } else {
      known = v.tag == GeometryTable::kTagEmpty;
    }
    if (known) {
      pos_ += value_length(v.tag);
      ++index_;
      return v;
    }
  }
  // The format's reader counts offsets within the piece, so base_ is added to its values' and its
  // errors' offsets alike.
  TaggedValueReader reader(piece_, pos_, index_);
  try {
    TaggedValue v = reader.next();
    pos_ += value_length(v.tag);
    v.offset += base_;
    ++index_;
    return v;
  } catch (const DecodeError& error) {
    throw DecodeError(error.offset() + base_, error.what());
  }
}

GeometryLayout survey_geometry(const GeometryBytes& bytes, std::size_t expected_metres) {
  GeometryLayout layout;
  ValueStream in(bytes, 0, 0);
  std::uint64_t along = bytes.size();
  try {
    while (!in.at_end()) {
      // Lateral values come first, one per metre, so index expected_metres is the first along
      // value: 3 metres give 6 values and along starts at the 4th.
      if (in.index() == expected_metres)
        along = in.next().offset;
      else
        in.next();
    }
  } catch (const DecodeError&) {
    return survey_geometry(bytes);
  }
  if (in.index() != 2 * expected_metres) return survey_geometry(bytes);
  layout.values = in.index();
  layout.metres = expected_metres;
  layout.along_offset = along;
  return layout;
}

GeometryLayout survey_geometry(const GeometryBytes& bytes) {
  return survey_values(ValueStream(bytes, 0, 0), ValueStream(bytes, 0, 0), bytes.size());
}

PointStream::PointStream(const GeometryBytes& bytes, const GeometryLayout& layout)
    : metres_(layout.metres),
      lateral_(bytes, 0, 0),
      along_(bytes, layout.along_offset, layout.metres) {}

bool PointStream::next(DecodedPoint& out) {
  if (metre_ >= metres_) return false;
  out.metre = metre_++;
  out.lateral = lateral_.next();
  out.along = along_.next();
  return true;
}

}  // namespace tracciato
