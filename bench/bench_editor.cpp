// The headless editor window at 32,000 modes: start-up against reading alone, and each editing
// action against the floor of copying the table of 32,000 records once. An action that scans
// the table shows up as a ratio near 1; one that touches only its record stays far below.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/frm_blitters.h"
#include "bench_main.h"
#include "gen.h"
#include "model/blitter_file.h"
#include "model/line_source.h"
#include "platform/read_file.h"
#include "stats.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace {

using blitedit::frmBlitters;

constexpr int kModes = 32'000;
constexpr int kDeletes = 100;         // each run deletes this many first modes, around kModes
constexpr int kCreatesPerStep = 100;  // the table grows in steps of 100 slots

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_editor: %s\n", what.c_str());
  std::abort();
}

// A directory of its own holding Vuno.blt of `modes` modes, removed at exit.
class DataDir {
 public:
  explicit DataDir(int modes) {
    std::string bytes = blitedit::bench::GenerateBlitterFile(modes, 1);
    std::FILE* f = std::fopen(file().c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() ||
        std::fclose(f) != 0)
      Fail("cannot write " + file());
  }
  const std::string& path() const { return dir_.path(); }
  std::string file() const { return dir_ / "Vuno.blt"; }

 private:
  blitedit::testing::TempDir dir_{"blitedit-bench"};
};

const DataDir& DirOf(int modes) {
  static DataDir main(kModes);
  static DataDir larger(kModes + kDeletes / 2);
  return modes == kModes ? main : larger;
}

// Answers every box at once and records nothing, so that millions of actions cost no memory:
// Yes to the delete question, and names that alternate so that each rename changes the row.
class AnsweringDialogs : public blitedit::Dialogs {
 public:
  int MsgBox(const std::string&, int, const std::string&) override { return blitedit::mb::kYes; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    flip_ = !flip_;
    return flip_ ? "Renamed mode A" : "Renamed mode B";
  }
  void ShowModal(blitedit::Form&) override { Fail("no window is shown modally here"); }
  [[noreturn]] void EndProgram(int status) override {
    Fail("the program ended with status " + std::to_string(status));
  }

 private:
  bool flip_ = false;
};

// A window loaded as start-up loads it, with the file found at once in its directory.
struct Window {
  explicit Window(int modes = kModes)
      : editor(dialogs, blitedit::StartUpPlaces{DirOf(modes).path(), DirOf(modes).path()}) {
    editor.Form_Load();
    if (editor.LastMode != modes - 1) Fail("the window did not load every mode");
  }
  AnsweringDialogs dialogs;
  frmBlitters editor;
};

// ---- start-up ------------------------------------------------------------------------------

// The window made and loaded, with the scripted dialogs expecting no box at all.
void BM_StartUp(benchmark::State& state) {
  const DataDir& dir = DirOf(kModes);
  for (auto _ : state) {
    auto* dialogs = new blitedit::ScriptedDialogs;
    auto* editor = new frmBlitters(*dialogs, blitedit::StartUpPlaces{dir.path(), dir.path()});
    editor->Form_Load();
    benchmark::DoNotOptimize(editor->LastMode);
    state.PauseTiming();
    if (editor->LastMode != kModes - 1 || !dialogs->Done()) Fail("start-up: " + dialogs->Pending());
    delete editor;
    delete dialogs;
    state.ResumeTiming();
  }
}

// Reading alone: the same file read whole and parsed as start-up reads it.
void BM_StartUpFloorRead(benchmark::State& state) {
  const DataDir& dir = DirOf(kModes);
  for (auto _ : state) {
    std::string bytes;
    if (blitedit::ReadWholeFile(dir.file(), bytes)) Fail("cannot read " + dir.file());
    auto* in = new blitedit::LineSource(std::move(bytes));
    auto* file =
        new blitedit::BlitterFile(blitedit::ReadAsStartUp(*in, [](const std::string&, int) {}));
    benchmark::DoNotOptimize(file->LastMode);
    state.PauseTiming();
    delete file;
    delete in;
    state.ResumeTiming();
  }
}

// ---- editing -------------------------------------------------------------------------------

// The floor: one copy of the table of 32,000 records.
void BM_EditFloorCopyTable(benchmark::State& state) {
  Window w;
  const blitedit::ModeTable& modes = w.editor.Modes;
  for (auto _ : state) {
    auto* copy = new blitedit::ModeTable(modes.begin(), modes.begin() + kModes);
    benchmark::DoNotOptimize(&copy->front());
    state.PauseTiming();
    delete copy;
    state.ResumeTiming();
  }
}

// A click on a row in the middle of the list; two rows take turns so that each click changes
// the selection and shows a mode.
void BM_EditSelect(benchmark::State& state) {
  Window w;
  int row = kModes / 2;
  for (auto _ : state) {
    row = row == kModes / 2 ? kModes / 2 + 1 : kModes / 2;
    w.editor.lstModes.UserClickRow(row);
  }
  if (w.editor.lstModes.ListIndex() != row) Fail("select: the row is not selected");
}

// One keystroke in the width box: typing a digit and taking it back, one edit each.
void BM_EditKeystroke(benchmark::State& state) {
  Window w;
  w.editor.lstModes.UserClickRow(kModes / 2);
  w.editor.cboXRes.UserFocus();
  bool longer = false;
  for (auto _ : state) {
    longer = !longer;
    w.editor.cboXRes.UserTypeText(longer ? "6400" : "640");
  }
  const int expected = longer ? 6400 : 640;
  if (w.editor.Modes[kModes / 2].XRes != expected) Fail("keystroke: the width was not stored");
}

// Enter in the list and a new name from the name box.
void BM_EditRename(benchmark::State& state) {
  Window w;
  w.editor.lstModes.UserClickRow(kModes / 2);
  for (auto _ : state) w.editor.lstModes.UserKeyDown(blitedit::key::kEnter, 0);
  if (w.editor.lstModes.List(kModes / 2) != w.editor.Modes[kModes / 2].Name)
    Fail("rename: the row does not show the name");
}

// The up-arrow button on the mode in the middle of the list, after selecting it (so that two
// neighbours take turns moving up).
void BM_EditMoveUp(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    w.editor.lstModes.UserClickRow(kModes / 2);
    w.editor.cmdUp.UserClick();
  }
  if (w.editor.lstModes.ListIndex() != kModes / 2 - 1)
    Fail("move up: the moved mode is not selected");
}

// Delete Mode on the first mode, answered Yes. Each run deletes kDeletes modes from a file of
// kModes + kDeletes / 2, so the table holds kModes on average.
void BM_EditDeleteFirst(benchmark::State& state) {
  Window w(kModes + kDeletes / 2);
  for (auto _ : state) {
    w.editor.lstModes.UserClickRow(0);
    w.editor.cmdDelete.UserClick();
  }
  if (w.editor.LastMode != kModes + kDeletes / 2 - 1 - static_cast<int>(state.iterations()))
    Fail("delete: a mode was not deleted");
}

// New Mode, kCreatesPerStep times per iteration: one step of the table's growth, so the cost of
// growing is shared as the user meets it. The time shown is per create.
void BM_EditCreate(benchmark::State& state) {
  Window w;
  for (auto _ : state)
    for (int i = 0; i < kCreatesPerStep; ++i) w.editor.cmdNewMode.UserClick();
  state.SetItemsProcessed(state.iterations() * kCreatesPerStep);
  if (w.editor.LastMode != kModes - 1 + static_cast<int>(state.iterations()) * kCreatesPerStep)
    Fail("create: a mode was not created");
}

void Fastest(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", blitedit::bench::Fastest);
}

BENCHMARK(BM_StartUp)->Apply(Fastest);
BENCHMARK(BM_StartUpFloorRead)->Apply(Fastest);
BENCHMARK(BM_EditFloorCopyTable)->Apply(Fastest);
BENCHMARK(BM_EditSelect)->Apply(Fastest);
BENCHMARK(BM_EditKeystroke)->Apply(Fastest);
BENCHMARK(BM_EditRename)->Apply(Fastest);
BENCHMARK(BM_EditMoveUp)->Apply(Fastest);
BENCHMARK(BM_EditDeleteFirst)->Apply(Fastest)->Iterations(kDeletes);
BENCHMARK(BM_EditCreate)->Apply(Fastest)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  return blitedit::bench::RunBenchmarks(argc, argv);
}
