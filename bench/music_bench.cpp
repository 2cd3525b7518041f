// Music items on a generated store of 10,000 music items over real MP3 files (one silent
// frame each, tagged as their items say), next to the plainest tools doing the same reading.
// 1. "MP3-TagSync" over the item holding them, all in step, against a bare tag library loop
//    reading the same files' tags and stream information. Goal: within 1.5 times.
// 2. The playlist of the same 10,000 children (m3u_build, the new playlist item pasted
//    included) against find writing the list of the same files. Goal: within 2 times.
#include <benchmark/benchmark.h>
#include <taglib/mpegfile.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_home.h"
#include "music/mp3_maker.h"
#include "music/music_items.h"
#include "platform/headless_ui.h"
#include "session/headless_session.h"
#include "store/batch.h"
#include "store/store.h"

namespace quib {
namespace {

using Clock = std::chrono::steady_clock;
// The song count sets both how many items and MP3 files are written and the single message the tag
// sync must report, so changing it also changes the expected text "10000  files OK".
constexpr int kSongs = 10000;

// Steady-clock time since `start` in seconds, so a change of the wall clock during a run cannot
// skew it.
double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes the runs by value so sorting leaves the caller's vector alone, then picks the element at
// size / 2: for the three runs used here that is the second smallest. Callers must pass at least
// one run.
double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// `list` is the ix of the "songs" item that both benchmarks show and work on; `files` holds the
// MP3 paths in the order the songs were inserted, for the tag library loop.
struct MusicStore {
    int list = 0;
    std::vector<std::string> files;
};

// Root > "songs" > 10,000 music items, each over its own tagged MP3 file in `folder`.
MusicStore writeMusicStore(const std::string& path, const std::string& folder) {
    MusicStore made;
    std::filesystem::create_directories(folder);
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store::Batch batch(store);
    // All inserts go into one batch that is committed once; child lists are written only after
    // their children exist.
    const int root = store.insertItemBulk(0, 1, store.internStringBulk("Root"));
    made.list = store.insertItemBulk(root, 5, store.internStringBulk("songs"));
    std::vector<int32_t> songs;
    for (int i = 0; i < kSongs; ++i) {
        const std::string n = std::to_string(i);
        const std::string file = folder + "/song " + n + ".mp3";
        // The file's tags carry the same artist, album, title, year and track as the item text
        // below, so song 7 is tagged "Artist 7", "Album", "Title 7", 2001, 1 and its item reads
        // "Artist 7 - .2001 - Album:    -01-  Title 7  - (0:00) - ...".
        test::writeMp3(file, 0, {"Artist " + n, "Album", "Title " + n, 2001, 1});
        made.files.push_back(file);
        const std::string text = "Artist " + n + " - .2001 - Album:    -01-  Title " + n +
                                 "  - (0:00) - mur.nil - // mp3:128";
        const int song = store.insertItemBulk(made.list, 58, store.internStringBulk(text));
        // Each song item gets one child whose text is its file's path.
        const int item = store.insertItemBulk(song, 83, store.internStringBulk(file));
        store.writeChildListBulk(song, {item});
        songs.push_back(song);
    }
    store.writeChildListBulk(made.list, songs);
    store.writeChildListBulk(root, {made.list});
    batch.commit();
    store.ix_countGet();
    store.sx_countGet();
    // The store is closed so each run can open it afresh in its own session.
    store.DB_close();
    return made;
}

// What a bare loop over the tag library reads: both tags' fields and the stream's length.
double tagLibSeconds(const std::vector<std::string>& files) {
    const Clock::time_point start = Clock::now();
    size_t read = 0;
    for (const std::string& file : files) {
        // Opening each file lies inside the timed loop, as the tag sync must open it too.
        TagLib::MPEG::File mp3(file.c_str(), true, TagLib::AudioProperties::Average);
        // Adding up what is read gives DoNotOptimize a value that depends on every file.
        if (mp3.hasID3v2Tag()) read += mp3.ID3v2Tag()->artist().size();
        if (mp3.audioProperties()) read += mp3.audioProperties()->bitrate() > 0;
    }
    benchmark::DoNotOptimize(read);
    return seconds(start);
}

void tagSyncOfTenThousandInStep(benchmark::State& state) {
    BenchHome folder("quib-music-bench");
    const std::string path = folder.store("music.quib");
    const MusicStore made = writeMusicStore(path, folder.home() + "/mp3");
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        std::vector<std::string> messages;
        // Each run times the anchor first, then builds a fresh session; opening, loading and
        // showing the list stay outside the timed span.
        for (int run = 0; run < 3; ++run) {
            anchor.push_back(tagLibSeconds(made.files));
            HeadlessUi ui;
            Settings settings;
            HeadlessSession session(ui, settings);
            session->store().DB_open(path);
            session->loader().loadRoot();
            session->loader().ix_show(made.list);
            MusicItems music(*session, folder.home());
            const Clock::time_point start = Clock::now();
            music.tagSyncCommand();
            ours.push_back(seconds(start));
            messages = ui.messages();
            session->store().DB_close();
        }
        // Only the last run's messages are checked, since each run overwrites them.
        if (messages != std::vector<std::string>{std::to_string(kSongs) + "  files OK"})
            state.SkipWithError("the items were not all in step");
        // With manual time the reported time is the median of the three runs, and the loop body
        // runs once.
        state.SetIterationTime(median(ours));
        state.counters["tagSync_s"] = median(ours);
        state.counters["taglib_s"] = median(anchor);
        state.counters["tagSync/taglib"] = median(ours) / median(anchor);
    }
}

// The base store is written once; each run copies it over the run store, so the playlist item
// pasted by a previous run is gone again.
void playlistOfTenThousandChildren(benchmark::State& state) {
    BenchHome folder("quib-music-bench");
    const std::string base = folder.store("base.quib");
    const std::string path = folder.store("run.quib");
    const std::string mp3s = folder.home() + "/mp3";
    const std::string downloads = folder.home() + "/downloads";
    const MusicStore made = writeMusicStore(base, mp3s);
    const std::string anchorCommand =
        "find '" + mp3s + "' -name '*.mp3' > '" + folder.home() + "/found.m3u'";
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        bool saved = true;
        for (int run = 0; run < 3; ++run) {
            // The downloads folder is emptied and recreated before each run.
            std::filesystem::remove_all(downloads);
            std::filesystem::create_directories(downloads);
            std::filesystem::copy_file(base, path,
                                       std::filesystem::copy_options::overwrite_existing);
            Clock::time_point start = Clock::now();
            // The anchor's time includes the shell's own start.
            if (std::system(anchorCommand.c_str()) != 0) saved = false;
            anchor.push_back(seconds(start));
            HeadlessUi ui;
            Settings settings;
            settings.down = downloads;
            HeadlessSession session(ui, settings);
            session->store().DB_open(path);
            session->loader().loadRoot();
            session->loader().ix_show(made.list);
            MusicItems music(*session, folder.home());
            // Queues Ok as the answer to the next question the headless UI is asked.
            ui.answerNext(Answer::Ok);
            start = Clock::now();
            // m3u_build is called before `saved` is tested, so it runs and is timed even after an
            // earlier failure; any failed run leaves `saved` false.
            saved = music.m3u_build() && saved;
            ours.push_back(seconds(start));
            session->store().DB_close();
        }
        if (!saved) state.SkipWithError("no playlist saved");
        state.SetIterationTime(median(ours));
        state.counters["m3u_build_s"] = median(ours);
        state.counters["find_s"] = median(anchor);
        state.counters["m3u_build/find"] = median(ours) / median(anchor);
    }
}

// Manual time with one iteration: the body measures its own runs.
BENCHMARK(tagSyncOfTenThousandInStep)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(playlistOfTenThousandChildren)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
