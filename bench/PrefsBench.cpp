/*
 * Measures one integer write plus its flush through the SQLite-backed preferences, in a scratch
 * folder of its own that is deleted afterwards.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/RecordingNativeDialogs.h"
#include "platform/sqlite/SqlitePlayerPrefs.h"

namespace sugarloop {
namespace {

// One change of the economy as the game makes it: an integer written, then flushed to disk.
void BM_PrefsWriteFlush(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "sugarloop-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The inner scope ends the store's life before its folder is removed below.
        RecordingNativeDialogs dialogs;
        SqlitePlayerPrefs prefs(folder, dialogs);
        int gems = 0;
        for (auto _ : state) {
            // Counting up gives each pass a value different from the last, so no pass rewrites the
            // stored one.
            prefs.SetInt("Gems", ++gems);
            if (!prefs.Save()) {
                state.SkipWithError("the flush failed");
                break;
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_PrefsWriteFlush)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sugarloop
