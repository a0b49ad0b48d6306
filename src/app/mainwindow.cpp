#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include "app/handovers.h"
#include "app/profilebar.h"
#include "app/settings.h"
#include "eggsearch/gui/eggpage.h"
#include "fixed/gui/staticpage.h"
#include "gba/gui/gbapage.h"
#include "honey/gui/honeypage.h"
#include "inheritance/gui/inheritancepage.h"
#include "ivcalc/gui/ivcalcpage.h"
#include "lists/gui/listpage.h"
#include "pidcalc/gui/pidpage.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"
#include "platform/qt/qtdesktop.h"
#include "platform/qt/runner.h"
#include "sweetscent/gui/list2page.h"
#include "timing/gui/timepage.h"
#include "wild/gui/wildpage.h"

TForm1::TForm1(Desktop* desktop, QWidget* parent) : QWidget(parent) {
  setObjectName("Form1");
  setWindowTitle("Form1");
  resize(1003, 768);
  move(0, 0);
  SetForm(this);
  if (!desktop) {
    ownDesktop_ = std::make_unique<QtDesktop>(this);
    desktop = ownDesktop_.get();
  }
  SetDesktop(desktop);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* menus = new QMenuBar(this);
  menus->setObjectName("MainMenu");
  QMenu* help = menus->addMenu("ヘルプ");
  help->setObjectName("HelpMenu");
  QAction* about = help->addAction("バージョン情報");
  about->setObjectName("AboutAction");
  connect(about, &QAction::triggered, this, [] { RunHandler(ShowAbout); });
  layout->setMenuBar(menus);
  auto* bar = new ProfileBar(this);
  layout->addWidget(bar);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("page");
  layout->addWidget(tabs);
  struct PageDef {
    const char* name;
    const char* caption;
    void (*build)(QWidget*);
  };
  const PageDef pages[] = {{"list", "list", BuildListPage},
                           {"TabSheet1", "list2", BuildList2Page},
                           {"pid", "pid", BuildPidPage},
                           {"TabSheet3", "gomi", BuildGomiPage},
                           {"TabSheetTime", "time", BuildTimePage},
                           {"TabSheetWild", "wild", BuildWildPage},
                           {"TabSheetStatic", "static", BuildStaticPage},
                           {"TabSheetEgg", "egg", BuildEggPage},
                           {"TabSheetGba", "GBA", BuildGbaPage},
                           {"TabSheetHoney", "honey", BuildHoneyPage},
                           {"TabSheetIv", "iv", BuildIvCalcPage}};
  for (const auto& p : pages) {
    // Each page scrolls, so the window keeps its size on small screens.
    auto* scroll = new QScrollArea(tabs);
    scroll->setObjectName(p.name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    p.build(content);
    scroll->setWidget(content);
    tabs->addTab(scroll, p.caption);
  }
  WireHandOvers(tabs, bar);
  tabs->setCurrentIndex(1);
  layout->addWidget(MakeRunStatusBar(this));
  // Files dragged onto any edit or memo reach the window's drop handler
  // instead of being pasted into the text as a path.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->setAcceptDrops(false);
  for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) {
    m->setAcceptDrops(false);
    m->viewport()->setAcceptDrops(false);
  }

  // The output folder first; a failure shows when a tool cannot create its file.
  EnsureOutputDir();
  RunHandler(FormCreate);
  // The pages have their saved inputs; the profile's trainer and game come last.
  bar->Announce();
  setAcceptDrops(true);
}

void ShowAbout() {
  GetDesktop().ShowMessage(std::string("dprng バージョン ") + DPRNG_VERSION + "\n設定ファイル: " + SettingsPath());
}

TForm1::~TForm1() {
  // Runs end first: what they hand back (the date seed state) is saved too.
  ToolRun::StopAndWaitAll();
  RunHandler(FormDestroy);
  if (Form() == this) SetForm(nullptr);
  if (ownDesktop_) SetDesktop(nullptr);
}

void TForm1::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* e) {
  std::vector<std::string> paths;
  for (const QUrl& u : e->mimeData()->urls()) {
    if (u.isLocalFile()) paths.push_back(u.toLocalFile().toStdString());
  }
  e->acceptProposedAction();
  RunHandler([&] { DropFiles(paths); });
}

void TForm1::closeEvent(QCloseEvent* e) {
  ToolRun::StopAndWaitAll();
  QWidget::closeEvent(e);
}
