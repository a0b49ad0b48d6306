/*
 * Draws the 9 x 9 tiles of one radar setup. Show and Clear replace or drop the stored setup and
 * ask for a repaint; paintEvent then walks the tiles, taking the kind from CellAt, the place from
 * CellRect and the fill from ColorOf. With nothing stored the grid is still drawn, with every tile
 * empty.
 */
#include "honey/gui/radargrid.h"

#include <QPainter>
#include <algorithm>

RadarGrid::RadarGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("RadarGrid");
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFixedSize(sizeHint());
}

void RadarGrid::Show(const RadarSetup& setup) {
  setup_ = setup;
  update();
}

void RadarGrid::Clear() {
  setup_.reset();
  update();
}

RadarCellKind RadarGrid::CellAt(int x, int z) const {
  // The setup is tested first because the next line dereferences it. Without one, even the
  // player's tile (4, 4) is Empty.
  if (!setup_ || x < 0 || x > 8 || z < 0 || z > 8) return RadarCellKind::Empty;
  return RadarCellAt(*setup_, x, z);
}

// The pixel taken off leaves room for the last tile's right and bottom outline: at 253 pixels, 252
// / 9 = 28 per tile. Tiny sizes still give 1.
int RadarGrid::CellSize() const { return std::max(1, (std::min(width(), height()) - 1) / 9); }

QRect RadarGrid::CellRect(int x, int z) const {
  const int c = CellSize();
  return {x * c, z * c, c, c};
}

QColor RadarGrid::ColorOf(RadarCellKind kind) {
  switch (kind) {
    case RadarCellKind::Player:
      return {0x30, 0x60, 0xD0};
    case RadarCellKind::Patch:
      return {0x20, 0x90, 0x30};
    case RadarCellKind::ShinyPatch:
      return {0xF0, 0xC0, 0x10};
    case RadarCellKind::BreakingPatch:
      return {0xA0, 0x60, 0x30};
    case RadarCellKind::NoGrass:
      return {0xB0, 0xB0, 0xB0};
    case RadarCellKind::Empty:
      break;
  }
  return {0xD8, 0xF0, 0xD0};
}

const char* RadarGrid::NameOf(RadarCellKind kind) {
  switch (kind) {
    case RadarCellKind::Player:
      return "主人公";
    case RadarCellKind::Patch:
      return "連鎖する草むら";
    case RadarCellKind::ShinyPatch:
      return "色違いの草むら";
    case RadarCellKind::BreakingPatch:
      return "連鎖が切れる草むら";
    case RadarCellKind::NoGrass:
      return "草むらでない";
    case RadarCellKind::Empty:
      break;
  }
  return "草むら";
}

void RadarGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  for (int z = 0; z < 9; ++z) {
    for (int x = 0; x < 9; ++x) {
      const RadarCellKind kind = CellAt(x, z);
      const QRect r = CellRect(x, z);
      p.fillRect(r, ColorOf(kind));
      // Set again for every tile, because a shiny patch leaves the thick white pen behind.
      p.setPen(QColor(0x60, 0x60, 0x60));
      p.drawRect(r);
      if (kind == RadarCellKind::ShinyPatch) {
        // A star-like cross on the shiny patch, clear of the tile's middle.
        p.setPen(QPen(Qt::white, 2));
        // In a 28-pixel tile this is 22 pixels wide, so each stroke runs 22 / 4 = 5 pixels inward
        // from its corner.
        const QRect in = r.adjusted(3, 3, -3, -3);
        p.drawLine(in.topLeft(), in.topLeft() + QPoint(in.width() / 4, in.height() / 4));
        p.drawLine(in.topRight(), in.topRight() + QPoint(-in.width() / 4, in.height() / 4));
        p.drawLine(in.bottomLeft(), in.bottomLeft() + QPoint(in.width() / 4, -in.height() / 4));
        p.drawLine(in.bottomRight(), in.bottomRight() + QPoint(-in.width() / 4, -in.height() / 4));
      }
    }
  }
}
