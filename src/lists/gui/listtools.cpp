#include "lists/gui/listtools.h"

#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"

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
    MemoAdd("ListMemo", IncompleteWriteMessage(path));
    return;
  }
  GetDesktop().OpenFile(path);
}
