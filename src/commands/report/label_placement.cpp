/*
 * Places labels greedily, in rank order. For each label it builds up to five rings of six
 * candidate top-left corners around the anchor, and takes the first candidate whose box lies in
 * the bounds, whose box grown by the gap meets no grown box placed before it, and that no track
 * segment crosses. PlacedBoxes holds the placed boxes in sorted buckets keyed by left edge, and
 * TrackCells lists each segment under the square cells it covers, so each test looks only at
 * nearby boxes and segments. A label with no acceptable candidate keeps a default LabelPlace,
 * which is not shown.
 */
#include "commands/report/label_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace tracciato {

namespace {

// Candidate corners relative to the anchor, nearest first: right of it above and below,
// left of it above and below, centred above and below, then the same further out, twice.
constexpr double kNear = 5;

constexpr std::size_t kRings = 5;
constexpr std::size_t kAround = 6;

std::vector<LabelPlace> candidates(const LabelRequest& l) {
  // A request for 0 or fewer rings still gets one, and one for more than kRings gets kRings.
  const auto rings = static_cast<std::size_t>(std::clamp<int>(l.rings, 1, kRings));
  std::vector<LabelPlace> c(kAround * rings);
  for (std::size_t ring = 0; ring < rings; ++ring) {
    // With a 14-px-high label the rings lie at 5, 24 and 43 px from the anchor: each ring moves
    // out by the label's height plus kNear.
    const double d = kNear + static_cast<double>(ring) * (l.height + kNear);
    const double x = l.anchor_x;
    const double y = l.anchor_y;
    // The right-hand corners put the box's near corner d right of the anchor. The left-hand ones
    // subtract the width so the box's right edge sits d left of it, and the centred ones subtract
    // half the width. The boxes above subtract the height so their bottom sits d above the anchor.
    const std::array<LabelPlace, kAround> around = {{{true, x + d, y - d - l.height},
                                                     {true, x + d, y + d},
                                                     {true, x - d - l.width, y - d - l.height},
                                                     {true, x - d - l.width, y + d},
                                                     {true, x - l.width / 2, y - d - l.height},
                                                     {true, x - l.width / 2, y + d}}};
    std::copy(around.begin(), around.end(),
              c.begin() + static_cast<std::ptrdiff_t>(ring * kAround));
  }
  return c;
}

// Boxes placed so far, kept in buckets of their left edge so that a test looks at
// neighbours only, whatever the number of labels.
class PlacedBoxes {
 public:
  // The bucket width is the caller's widest box, at least 1 so key() never divides by zero.
  explicit PlacedBoxes(double widest) : bucket_(std::max(widest, 1.0)) {}

  bool free(const Box& b) const {
    // A box is filed under its left edge. When no stored box is wider than a bucket, any box that
    // overlaps b has its left edge between the bucket before b's left edge and b's right-edge
    // bucket. Worked, with buckets of 100: for b.left 250 (key 2), a box starting at 190 (key 1)
    // may reach 290 and overlap, but one starting at 99 (key 0) ends by 199.
    const long first = key(b.left) - 1;
    const long last = key(b.right);
    for (long k = first; k <= last; ++k) {
      // keys_ is sorted and paired with buckets_ index for index, so a binary search finds the
      // bucket.
      const auto it = std::lower_bound(keys_.begin(), keys_.end(), k);
      if (it == keys_.end() || *it != k) continue;
      const auto& boxes = buckets_[static_cast<std::size_t>(it - keys_.begin())];
      if (std::any_of(boxes.begin(), boxes.end(), [&](const Box& o) { return overlap(o, b); })) {
        return false;
      }
    }
    return true;
  }

  void add(const Box& b) {
    const long k = key(b.left);
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), k);
    const auto at = static_cast<std::size_t>(it - keys_.begin());
    if (it == keys_.end() || *it != k) {
      // The new key and an empty bucket go in at the same index, keeping keys_ sorted and each key
      // beside its bucket.
      keys_.insert(it, k);
      buckets_.insert(buckets_.begin() + static_cast<std::ptrdiff_t>(at), std::vector<Box>{});
    }
    buckets_[at].push_back(b);
  }

 private:
  // floor, not truncation, so -0.5 falls in bucket -1 rather than sharing bucket 0 with 0.5.
  long key(double x) const { return static_cast<long>(std::floor(x / bucket_)); }

  double bucket_;
  std::vector<long> keys_;
  std::vector<std::vector<Box>> buckets_;
};

Box grown(const Box& b, double gap) {
  // Half the gap on each side: two grown boxes that do not overlap leave a full gap between the
  // labels themselves. With gap 2 each grows by 1 px and the labels stand at least 2 px apart.
  return {b.left - gap / 2, b.top - gap / 2, b.right + gap / 2, b.bottom + gap / 2};
}

// The track's segments in square cells, so that a box is tested against its neighbours'
// segments only.
class TrackCells {
 public:
  // Only the span is kept, so the points must outlive this object. Each segment is listed in every
  // cell of its bounding box, which for a diagonal includes cells it never enters; crosses() then
  // gives the exact answer.
  explicit TrackCells(std::span<const Point> track) : track_(track) {
    for (std::size_t i = 0; i + 1 < track.size(); ++i) {
      const Box b = span_of(track[i], track[i + 1]);
      for (long y = key(b.top); y <= key(b.bottom); ++y) {
        for (long x = key(b.left); x <= key(b.right); ++x) cells_[{x, y}].push_back(i);
      }
    }
  }

  // A segment listed in several of the box's cells may be tested more than once; the answer is the
  // same.
  bool crossed(const Box& box) const {
    for (long y = key(box.top); y <= key(box.bottom); ++y) {
      for (long x = key(box.left); x <= key(box.right); ++x) {
        const auto it = cells_.find({x, y});
        if (it == cells_.end()) continue;
        for (const std::size_t i : it->second) {
          if (crosses(box, track_[i], track_[i + 1])) return true;
        }
      }
    }
    return false;
  }

 private:
  static constexpr double kCell = 24;
  static long key(double v) { return static_cast<long>(std::floor(v / kCell)); }
  static Box span_of(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  std::span<const Point> track_;
  std::map<std::pair<long, long>, std::vector<std::size_t>> cells_;
};

}  // namespace

bool overlap(const Box& a, const Box& b) {
  // Strict comparisons: boxes that only share an edge do not overlap, in keeping with the
  // half-open Box.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Box box_of(const LabelRequest& label, const LabelPlace& place) {
  return {place.left, place.top, place.left + label.width, place.top + label.height};
}

bool within(const Box& inner, const Box& outer) {
  // Inclusive edges, so a label may lie flush against the bounds.
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

bool crosses(const Box& box, Point a, Point b) {
  // Clipped against each edge in turn (Liang-Barsky).
  double t0 = 0;
  double t1 = 1;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // Each pair is (p, q) for one edge. The point at t lies inside that edge while p*t <= q, with t
  // running from 0 at a to 1 at b.
  const std::array<std::pair<double, double>, 4> edges = {
      {{-dx, a.x - box.left}, {dx, box.right - a.x}, {-dy, a.y - box.top}, {dy, box.bottom - a.y}}};
  for (const auto& [p, q] : edges) {
    // A segment parallel to an edge lies wholly outside it when q < 0, and then meets nothing.
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double t = q / p;
    // Where p < 0 the segment enters across that edge, raising the earliest t; where p > 0 it
    // leaves, lowering the latest t. Worked: box 10..20 with the segment (0,15) to (30,15) gives
    // t0 = 1/3 and t1 = 2/3.
    if (p < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    // Only t0 > t1 rejects, so a segment that just touches the box, with t0 == t1, counts as
    // meeting it.
    if (t0 > t1) return false;
  }
  return true;
}

Point nearest_on(const Box& box, Point p) {
  // A point inside the box is its own nearest point.
  return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

std::vector<LabelPlace> place_labels(std::span<const LabelRequest> labels, const Box& bounds,
                                     double gap, std::span<const Point> track) {
  std::vector<std::size_t> order(labels.size());
  std::iota(order.begin(), order.end(), 0);
  // A stable sort, so labels of equal rank are placed in the order given.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return labels[a].rank < labels[b].rank; });
  double widest = 0;
  // The gap is included so that every grown box fits within one bucket, as PlacedBoxes::free
  // requires.
  for (const LabelRequest& l : labels) widest = std::max(widest, l.width + gap);
  PlacedBoxes placed(widest);
  const TrackCells cells(track);
  std::vector<LabelPlace> places(labels.size());
  for (const std::size_t i : order) {
    for (const LabelPlace& c : candidates(labels[i])) {
      const Box b = grown(box_of(labels[i], c), gap);
      // The plain box must lie within the bounds, so a label may touch their edge. The grown box
      // is the one tested against other labels and the track, so the gap is kept from both.
      if (!within(box_of(labels[i], c), bounds) || !placed.free(b) || cells.crossed(b)) continue;
      // The grown box is stored, so later labels keep the gap from this one.
      placed.add(b);
      places[i] = c;
      break;
    }
  }
  return places;
}

}  // namespace tracciato
