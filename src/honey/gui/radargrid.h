#pragma once
#include <QColor>
#include <QRect>
#include <QWidget>
#include <optional>
#include <string>

#include "honey/radar.h"

// The 9 x 9 tiles around the player as the radar leaves them: the player in
// the middle, the four patches on their rings, a shiny patch marked apart
// from a chain's other patches and from the breaking ones.
class RadarGrid final : public QWidget {
  Q_OBJECT
 public:
  explicit RadarGrid(QWidget* parent);

  void Show(const RadarSetup& setup);
  void Clear();
  bool HasSetup() const { return setup_.has_value(); }
  // What the tile at column x, row z (0-8) shows; Empty everywhere when
  // nothing is drawn.
  RadarCellKind CellAt(int x, int z) const;
  // Where the tile is drawn, and the colour it is filled with.
  QRect CellRect(int x, int z) const;
  static QColor ColorOf(RadarCellKind kind);
  // The caption of a kind, for the legend.
  static const char* NameOf(RadarCellKind kind);

  QSize sizeHint() const override { return {9 * 28 + 1, 9 * 28 + 1}; }
  QSize minimumSizeHint() const override { return {9 * 16 + 1, 9 * 16 + 1}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int CellSize() const;
  std::optional<RadarSetup> setup_;
};
