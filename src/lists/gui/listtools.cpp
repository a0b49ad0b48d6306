#include "lists/gui/listtools.h"

#include "platform/desktop.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"

void WriteToolFileAndOpen(const std::string& name, const std::function<bool(TextSink&)>& write) {
  static const char* kCannotWrite =
      "出力用ファイルが作れません。別のアプリケーションなどで開いている場合は閉じてから再度試してみてください";
  const std::string path = OutputPath(name);
  EnsureOutputDir();
  OutputFile file;
  bool ok = file.Open(path);
  if (ok) {
    ok = write(file);
    ok = file.Close() && ok;
  }
  if (!ok) {
    MemoAdd("ListMemo", kCannotWrite);
    return;
  }
  GetDesktop().OpenFile(path);
}
