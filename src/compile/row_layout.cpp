/*
 * Gives each row kind the minimum column widths of its fields after the keyword, in field order,
 * and answers for one field at a time. Several kinds share one table: the three progressive rows,
 * the three background rows, and the speed-limit, adhesion and code-drop rows. A 0 entry marks a
 * text field.
 */
#include "compile/row_layout.h"

#include <array>
#include <span>

namespace tracciato {

namespace {

using R = RowId;

constexpr std::array kRouteLength = {10};
constexpr std::array kProgressive = {5, 10, 5};
constexpr std::array kBackground = {9};
constexpr std::array kRepetition = {5, 5};
constexpr std::array kGradient = {7, 5};
constexpr std::array kCurve = {7, 6};
constexpr std::array kMountain = {8, 7, 4};
constexpr std::array kSpeedBoard = {7, 4, 4, 4, 3, 4, 4, 4, 3};
constexpr std::array kSignboard = {7, 0};
constexpr std::array kBrakedMass = {7};
constexpr std::array kCars = {5};
constexpr std::array kRun = {8, 6};
constexpr std::array kClock = {6, 3, 3};
constexpr std::array kSand = {7};
constexpr std::array kSignal = {8, 4, 2, 2, 3, 2, 5, 3, 1, 1, 4};
constexpr std::array kSlowdown = {8, 6, 5, 2, 3, 3};
// Flags, station values and the departure time in groups, as the timetable reads them.
constexpr std::array kStation = {8, 3, 5, 3, 2, 2, 3, 1, 1, 3, 1, 1, 5, 4, 2, 2, 0};

std::span<const int> widths(RowId row) {
  switch (row) {
    case R::kRouteLength:
      return kRouteLength;
    case R::kProgressiveTre:
    case R::kProgressiveDue:
    case R::kProgressiveUno:
      return kProgressive;
    case R::kBackgroundUno:
    case R::kBackgroundDue:
    case R::kBackgroundTre:
      return kBackground;
    case R::kSignalRepetition:
      return kRepetition;
    case R::kGradient:
      return kGradient;
    case R::kCurve:
      return kCurve;
    case R::kMountain:
      return kMountain;
    case R::kSpeedBoard:
      return kSpeedBoard;
    case R::kSignboard:
      return kSignboard;
    case R::kBrakedMass:
      return kBrakedMass;
    case R::kCars:
      return kCars;
    case R::kSpeedLimit:
    case R::kAdhesion:
    case R::kCodeDrop:
      return kRun;
    case R::kClock:
      return kClock;
    case R::kSand:
      return kSand;
    case R::kSignal:
      return kSignal;
    case R::kSlowdown:
      return kSlowdown;
    case R::kStation:
      return kStation;
  }
  // Reached only for a RowId value outside the named cases. The empty span makes every width 0.
  return {};
}

}  // namespace

// k counts from 1, so k 0 and any k past the table give 0. For a speed board, k 5 gives 3.
int column_width(RowId row, std::size_t k) {
  const std::span<const int> w = widths(row);
  return k >= 1 && k <= w.size() ? w[k - 1] : 0;
}

}  // namespace tracciato
