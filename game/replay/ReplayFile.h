#pragma once
// Replay files: what reached the game, frame by frame, with what the session started from.
//
// A file is the magic "HDREPLAY", the format version (4 bytes, little end first) and then pieces, each its
// payload's length and CRC-32 (4 bytes each) and the payload. The first piece is the header, a JSON object; every
// later one holds records, each a kind (1 byte), the frames since the record before (a varint) and the kind's
// fields. Frames without a record cost nothing, so a run is stored as the steps in which something happened.
// The recorder appends a piece at every autosave, so a killed process leaves every piece but the one it was
// writing; the reader keeps what is whole and says where it stopped. docs/REPLAYS.md gives the whole format.
//
// Reading is reading outside input: every length, count and number is bounded, and a bad file is refused with one
// line naming the file, the byte and the reason.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/InputEvent.h"

inline constexpr char kReplayMagic[] = "HDREPLAY";
inline constexpr uint32_t kReplayFormatVersion = 1;
inline constexpr const char* kReplayExtension = ".hdreplay";
// Bounds of what a file may hold.
inline constexpr size_t kMaxReplayPiece = size_t(16) << 20;  // bytes of one piece's payload
inline constexpr int kMaxReplayFrame = 1 << 30;                // about 200 days at 60 steps a second
inline constexpr size_t kMaxReplayText = 4096;                 // bytes of one typed-text event
inline constexpr int kMaxReplayScreen = 65536;                 // pixels of a screen side

// What the session started from.
struct ReplayHeader {
    std::string build;         // the build that recorded it (BuildIdentity); another build refuses to play it
    uint64_t seed = 1;
    int level = 0;             // the level asked for with --level; 0: the saved level
    std::string garage;        // the --garage file's text; empty without one
    bool developer = false;    // the developer keys were on
    std::string profile;       // the autoplay driver's profile; empty: a player played
    std::string prefs;         // the preferences as the session began (the text of prefs.json)
    std::string recordedAt;    // UTC, "2027-01-05 03:40:00"
};

struct ReplayScreen {
    int width = 540;
    int height = 960;
    bool fullScreen = false;
    float dpi = 96;
    bool operator==(const ReplayScreen&) const = default;
};

// How a run ended, as the report has it: what --verify compares.
struct ReplayRunEnd {
    bool win = false;
    double timeSurvived = 0;
    int kills = 0;
    int picks = 0;
    double damageTaken = 0;
    bool operator==(const ReplayRunEnd&) const = default;
};

struct ReplayInput {
    int frame = 0;
    engine::InputEvent event;
};
struct ReplayScreenChange {
    int frame = 0;
    ReplayScreen screen;
};
// The world's state hash as frame `frame` began (StateHash).
struct ReplayHash {
    int frame = 0;
    uint64_t hash = 0;
};
struct ReplayRun {
    int frame = 0;  // the frame that began after the run's end was reported
    ReplayRunEnd end;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayInput> inputs;
    std::vector<ReplayScreenChange> screens;
    std::vector<ReplayHash> hashes;
    std::vector<ReplayRun> runs;
    int lastFrame = 0;      // the last frame recorded
    bool finished = false;  // the session's end was written (else it stopped: a quit or killed run)
};

// ---- writing ----

// The file's start: magic, version and the header piece.
std::string EncodeReplayStart(const ReplayHeader& header);

// Collects records and hands them out as pieces. Frames must not go back.
class ReplayPieceWriter {
public:
    void Input(int frame, const engine::InputEvent& event);
    void Screen(int frame, const ReplayScreen& screen);
    void Hash(int frame, uint64_t hash);
    void RunEnd(int frame, const ReplayRunEnd& end);
    // The session ended at `frame` (its last frame).
    void End(int frame);
    // Marks `frame` as reached, so that a piece written now says how far the recording got.
    void Reached(int frame);
    bool empty() const { return payload_.empty(); }
    // The records since the last call as one piece (length, CRC and payload); empty when there were none.
    std::string TakePiece();

private:
    void Begin(uint8_t kind, int frame);
    std::string payload_;
    int lastFrame_ = 0;
};

// A whole file at once (tests, the fuzz target's seeds).
std::string EncodeReplay(const Replay& replay);

// ---- reading ----

struct ReplayReadResult {
    bool ok = false;         // the file could be read (wholly, or up to a cut-off last piece)
    std::string error;       // one line: "FILE: byte N: reason", when not ok
    bool truncated = false;  // the last piece was cut off: the replay holds the pieces before it
    size_t truncatedAt = 0;  // where the cut-off piece began
};

// Reads `bytes` (named `file` in messages) into `out`.
ReplayReadResult ReadReplay(std::string_view bytes, const std::string& file, Replay& out);

// CRC-32 (the one of zip and PNG) of `data`.
uint32_t Crc32(std::string_view data);
