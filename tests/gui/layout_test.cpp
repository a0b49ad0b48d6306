// The window at its default size: every page's result table shows at least
// ten rows without the page scrolling sideways. With DPRNG_SHOTS set to a
// folder, each page is also saved there as a PNG to look at.
#include <QDir>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdlib>

#include "fixture.h"

namespace {

// The page's scroll area, its visible result tables and the tool tabs that
// hold tables, so that each table is looked at in its own tab.
struct PageTables {
  const char* page;
  const char* caption;
};

constexpr PageTables kPages[] = {{"TabSheetTime", "time"}, {"TabSheetWild", "wild"}, {"TabSheetStatic", "static"},
                                 {"TabSheetEgg", "egg"},   {"TabSheetGba", "GBA"},   {"TabSheetHoney", "honey"},
                                 {"TabSheetIv", "iv"},     {"list", "list"},         {"TabSheet1", "list2"},
                                 {"pid", "pid"},           {"TabSheet3", "gomi"}};

// Every tab of every QTabWidget below root, one at a time, with f called on
// each combination's first level (enough for the pages' one level of tools).
void ForEachToolTab(QWidget* root, const std::function<void(const std::string&)>& f) {
  QList<QTabWidget*> tools = root->findChildren<QTabWidget*>();
  if (tools.isEmpty()) return f("");
  for (QTabWidget* t : tools) {
    for (int i = 0; i < t->count(); ++i) {
      t->setCurrentIndex(i);
      QCoreApplication::processEvents();
      f(t->objectName().toStdString() + "-" + std::to_string(i));
    }
  }
}

}  // namespace

TEST_F(WindowTest, EveryResultTableShowsTenRowsAt1024x768) {
  form_->resize(1024, 768);
  form_->show();
  QTabWidget* tabs = W<QTabWidget>("page");
  const char* shots = std::getenv("DPRNG_SHOTS");
  if (shots) QDir().mkpath(shots);
  for (const PageTables& p : kPages) {
    auto* scroll = W<QScrollArea>(p.page);
    tabs->setCurrentWidget(scroll);
    QCoreApplication::processEvents();
    ForEachToolTab(scroll, [&](const std::string& tab) {
      form_->resize(1024, 768);
      QCoreApplication::processEvents();
      if (shots)
        form_->grab().save(QString::fromUtf8(shots) + "/" + p.caption +
                           (tab.empty() ? "" : "_" + QString::fromStdString(tab)) + ".png");
      EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << p.caption << " " << tab << " scrolls sideways";
      // The tab's main table (the tallest shown) has ten rows in view, and
      // the page needs no scroll to reach it.
      ResultTable* main = nullptr;
      for (ResultTable* t : scroll->findChildren<ResultTable*>())
        if (t->isVisible() && (!main || t->height() > main->height())) main = t;
      if (!main) return;
      const int rows = main->viewport()->height() / main->verticalHeader()->defaultSectionSize();
      EXPECT_GE(rows, 10) << p.caption << " " << tab << " " << main->objectName().toStdString();
      EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0)
          << p.caption << " " << tab << " scrolls to reach " << main->objectName().toStdString();
    });
  }
}
