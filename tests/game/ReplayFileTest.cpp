// Replay files: what the recorder writes reads back the same, piece by piece as a killed process leaves it, and a
// damaged, cut, foreign or wrong-format file is refused with one line naming the file, the byte and the reason.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "replay/ReplayFile.h"

namespace {

using Type = engine::InputEvent::Type;

engine::InputEvent Key(engine::Key k, bool down) {
    engine::InputEvent e;
    e.type = Type::Key;
    e.key = k;
    e.down = down;
    return e;
}

engine::InputEvent Pointer(engine::PointerEvent::Kind kind, int id, float x, float y) {
    engine::InputEvent e;
    e.type = Type::Pointer;
    e.pointer = {kind, id, {x, y}};
    return e;
}

// A session of every kind of record: keys, a finger and the mouse, text, the stick, focus, two screens (a
// resize), hashes and a run's end.
Replay Sample() {
    Replay r;
    r.header.build = "0.1.0 build 0011223344556677 data 8899aabbccddeeff";
    r.header.seed = 18446744073709551615ull;
    r.header.level = 3;
    r.header.garage = R"({"health": 2})";
    r.header.developer = true;
    r.header.profile = "reference";
    r.header.prefs = R"({"strings": {"Data": "{}"}, "ints": {"Playtime": 4}})";
    r.header.recordedAt = "2027-01-05 03:40:00";
    r.screens = {{1, {540, 960, false, 96}}, {400, {900, 600, true, 120.5f}}};
    r.hashes = {{1, 0x0123456789abcdefull}, {61, 0xfedcba9876543210ull}};
    r.inputs.push_back({2, Key(engine::Key::Return, true)});
    r.inputs.push_back({2, Key(engine::Key::Return, false)});
    r.inputs.push_back({5, Pointer(engine::PointerEvent::Kind::Down, 0, 270.5f, 100.25f)});
    r.inputs.push_back({6, Pointer(engine::PointerEvent::Kind::Move, 0, -3.0f, 1e6f)});
    r.inputs.push_back({7, Pointer(engine::PointerEvent::Kind::Up, engine::kMousePointerId, 0, 0)});
    engine::InputEvent text;
    text.type = Type::Text;
    text.text = "z\xc3\xa9";
    r.inputs.push_back({90, text});
    engine::InputEvent stick;
    stick.type = Type::Stick;
    stick.vec = {-1, 0.5f};
    r.inputs.push_back({90, stick});
    engine::InputEvent button;
    button.type = Type::MouseButton;
    button.button = 2;
    button.down = true;
    button.vec = {10, 20};
    r.inputs.push_back({91, button});
    engine::InputEvent focus;
    focus.type = Type::Focus;
    focus.down = false;
    r.inputs.push_back({300, focus});
    r.runs = {{500, {true, 900, 3120, 14, 812.5}}};
    r.lastFrame = 777;
    r.finished = true;
    return r;
}

void ExpectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.header.build, b.header.build);
    EXPECT_EQ(a.header.seed, b.header.seed);
    EXPECT_EQ(a.header.level, b.header.level);
    EXPECT_EQ(a.header.garage, b.header.garage);
    EXPECT_EQ(a.header.developer, b.header.developer);
    EXPECT_EQ(a.header.profile, b.header.profile);
    EXPECT_EQ(a.header.prefs, b.header.prefs);
    ASSERT_EQ(a.inputs.size(), b.inputs.size());
    for (size_t i = 0; i < a.inputs.size(); ++i) {
        const engine::InputEvent &x = a.inputs[i].event, &y = b.inputs[i].event;
        EXPECT_EQ(a.inputs[i].frame, b.inputs[i].frame) << i;
        EXPECT_EQ(x.type, y.type) << i;
        EXPECT_EQ(x.key, y.key) << i;
        EXPECT_EQ(x.down, y.down) << i;
        EXPECT_EQ(x.pointer.kind, y.pointer.kind) << i;
        EXPECT_EQ(x.pointer.pointerId, y.pointer.pointerId) << i;
        // Bit for bit: a replay that rounded a finger's place would steer another run.
        EXPECT_EQ(x.pointer.position, y.pointer.position) << i;
        EXPECT_EQ(x.vec, y.vec) << i;
        EXPECT_EQ(x.button, y.button) << i;
        EXPECT_EQ(x.text, y.text) << i;
    }
    ASSERT_EQ(a.screens.size(), b.screens.size());
    for (size_t i = 0; i < a.screens.size(); ++i) {
        EXPECT_EQ(a.screens[i].frame, b.screens[i].frame);
        EXPECT_TRUE(a.screens[i].screen == b.screens[i].screen);
    }
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    for (size_t i = 0; i < a.hashes.size(); ++i) EXPECT_EQ(a.hashes[i].hash, b.hashes[i].hash);
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (size_t i = 0; i < a.runs.size(); ++i) EXPECT_TRUE(a.runs[i].end == b.runs[i].end);
    EXPECT_EQ(a.lastFrame, b.lastFrame);
    EXPECT_EQ(a.finished, b.finished);
}

TEST(ReplayFileTest, EveryRecordReadsBackAsWritten) {
    const Replay sample = Sample();
    const std::string bytes = EncodeReplay(sample);
    Replay read;
    const ReplayReadResult r = ReadReplay(bytes, "a.hdreplay", read);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.truncated);
    ExpectSame(sample, read);
}

TEST(ReplayFileTest, PiecesWrittenAsTheRecorderGoesReadUpToTheLastWholeOne) {
    // The recorder's way: the start, then a piece at each autosave; a process killed while writing the third
    // leaves part of it.
    ReplayHeader header;
    header.build = "b";
    std::string file = EncodeReplayStart(header);
    ReplayPieceWriter w;
    w.Input(3, Key(engine::Key::Escape, true));
    w.Reached(300);
    file += w.TakePiece();
    w.Input(301, Key(engine::Key::Escape, false));
    w.Reached(600);
    file += w.TakePiece();
    const size_t whole = file.size();
    w.Input(650, Key(engine::Key::Space, true));
    w.Reached(900);
    const std::string third = w.TakePiece();
    for (const size_t cut : {size_t(0), size_t(3), size_t(8), third.size() - 1}) {
        Replay r;
        const ReplayReadResult read = ReadReplay(file + third.substr(0, cut), "k.hdreplay", r);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.truncated, cut > 0) << cut;
        if (cut > 0) {
            EXPECT_EQ(read.truncatedAt, whole);
        }
        EXPECT_EQ(r.inputs.size(), 2u) << cut;
        EXPECT_EQ(r.lastFrame, 600) << cut;
        EXPECT_FALSE(r.finished);
    }
    Replay all;
    ASSERT_TRUE(ReadReplay(file + third, "k.hdreplay", all).ok);
    EXPECT_EQ(all.inputs.size(), 3u);
    EXPECT_EQ(all.lastFrame, 900);
}

// A file spoiled at `at` (overwritten by `with`), or cut to `size`.
struct Damage {
    const char* name;
    size_t at;
    std::string with;
    size_t size;
    const char* reason;  // part of the one-line refusal
};

TEST(ReplayFileTest, ADamagedOrForeignFileIsRefusedWithFileByteAndReason) {
    const std::string good = EncodeReplay(Sample());
    const size_t headerLength = static_cast<uint8_t>(good[12]) | (static_cast<uint8_t>(good[13]) << 8);
    const size_t body = 12 + 8 + headerLength;  // the first record piece
    const Damage cases[] = {
        {"not a replay", 0, "PNG\x89", std::string::npos, "not a replay file"},
        {"empty", 0, "", 0, "not a replay file"},
        {"a newer format", 8, std::string("\x02\0\0\0", 4), std::string::npos, "replay format 2; this build reads format 1"},
        {"cut inside the header", 0, "", 20, "ends inside the header"},
        {"a flipped byte in the header", 12 + 8 + 5, "#", std::string::npos, "checksum does not match"},
        {"a flipped byte in a record", body + 8 + 3, "\x7f", std::string::npos, "checksum does not match"},
        {"a piece claiming 4 GB", body, "\xff\xff\xff\xff", std::string::npos, "a piece of 4294967295 bytes"},
    };
    for (const Damage& d : cases) {
        std::string bytes = good;
        if (d.size != std::string::npos) bytes.resize(d.size);
        if (!d.with.empty()) bytes.replace(d.at, d.with.size(), d.with);
        Replay r;
        const ReplayReadResult read = ReadReplay(bytes, "/saves/replays/run-1.hdreplay", r);
        EXPECT_FALSE(read.ok) << d.name;
        EXPECT_EQ(read.error.rfind("/saves/replays/run-1.hdreplay: byte ", 0), 0u) << d.name << ": " << read.error;
        EXPECT_NE(read.error.find(d.reason), std::string::npos) << d.name << ": " << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << d.name;
    }
}

// A record piece that checks out but holds `payload`: the reader bounds every field inside it.
std::string WithRecords(const std::string& payload) {
    ReplayHeader header;
    header.build = "b";
    std::string out = EncodeReplayStart(header);
    const uint32_t n = static_cast<uint32_t>(payload.size());
    const uint32_t crc = Crc32(payload);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
    return out + payload;
}

TEST(ReplayFileTest, RecordsOutsideTheirBoundsAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::string nanBits(4, '\0');
    std::memcpy(nanBits.data(), &nan, 4);
    struct Case {
        const char* name;
        std::string payload;
        const char* reason;
    };
    const Case cases[] = {
        {"an unknown record kind", std::string("\x09\x01", 2), "unknown kind 9"},
        {"a frame past the bound", std::string("\x05\xff\xff\xff\xff\x0f", 6), "frame is out of bounds"},
        {"a varint that never ends", std::string("\x05\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 12), "frame is out of bounds"},
        {"a key past the last", std::string("\x00\x01\x00\xf0\x01", 5), "out of its bounds"},
        {"the key None", std::string("\x00\x01\x00\x00\x01", 5), "out of its bounds"},
        {"an input type past the last", std::string("\x00\x01\x08", 3), "unknown type"},
        {"a NaN finger place", std::string("\x00\x01\x01\x00\x00", 5) + nanBits + nanBits, "out of its bounds"},
        {"a finger id past 1023", std::string("\x00\x01\x01\x00\x80\x10", 6) + std::string(8, '\0'), "out of its bounds"},
        {"text longer than 4096 bytes", std::string("\x00\x01\x02\x81\x20", 5), "out of its bounds"},
        {"text cut short", std::string("\x00\x01\x02\x05" "ab", 6), "out of its bounds"},
        {"a screen of width 0", std::string("\x01\x01\x00\x10\x00", 5) + std::string(4, '\0'), "screen record"},
        {"a screen past 65536", std::string("\x01\x01\x81\x80\x08\x10\x00", 7) + std::string(4, '\0'), "screen record"},
        {"a hash cut short", std::string("\x02\x01\x01\x02", 4), "hash cut short"},
        {"records after the end", std::string("\x04\x01\x05\x00", 4), "after the session's end"},
    };
    for (const Case& c : cases) {
        Replay r;
        const ReplayReadResult read = ReadReplay(WithRecords(c.payload), "r.hdreplay", r);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(ReplayFileTest, AHeaderOfTheWrongShapeIsRefused) {
    struct Case {
        const char* name;
        const char* header;
        const char* reason;
    };
    const Case cases[] = {
        {"not JSON", "{", "not a JSON object"},
        {"a list", "[1]", "not a JSON object"},
        {"no build", R"({"seed": 1})", "names no build"},
        {"a negative seed", R"({"build": "b", "seed": -1})", "\"seed\" is not a whole number"},
        {"a level past the bound", R"({"build": "b", "level": 1000001})", "\"level\""},
        {"prefs that are a number", R"({"build": "b", "prefs": 4})", "\"prefs\" is not a text"},
    };
    for (const Case& c : cases) {
        const std::string text = c.header;
        std::string bytes(kReplayMagic, 8);
        bytes += std::string("\x01\0\0\0", 4);
        const uint32_t n = static_cast<uint32_t>(text.size()), crc = Crc32(text);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
        bytes += text;
        Replay r;
        const ReplayReadResult read = ReadReplay(bytes, "h.hdreplay", r);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(ReplayFileTest, Crc32IsTheZipOne) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xcbf43926u);
}

}  // namespace
