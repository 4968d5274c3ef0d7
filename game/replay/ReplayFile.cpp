#include "replay/ReplayFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace {

enum RecordKind : uint8_t { kInput = 0, kScreen = 1, kHash = 2, kRunEnd = 3, kEnd = 4, kReached = 5 };
constexpr size_t kMagicSize = 8;

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}
void PutZigzag(std::string& out, int v) {
    PutVarint(out, (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31));
}
void PutF32(std::string& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(out, bits);
}
void PutF64(std::string& out, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    PutU64(out, bits);
}

std::string Piece(std::string_view payload) {
    std::string out;
    out.reserve(payload.size() + 8);
    PutU32(out, static_cast<uint32_t>(payload.size()));
    PutU32(out, Crc32(payload));
    out.append(payload);
    return out;
}

// Reads one piece's payload; every read checks the bytes left.
class Cursor {
public:
    Cursor(std::string_view data, size_t base) : data_(data), base_(base) {}
    bool done() const { return at_ >= data_.size(); }
    size_t offset() const { return base_ + at_; }
    bool U8(uint8_t& v) {
        if (at_ >= data_.size()) return false;
        v = static_cast<uint8_t>(data_[at_++]);
        return true;
    }
    bool U64(uint64_t& v) {
        if (data_.size() - at_ < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(data_[at_ + i])) << (8 * i);
        at_ += 8;
        return true;
    }
    bool U32(uint32_t& v) {
        if (data_.size() - at_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(data_[at_ + i])) << (8 * i);
        at_ += 4;
        return true;
    }
    bool Varint(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b;
            if (!U8(b)) return false;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;  // longer than a 64-bit number takes
    }
    bool Bounded(uint64_t max, int& out) {
        uint64_t v;
        if (!Varint(v) || v > max) return false;
        out = static_cast<int>(v);
        return true;
    }
    bool Zigzag(int lo, int hi, int& out) {
        uint64_t v;
        if (!Varint(v) || v > 0xffffffffull) return false;
        const int64_t n = static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
        if (n < lo || n > hi) return false;
        out = static_cast<int>(n);
        return true;
    }
    // A finite float within +-1e9: screen positions, stick axes and densities are far inside.
    bool F32(float& f) {
        uint32_t bits;
        if (!U32(bits)) return false;
        std::memcpy(&f, &bits, 4);
        return std::isfinite(f) && std::fabs(f) <= 1e9f;
    }
    bool F64(double& d) {
        uint64_t bits;
        if (!U64(bits)) return false;
        std::memcpy(&d, &bits, 8);
        return std::isfinite(d) && std::fabs(d) <= 1e15;
    }
    bool Bytes(size_t n, std::string& out) {
        if (data_.size() - at_ < n) return false;
        out.assign(data_.substr(at_, n));
        at_ += n;
        return true;
    }

private:
    std::string_view data_;
    size_t base_;
    size_t at_ = 0;
};

bool ReadInput(Cursor& c, engine::InputEvent& e, std::string& why) {
    using Type = engine::InputEvent::Type;
    uint8_t type, b;
    if (!c.U8(type) || type > static_cast<uint8_t>(Type::Focus)) {
        why = "an input event of an unknown type";
        return false;
    }
    e = {};
    e.type = static_cast<Type>(type);
    why = "an input event cut short or out of its bounds";
    switch (e.type) {
        case Type::Key:
            if (!c.U8(b) || b == 0 || b >= static_cast<uint8_t>(engine::Key::Count)) return false;
            e.key = static_cast<engine::Key>(b);
            if (!c.U8(b) || b > 1) return false;
            e.down = b != 0;
            return true;
        case Type::Pointer:
            if (!c.U8(b) || b > static_cast<uint8_t>(engine::PointerEvent::Kind::Up)) return false;
            e.pointer.kind = static_cast<engine::PointerEvent::Kind>(b);
            return c.Zigzag(engine::kMousePointerId, 1023, e.pointer.pointerId) && c.F32(e.pointer.position.x) &&
                   c.F32(e.pointer.position.y);
        case Type::Text: {
            int n;
            return c.Bounded(kMaxReplayText, n) && c.Bytes(static_cast<size_t>(n), e.text);
        }
        case Type::Stick:
        case Type::MouseMove:
        case Type::Wheel: return c.F32(e.vec.x) && c.F32(e.vec.y);
        case Type::MouseButton:
            if (!c.U8(b) || b > 2) return false;
            e.button = b;
            if (!c.U8(b) || b > 1) return false;
            e.down = b != 0;
            return c.F32(e.vec.x) && c.F32(e.vec.y);
        case Type::Focus:
            if (!c.U8(b) || b > 1) return false;
            e.down = b != 0;
            return true;
    }
    return false;
}

std::string Where(const std::string& file, size_t offset, const std::string& reason) {
    return file + ": byte " + std::to_string(offset) + ": " + reason;
}

bool ReadHeader(std::string_view payload, ReplayHeader& h, std::string& why) {
    const nlohmann::json j = nlohmann::json::parse(payload.begin(), payload.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "the header is not a JSON object";
        return false;
    }
    auto text = [&](const char* key, std::string& out) {
        const auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) {
            why = std::string("the header's \"") + key + "\" is not a text";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    if (!text("build", h.build) || !text("garage", h.garage) || !text("profile", h.profile) ||
        !text("prefs", h.prefs) || !text("recordedAt", h.recordedAt)) {
        return false;
    }
    if (h.build.empty()) {
        why = "the header names no build";
        return false;
    }
    if (const auto it = j.find("seed"); it != j.end()) {
        if (!it->is_number_unsigned()) {
            why = "the header's \"seed\" is not a whole number";
            return false;
        }
        h.seed = it->get<uint64_t>();
    }
    if (const auto it = j.find("level"); it != j.end()) {
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 1000000) {
            why = "the header's \"level\" is not a level from 0 to 1000000";
            return false;
        }
        h.level = static_cast<int>(it->get<int64_t>());
    }
    if (const auto it = j.find("developer"); it != j.end()) {
        if (!it->is_boolean()) {
            why = "the header's \"developer\" is not true or false";
            return false;
        }
        h.developer = it->get<bool>();
    }
    return true;
}

}  // namespace

uint32_t Crc32(std::string_view data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xffffffffu;
    for (const char ch : data) crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

std::string EncodeReplayStart(const ReplayHeader& h) {
    const nlohmann::json j = {{"build", h.build},       {"seed", h.seed},           {"level", h.level},
                              {"garage", h.garage},     {"developer", h.developer}, {"profile", h.profile},
                              {"prefs", h.prefs},       {"recordedAt", h.recordedAt}};
    std::string out(kReplayMagic, kMagicSize);
    PutU32(out, kReplayFormatVersion);
    out += Piece(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return out;
}

void ReplayPieceWriter::Begin(uint8_t kind, int frame) {
    payload_.push_back(static_cast<char>(kind));
    PutVarint(payload_, static_cast<uint64_t>(frame > lastFrame_ ? frame - lastFrame_ : 0));
    if (frame > lastFrame_) lastFrame_ = frame;
}

void ReplayPieceWriter::Input(int frame, const engine::InputEvent& e) {
    using Type = engine::InputEvent::Type;
    Begin(kInput, frame);
    payload_.push_back(static_cast<char>(e.type));
    switch (e.type) {
        case Type::Key:
            payload_.push_back(static_cast<char>(e.key));
            payload_.push_back(e.down ? 1 : 0);
            break;
        case Type::Pointer:
            payload_.push_back(static_cast<char>(e.pointer.kind));
            PutZigzag(payload_, e.pointer.pointerId);
            PutF32(payload_, e.pointer.position.x);
            PutF32(payload_, e.pointer.position.y);
            break;
        case Type::Text: {
            const size_t n = std::min(e.text.size(), kMaxReplayText);
            PutVarint(payload_, n);
            payload_.append(e.text, 0, n);
            break;
        }
        case Type::Stick:
        case Type::MouseMove:
        case Type::Wheel:
            PutF32(payload_, e.vec.x);
            PutF32(payload_, e.vec.y);
            break;
        case Type::MouseButton:
            payload_.push_back(static_cast<char>(e.button));
            payload_.push_back(e.down ? 1 : 0);
            PutF32(payload_, e.vec.x);
            PutF32(payload_, e.vec.y);
            break;
        case Type::Focus: payload_.push_back(e.down ? 1 : 0); break;
    }
}

void ReplayPieceWriter::Screen(int frame, const ReplayScreen& s) {
    Begin(kScreen, frame);
    PutVarint(payload_, static_cast<uint64_t>(std::clamp(s.width, 1, kMaxReplayScreen)));
    PutVarint(payload_, static_cast<uint64_t>(std::clamp(s.height, 1, kMaxReplayScreen)));
    payload_.push_back(s.fullScreen ? 1 : 0);
    PutF32(payload_, s.dpi);
}

void ReplayPieceWriter::Hash(int frame, uint64_t hash) {
    Begin(kHash, frame);
    PutU64(payload_, hash);
}

void ReplayPieceWriter::RunEnd(int frame, const ReplayRunEnd& r) {
    Begin(kRunEnd, frame);
    payload_.push_back(r.win ? 1 : 0);
    PutF64(payload_, r.timeSurvived);
    PutVarint(payload_, static_cast<uint64_t>(std::max(0, r.kills)));
    PutVarint(payload_, static_cast<uint64_t>(std::max(0, r.picks)));
    PutF64(payload_, r.damageTaken);
}

void ReplayPieceWriter::End(int frame) { Begin(kEnd, frame); }
void ReplayPieceWriter::Reached(int frame) { Begin(kReached, frame); }

std::string ReplayPieceWriter::TakePiece() {
    if (payload_.empty()) return {};
    std::string out = Piece(payload_);
    payload_.clear();
    return out;
}

std::string EncodeReplay(const Replay& r) {
    std::string out = EncodeReplayStart(r.header);
    ReplayPieceWriter w;
    // Merged by frame, in the order the recorder writes a frame's records: screen, hash, input, then the end of
    // a run that ended in it. Frame by frame over the records only, never over every frame.
    size_t s = 0, h = 0, u = 0, i = 0;
    for (;;) {
        int frame = kMaxReplayFrame + 1;
        if (s < r.screens.size()) frame = std::min(frame, r.screens[s].frame);
        if (h < r.hashes.size()) frame = std::min(frame, r.hashes[h].frame);
        if (i < r.inputs.size()) frame = std::min(frame, r.inputs[i].frame);
        if (u < r.runs.size()) frame = std::min(frame, r.runs[u].frame);
        if (frame > kMaxReplayFrame) break;
        for (; s < r.screens.size() && r.screens[s].frame <= frame; ++s) w.Screen(frame, r.screens[s].screen);
        for (; h < r.hashes.size() && r.hashes[h].frame <= frame; ++h) w.Hash(frame, r.hashes[h].hash);
        for (; i < r.inputs.size() && r.inputs[i].frame <= frame; ++i) w.Input(frame, r.inputs[i].event);
        for (; u < r.runs.size() && r.runs[u].frame <= frame; ++u) w.RunEnd(frame, r.runs[u].end);
    }
    if (r.finished) {
        w.End(r.lastFrame);
    } else {
        w.Reached(r.lastFrame);
    }
    return out + w.TakePiece();
}

ReplayReadResult ReadReplay(std::string_view bytes, const std::string& file, Replay& out) {
    ReplayReadResult result;
    out = Replay{};
    auto fail = [&](size_t offset, const std::string& reason) {
        result.ok = false;
        result.error = Where(file, offset, reason);
        return result;
    };
    if (bytes.size() < kMagicSize + 4 || bytes.substr(0, kMagicSize) != std::string_view(kReplayMagic, kMagicSize)) {
        return fail(0, "not a replay file (it does not begin with HDREPLAY)");
    }
    uint32_t version = 0;
    for (int i = 0; i < 4; ++i) version |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[kMagicSize + i])) << (8 * i);
    if (version != kReplayFormatVersion) {
        return fail(kMagicSize, "replay format " + std::to_string(version) + "; this build reads format " +
                                    std::to_string(kReplayFormatVersion));
    }
    size_t at = kMagicSize + 4;
    bool header = true;
    int frame = 0;
    while (at < bytes.size()) {
        const size_t pieceStart = at;
        if (bytes.size() - at < 8) {
            if (header) return fail(pieceStart, "the file ends inside the header");
            result.truncated = true;
            result.truncatedAt = pieceStart;
            break;
        }
        Cursor head(bytes.substr(at, 8), at);
        uint32_t length = 0, crc = 0;
        head.U32(length);
        head.U32(crc);
        if (length > kMaxReplayPiece) return fail(pieceStart, "a piece of " + std::to_string(length) + " bytes (at most " +
                                                                  std::to_string(kMaxReplayPiece) + ")");
        if (bytes.size() - at - 8 < length) {
            if (header) return fail(pieceStart, "the file ends inside the header");
            result.truncated = true;
            result.truncatedAt = pieceStart;
            break;
        }
        const std::string_view payload = bytes.substr(at + 8, length);
        if (Crc32(payload) != crc) return fail(pieceStart, "a piece whose checksum does not match (the file is damaged)");
        at += 8 + length;
        std::string why;
        if (header) {
            if (!ReadHeader(payload, out.header, why)) return fail(pieceStart + 8, why);
            header = false;
            continue;
        }
        if (out.finished) return fail(pieceStart, "data after the session's end");
        Cursor c(payload, pieceStart + 8);
        while (!c.done()) {
            const size_t recordStart = c.offset();
            uint8_t kind;
            int delta;
            c.U8(kind);
            if (!c.Bounded(static_cast<uint64_t>(kMaxReplayFrame), delta) || delta > kMaxReplayFrame - frame) {
                return fail(recordStart, "a record's frame is out of bounds");
            }
            frame += delta;
            switch (kind) {
                case kInput: {
                    ReplayInput input{frame, {}};
                    if (!ReadInput(c, input.event, why)) return fail(recordStart, why);
                    out.inputs.push_back(std::move(input));
                    break;
                }
                case kScreen: {
                    ReplayScreenChange s{frame, {}};
                    uint8_t full;
                    if (!c.Bounded(kMaxReplayScreen, s.screen.width) || s.screen.width < 1 ||
                        !c.Bounded(kMaxReplayScreen, s.screen.height) || s.screen.height < 1 || !c.U8(full) ||
                        full > 1 || !c.F32(s.screen.dpi) || s.screen.dpi <= 0) {
                        return fail(recordStart, "a screen record cut short or out of its bounds");
                    }
                    s.screen.fullScreen = full != 0;
                    out.screens.push_back(s);
                    break;
                }
                case kHash: {
                    ReplayHash h{frame, 0};
                    if (!c.U64(h.hash)) return fail(recordStart, "a state hash cut short");
                    out.hashes.push_back(h);
                    break;
                }
                case kRunEnd: {
                    ReplayRun r{frame, {}};
                    uint8_t win;
                    if (!c.U8(win) || win > 1 || !c.F64(r.end.timeSurvived) || !c.Bounded(1u << 30, r.end.kills) ||
                        !c.Bounded(1u << 30, r.end.picks) || !c.F64(r.end.damageTaken)) {
                        return fail(recordStart, "a run's end cut short or out of its bounds");
                    }
                    r.end.win = win != 0;
                    out.runs.push_back(r);
                    break;
                }
                case kEnd:
                    if (!c.done()) return fail(c.offset(), "data after the session's end");
                    out.finished = true;
                    break;
                case kReached: break;
                default: return fail(recordStart, "a record of unknown kind " + std::to_string(kind));
            }
            out.lastFrame = frame;
        }
    }
    if (header) return fail(at, "the file ends before its header");
    result.ok = true;
    return result;
}
