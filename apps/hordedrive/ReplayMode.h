#pragma once
// Replays in the executable: every session records itself into the save folder (SessionRecording), and
// --replay FILE plays one back from the start it recorded (Playback), checking it with --verify.

#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "replay/ReplayFile.h"

struct CommandLine;
class ReplayPlayer;
class ReplayRecorder;
class ReplayShelf;
namespace engine {
class World;
}

class SessionRecording {
public:
    SessionRecording();
    ~SessionRecording();
    // Starts recording `world` into `saveDir`'s replays (after the world has read its preferences, before the
    // root scene loads). A failure only costs the replay: it is said in the log and the game plays on.
    void Begin(engine::World& world, const CommandLine& cl, const std::string& saveDir);
    // The session ends: a run under way keeps its recording (it stopped); otherwise the recording closes. With
    // --record the file is copied there too.
    void End(bool runUnderWay);

private:
    std::unique_ptr<ReplayShelf> shelf_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::string recordCopy_;
};

struct Playback {
    std::string file;
    Replay replay;
    ScratchFolder save;       // the recorded save record, played in a folder of its own
    std::string garageFile;   // the recorded garage, for --garage's path
    std::unique_ptr<ReplayPlayer> player;
    Playback();
    ~Playback();
};

// Reads and checks `cl.replay` and sets up `cl` as the recorded session was (seed, level, garage, developer keys,
// a save folder with the recorded record). False with `error` (one line: file, place, reason) when the file
// cannot be played here.
bool PreparePlayback(CommandLine& cl, const std::string& assetsDir, Playback& playback, std::string& error);
// Feeds `world` from the replay (after the root scene's load is asked for, before the first frame).
void StartPlayback(engine::World& world, Playback& playback);
// Says how the replay ended; with `verify`, 1 when it differs from the recording (naming the first frame).
int FinishPlayback(Playback& playback, bool verify);
