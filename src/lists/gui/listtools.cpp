/*
 * Creates an output file, has a caller's function fill it, and reports failures in ListMemo. One
 * path does all this before returning and then opens the file on the desktop; the other hands the
 * open file to a worker run, whose callback shares ownership so that the file outlives the click.
 */
#include "lists/gui/listtools.h"

#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/outfile.h"
#include "platform/qt/gui.h"
#include "platform/qt/runner.h"

#include <memory>

void StartToolFile(const char* button, const char* unit, const std::string& name,
                   std::function<bool(TextSink&, RunProgress&)> write) {
  const std::string path = OutputPath(name);
  EnsureOutputDir();
  auto file = std::make_shared<OutputFile>();
  if (!file->Open(path)) {
    MemoAdd("ListMemo", kCannotCreateMessage);
    return;
  }
  StartFileRun(ToolRun::Of(button, unit), file,
               [file, write = std::move(write)](RunProgress& p) { return write(*file, p); }, {"ListMemo"});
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
  // Close stands first so that it runs even after a failed write; a failure of either one counts.
  ok = file.Close() && ok;
  if (!ok) {
    MemoAdd("ListMemo", IncompleteWriteMessage(path, file.KeptPath()));
    return;
  }
  GetDesktop().OpenFile(path);
}
