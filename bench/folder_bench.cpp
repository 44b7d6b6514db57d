// The cost of a large user-program folder: `zuveza list` and `zuveza run` through the host (time
// and peak memory of the process), and listing every program through the collection (Count,
// Item of each row, released at once). The folder is built in a temporary directory.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zuveza/calc_program.h"
#include "zuveza/calc_programs.h"
#include "zuveza/redovo_dedediravo.h"

namespace fs = std::filesystem;
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A user-program folder of `count` small programs, named by a settings file of its own.
class BulkFolder {
 public:
  explicit BulkFolder(int count) {
    char pattern[] = "/tmp/zuveza-folder-bench-XXXXXX";
    root_ = mkdtemp(pattern);
    fs::create_directory(root_ / "programs");
    std::ofstream(root_ / "tamselw.ini")
        << "[DESKTOP]\nUPFOLDER=" << (root_ / "programs").string() << "/\n";
    for (int i = 0; i < count; ++i) {
      const std::string name = "Bulk" + std::to_string(i);
      std::ofstream(root_ / "programs" / (name + ".ucx"), std::ios::binary)
          << name << "~Doubles A~0~2~A~~~~~0~B~~~~~1~B = A * 2\r\n";
    }
    setenv("ZUVEZA_SETTINGS", (root_ / "tamselw.ini").c_str(), 1);
  }
  ~BulkFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  BulkFolder(const BulkFolder&) = delete;
  BulkFolder& operator=(const BulkFolder&) = delete;

 private:
  fs::path root_;
};

struct Sample {
  double seconds = 0;
  double peak_mib = 0;
};

// Runs the host with `args`, its output thrown away; the child's own peak resident memory.
Sample RunHost(const std::string& zuveza, std::vector<std::string> args) {
  args.insert(args.begin(), zuveza);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, zuveza.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    std::perror("posix_spawn");
    std::exit(2);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  posix_spawn_file_actions_destroy(&actions);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", args[1].c_str());
    std::exit(2);
  }
  return {seconds, static_cast<double>(usage.ru_maxrss) / 1024};
}

// Count, then Item of every row, each program let go at once: what a host listing does.
Sample ListThroughCollection() {
  malloc_trim(0);
  const size_t before = mallinfo2().uordblks;
  size_t peak = 0;
  const Clock::time_point start = Clock::now();
  {
    zuv::Ref<zuv::RedovoDedediravo> root = zuv::MakeRef<zuv::RedovoDedediravo>();
    zuv::Ref<zuv::CalcPrograms> programs = root->CalcPrograms();
    const int32_t count = programs->Count();
    size_t described = 0;
    for (int32_t row = 1; row <= count; ++row) {
      zuv::Ref<zuv::CalcProgram> program = programs->Item(zuv::Variant(row));
      described += program->Description().size() + (program->SyntaxOK() ? 1 : 0);
      if (row % 1000 == 0) peak = std::max(peak, mallinfo2().uordblks);
    }
    if (described == 0) std::fprintf(stderr, "nothing listed\n");
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return {seconds, static_cast<double>(peak > before ? peak - before : 0) / (1024 * 1024)};
}

// Heap per program of 1,000 held at once: loaded only, and with the engine built by a check.
double KibPerHeldProgram(bool check) {
  zuv::Ref<zuv::RedovoDedediravo> root = zuv::MakeRef<zuv::RedovoDedediravo>();
  zuv::Ref<zuv::CalcPrograms> programs = root->CalcPrograms();
  (void)programs->CheckName("Bulk0");  // the collection's own rows are not the programs'
  malloc_trim(0);
  const size_t before = mallinfo2().uordblks;
  std::vector<zuv::Ref<zuv::CalcProgram>> held;
  for (int i = 0; i < 1000; ++i) {
    held.push_back(programs->Item(zuv::Variant("Bulk" + std::to_string(i))));
    if (check) held.back()->CheckSyntax();
  }
  return static_cast<double>(mallinfo2().uordblks - before) / 1000 / 1024;
}

// The median and the range of `runs` samples of one figure.
void Report(const char* what, std::vector<Sample> samples) {
  const auto show = [&](const char* unit, auto field) {
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(field(s));
    std::sort(values.begin(), values.end());
    std::printf("  %-44s %9.3f %s  (%.3f to %.3f, %zu runs)\n", what, values[values.size() / 2],
                unit, values.front(), values.back(), values.size());
  };
  show("s", [](const Sample& s) { return s.seconds; });
  show("MiB", [](const Sample& s) { return s.peak_mib; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ZUVEZA [FILES...] (default 1000 10000 100000)\n", argv[0]);
    return 2;
  }
  const std::string zuveza = argv[1];
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000, 100000};
  const char* runs_text = std::getenv("ZUV_BENCH_RUNS");  // 5 unless given
  const int kRuns = runs_text ? std::max(1, std::atoi(runs_text)) : 5;
  for (int files : sizes) {
    BulkFolder folder(files);
    std::printf("folder of %d programs:\n", files);
    std::vector<Sample> list, run, collection;
    // The host first: a child's peak resident memory starts from its parent's at the spawn.
    for (int i = 0; i < kRuns; ++i) {
      list.push_back(RunHost(zuveza, {"list"}));
      run.push_back(RunHost(zuveza, {"run", "Bulk0", "--in", "A=3"}));
    }
    for (int i = 0; i < kRuns; ++i) collection.push_back(ListThroughCollection());
    Report("zuveza list (time, peak resident)", list);
    Report("zuveza run Bulk0 (time, peak resident)", run);
    Report("Count and Item of each row (time, heap peak)", collection);
    if (files >= 1000) {
      std::printf("  heap of a held program: %.1f KiB loaded, %.1f KiB checked (engine built)\n",
                  KibPerHeldProgram(false), KibPerHeldProgram(true));
    }
  }
  return 0;
}
