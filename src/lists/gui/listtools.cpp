#include "lists/gui/listtools.h"

#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"
#include "platform/qt/runner.h"

#include <memory>

namespace {
const char* const kCannotWrite =
    "出力用ファイルが作れません。別のアプリケーションなどで開いている場合は閉じてから再度試してみてください";
}  // namespace

void StartToolFile(const char* button, const char* unit, const std::string& name,
                   std::function<bool(TextSink&, RunProgress&)> write) {
  const std::string path = OutputPath(name);
  EnsureOutputDir();
  auto file = std::make_shared<OutputFile>();
  if (!file->Open(path)) {
    MemoAdd("ListMemo", kCannotWrite);
    return;
  }
  auto ok = std::make_shared<bool>(false);
  ToolRun::Of(button, unit)
      .Start(
          [file, ok, write = std::move(write)](RunProgress& p) {
            *ok = write(*file, p);
            p.lines = file->Lines();
            *ok = file->Close() && *ok;
          },
          [file, ok, path](const RunProgress& p) {
            if (!*ok) {
              MemoAdd("ListMemo", IncompleteWriteMessage(path, file->KeptPath()));
            } else if (p.Halted()) {
              ReportStopped("ListMemo", StoppedText(p.lines));
            } else {
              GetDesktop().OpenFile(path);
            }
          });
}

void WriteToolFileAndOpen(const std::string& name, const std::function<bool(TextSink&)>& write) {
  const std::string path = OutputPath(name);
  EnsureOutputDir();
  OutputFile file;
  if (!file.Open(path)) {
    MemoAdd("ListMemo", kCannotCreateMessage);
    return;
  }
  bool ok = write(file);
  ok = file.Close() && ok;
  if (!ok) {
    MemoAdd("ListMemo", IncompleteWriteMessage(path, file.KeptPath()));
    return;
  }
  GetDesktop().OpenFile(path);
}
