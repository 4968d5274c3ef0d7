#include "engine/core/Fields.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/core/detail/FieldVisitors.h"

namespace engine {

// ---- JSON access ----
namespace json_access {
bool IsNull(const Json& j) { return j.is_null(); }
bool IsArray(const Json& j) { return j.is_array(); }
bool IsString(const Json& j) { return j.is_string(); }
bool IsObject(const Json& j) { return j.is_object(); }
size_t Size(const Json& j) { return j.size(); }
const Json& At(const Json& j, size_t i) { return j[i]; }
// Turns anything that is not yet an array into an empty one, then adds a null for the caller to
// fill. The returned reference points into the array, so it must be used before the next Append,
// which may move the elements.
Json& Append(Json& array) {
    if (!array.is_array()) array = Json::array();
    array.push_back(nullptr);
    return array.back();
}
void SetArray(Json& j) { j = Json::array(); }
bool GetInt(const Json& j, long long& out) {
    // Must come before the is_number_integer test, which is also true for unsigned numbers: a
    // value above LLONG_MAX would otherwise be converted without the range check.
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) return false;
        out = static_cast<long long>(j.get<unsigned long long>());
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<long long>();
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Outside ±2^62 the cast itself would be undefined; no field holds such a number.
        if (!(d > -4.6e18 && d < 4.6e18)) return false;
        // The cast drops the fraction, so comparing the round trip with the original tells whole
        // numbers from the rest: 2.5 becomes 2 and fails.
        if (d == static_cast<double>(static_cast<long long>(d))) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    return false;
}
std::string GetString(const Json& j) { return j.is_string() ? j.get<std::string>() : std::string(); }
// Looks a member up without throwing: a value that is not an object and a missing key both give
// nullptr.
const Json* Member(const Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
void SetString(Json& j, const std::string& s) { j = s; }
void SetInt(Json& j, long long v) { j = v; }
std::string TypeName(const Json& j) { return j.type_name(); }

// Fills a record from a JSON object and fails on the first bad or unknown field. Fields read
// before the failure keep their new values, so a refused record may be partly filled. A failure
// inside a nested record gains one key per level, as in "outer: inner: unknown field".
bool ReadRecord(void* record, void (*describe)(void*, Fields&), const Json& j, FieldReader& r, std::string& err) {
    if (!j.is_object()) {
        err = std::string("expected an object, found ") + j.type_name();
        return false;
    }
    JsonFieldReader reader(j, r);
    describe(record, reader);
    if (!reader.Finish()) {
        err = reader.errorKey().empty() ? reader.error() : reader.errorKey() + ": " + reader.error();
        return false;
    }
    return true;
}
void WriteRecord(const void* record, void (*describe)(void*, Fields&), Json& out, FieldWriter& w) {
    out = Json::object();
    JsonFieldWriter writer(out, w);
    // The describe function takes a mutable record because reading and writing share it, hence the
    // const_cast; the writer hands the values on to the codecs' Write, which take them as const.
    describe(const_cast<void*>(record), writer);
}
// Describes the source first to collect its fields, then the destination to apply them. Both
// passes use the same describe function, so the two sides name their fields alike.
void CopyRecord(void* dst, const void* src, void (*describe)(void*, Fields&), FieldCopier& c) {
    FieldCollector collector;
    describe(const_cast<void*>(src), collector);
    FieldApplier applier(collector.values, c);
    describe(dst, applier);
}
}  // namespace json_access

// ---- visitors ----

void JsonFieldReader::Field(const char* name, void* value, const FieldType& type) {
    // Noted before any early return, so that Finish recognises every described name, whether or
    // not the file has it.
    seen_.emplace_back(name);
    // Cleared first, so that a Limit following an absent field, or one skipped after an error,
    // finds nothing to check.
    lastName_ = nullptr;
    if (!error_.empty()) return;
    auto it = object_.find(name);
    if (it == object_.end()) return;  // absent: the constructor default stays
    lastName_ = name;
    lastValue_ = value;
    lastType_ = &type;
    std::string e;
    if (!type.read(value, *it, reader_, e)) {
        error_ = e;
        errorKey_ = name;
    }
}

namespace {
// Whole numbers as written (2147483647), others short (1e+30, 0.25).
std::string NumberText(double v) {
    char buf[32];
    // Below 1e15 a double holds whole numbers exactly, and the longest text here, a sign and 15
    // digits, fits the buffer easily.
    if (std::fabs(v) < 1e15 && v == std::floor(v)) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%g", v);
    }
    return buf;
}
}  // namespace

// Checks the field visited last, so it has to follow that field's own call. Both bounds are
// inclusive. The value is already stored when it is refused; the error is what makes the read
// fail.
void JsonFieldReader::Limit(double min, double max) {
    if (!lastName_ || !error_.empty()) return;  // absent or already refused
    double values[2];
    int n = 0;
    // Types are told apart by the address of their descriptor, which tells what lastValue_ points
    // to and makes the cast valid. A type not listed here leaves n at 0 and passes unchecked.
    if (lastType_ == &FieldTypeOf<int>()) {
        values[n++] = *static_cast<const int*>(lastValue_);
    } else if (lastType_ == &FieldTypeOf<float>()) {
        values[n++] = *static_cast<const float*>(lastValue_);
    } else if (lastType_ == &FieldTypeOf<double>()) {
        values[n++] = *static_cast<const double*>(lastValue_);
    } else if (lastType_ == &FieldTypeOf<Vector2Int>()) {
        // Both parts are held to the same bounds, and the first one outside them is reported.
        const Vector2Int& v = *static_cast<const Vector2Int*>(lastValue_);
        values[n++] = v.x;
        values[n++] = v.y;
    }
    for (int i = 0; i < n; ++i) {
        if (values[i] >= min && values[i] <= max) continue;
        errorKey_ = lastName_;
        error_ = NumberText(values[i]) + " is out of range (" + NumberText(min) + " to " + NumberText(max) + ")";
        return;
    }
}

void JsonFieldReader::LimitItems(size_t max) {
    if (!lastName_ || !error_.empty()) return;
    const auto it = object_.find(lastName_);
    if (it == object_.end() || !it->is_array() || it->size() <= max) return;
    errorKey_ = lastName_;
    error_ = "a list of " + std::to_string(it->size()) + " is too long (at most " + std::to_string(max) + " entries)";
}

// To be called once describing is done, since it compares the object's keys with the names seen by
// then. A key that was neither described nor ignored is an error, so a misspelt field is reported
// instead of silently leaving the default in place.
bool JsonFieldReader::Finish() {
    if (!error_.empty()) return false;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
        if (std::find(ignored_.begin(), ignored_.end(), key) != ignored_.end()) continue;
        errorKey_ = ShortText(key);
        error_ = "unknown field";
        return false;
    }
    return true;
}

void JsonFieldWriter::Field(const char* name, void* value, const FieldType& type) {
    // Indexing creates the member when it is absent. Nothing is compared with a default, so each
    // described field gets a slot.
    Json& slot = out_[name];
    type.write(value, slot, writer_);
}

// ---- basic codecs ----

namespace {
// Reads a list of minCount to maxCount numbers into out, which needs room for maxCount. Entries
// the list does not reach keep what the caller put there, which is how optional trailing values
// get their defaults. A failure may leave out half written, so the codecs read into a local array
// and assign their value only on success.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, std::string& e) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        e = "expected a list of " + std::to_string(minCount) +
            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, found " +
            (j.is_array() ? "a list of " + std::to_string(j.size()) : std::string(j.type_name()));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            e = "expected a number at [" + std::to_string(i) + "], found " + j[i].type_name();
            return false;
        }
        const double d = j[i].get<double>();
        // Compared as a double, before narrowing: 1e39 is a valid double but beyond a float's
        // range.
        if (!(std::fabs(d) <= FLT_MAX)) {
            e = "the number at [" + std::to_string(i) + "] is too large";
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}
// Keeps dumps short and stable: 0.1 instead of 0.10000000149011612.
Json Short(float v) {
    char buf[32];
    // Six significant digits are printed and parsed back, so the JSON holds the double nearest to
    // the short text and not the widened float.
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
    return Json::parse(buf);
}
// Gives 0 to 15, or -1 for a character that is no hex digit; both cases of letter count.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

#define ENGINE_CODEC_NAME(T, text) \
    const char* FieldCodec<T>::Name() { return text; }

ENGINE_CODEC_NAME(bool, "bool")
bool FieldCodec<bool>::Read(bool& v, const Json& j, FieldReader&, std::string& e) {
    // Strict: 0, 1 and the string "true" are refused, not converted.
    if (!j.is_boolean()) {
        e = std::string("expected true or false, found ") + j.type_name();
        return false;
    }
    v = j.get<bool>();
    return true;
}
void FieldCodec<bool>::Write(const bool& v, Json& j, FieldWriter&) { j = v; }

ENGINE_CODEC_NAME(int, "int")
bool FieldCodec<int>::Read(int& v, const Json& j, FieldReader&, std::string& e) {
    long long n;
    if (!json_access::GetInt(j, n)) {
        // A number that fails is quoted, because its value is the problem (3.5); for anything else
        // the type's name says enough.
        e = j.is_number() ? "expected a whole number, found " + JsonExcerpt(j)
                          : std::string("expected a whole number, found ") + j.type_name();
        return false;
    }
    // GetInt guarantees only a long long, so the narrower range is checked before the cast:
    // 2147483648 is whole but one too many for an int.
    if (n < INT_MIN || n > INT_MAX) {
        e = std::to_string(n) + " is too large for a whole-number field";
        return false;
    }
    v = static_cast<int>(n);
    return true;
}
void FieldCodec<int>::Write(const int& v, Json& j, FieldWriter&) { j = v; }

ENGINE_CODEC_NAME(float, "float")
bool FieldCodec<float>::Read(float& v, const Json& j, FieldReader&, std::string& e) {
    if (!j.is_number()) {
        e = std::string("expected a number, found ") + j.type_name();
        return false;
    }
    // Tested on the double, since the conversion to float comes after it and could no longer
    // report the original number.
    if (!(std::fabs(j.get<double>()) <= FLT_MAX)) {
        e = JsonExcerpt(j) + " is too large";
        return false;
    }
    v = j.get<float>();
    return true;
}
void FieldCodec<float>::Write(const float& v, Json& j, FieldWriter&) { j = Short(v); }

ENGINE_CODEC_NAME(double, "double")
bool FieldCodec<double>::Read(double& v, const Json& j, FieldReader&, std::string& e) {
    if (!j.is_number()) {
        e = std::string("expected a number, found ") + j.type_name();
        return false;
    }
    v = j.get<double>();
    return true;
}
void FieldCodec<double>::Write(const double& v, Json& j, FieldWriter&) { j = v; }

ENGINE_CODEC_NAME(std::string, "string")
bool FieldCodec<std::string>::Read(std::string& v, const Json& j, FieldReader&, std::string& e) {
    if (!j.is_string()) {
        e = std::string("expected a string, found ") + j.type_name();
        return false;
    }
    v = j.get<std::string>();
    return true;
}
void FieldCodec<std::string>::Write(const std::string& v, Json& j, FieldWriter&) { j = v; }

ENGINE_CODEC_NAME(Vector2, "Vector2")
bool FieldCodec<Vector2>::Read(Vector2& v, const Json& j, FieldReader&, std::string& e) {
    float f[2];
    if (!ReadFloats(j, f, 2, 2, e)) return false;
    v = {f[0], f[1]};
    return true;
}
void FieldCodec<Vector2>::Write(const Vector2& v, Json& j, FieldWriter&) { j = Json::array({Short(v.x), Short(v.y)}); }

ENGINE_CODEC_NAME(Vector2Int, "Vector2Int")
bool FieldCodec<Vector2Int>::Read(Vector2Int& v, const Json& j, FieldReader&, std::string& e) {
    float f[2];
    if (!ReadFloats(j, f, 2, 2, e)) return false;
    for (float x : f) {
        // The numbers passed through a float, and INT_MAX itself rounds up to 2147483648 there,
        // which an int cannot hold. These bounds are floats just inside the int range, so the
        // casts below stay defined.
        if (!(x > -2147483520.0f && x < 2147483520.0f)) {
            e = NumberText(x) + " is too large for a whole-number field";
            return false;
        }
    }
    v = {static_cast<int>(f[0]), static_cast<int>(f[1])};
    return true;
}
void FieldCodec<Vector2Int>::Write(const Vector2Int& v, Json& j, FieldWriter&) { j = Json::array({v.x, v.y}); }

ENGINE_CODEC_NAME(Vector3, "Vector3")
bool FieldCodec<Vector3>::Read(Vector3& v, const Json& j, FieldReader&, std::string& e) {
    float f[3];
    if (!ReadFloats(j, f, 3, 3, e)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}
void FieldCodec<Vector3>::Write(const Vector3& v, Json& j, FieldWriter&) {
    j = Json::array({Short(v.x), Short(v.y), Short(v.z)});
}

// Vector4 doubles as Color: [r, g, b] (alpha 1), [r, g, b, a], or "#RRGGBB" / "#RRGGBBAA".
ENGINE_CODEC_NAME(Vector4, "Vector4")
bool FieldCodec<Vector4>::Read(Vector4& v, const Json& j, FieldReader&, std::string& e) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, and the seven-character form never overwrites it.
            float c[4] = {0, 0, 0, 1};
            bool ok = true;
            // Each step takes two digits after the '#'. For "#FF8000", i runs 0, 2, 4 and gives
            // 255/255 = 1, 128/255 = about 0.502 and 0; nine characters add a fourth step for
            // alpha.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                // A bad digit only clears ok; the channel computed from it is discarded, because v
                // is assigned only when all digits were good.
                if (hi < 0 || lo < 0) ok = false;
                c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        e = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + ShortText(s) + "\"";
        return false;
    }
    // A list of three numbers leaves the last entry at 1, so the colour is opaque.
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(j, f, 3, 4, e)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}
void FieldCodec<Vector4>::Write(const Vector4& v, Json& j, FieldWriter&) {
    j = Json::array({Short(v.x), Short(v.y), Short(v.z), Short(v.w)});
}

// Rotations are Euler angles in degrees in files; [x, y, z, w] quaternions are read too.
ENGINE_CODEC_NAME(Quaternion, "Rotation")
bool FieldCodec<Quaternion>::Read(Quaternion& v, const Json& j, FieldReader&, std::string& e) {
    float f[4];
    if (!ReadFloats(j, f, 3, 4, e)) return false;
    // The length decides the meaning: three numbers are Euler degrees, four are a quaternion.
    if (j.size() == 3) {
        v = EulerToQuaternion({f[0], f[1], f[2]});
    } else {
        // The file order is x, y, z, w but the constructor takes w first. Normalising brings
        // hand-written values to unit length: [0, 0, 0, 2] becomes the identity rotation.
        v = glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
    }
    return true;
}
void FieldCodec<Quaternion>::Write(const Quaternion& v, Json& j, FieldWriter&) {
    // Written as three angles whatever form was read, so a rotation given as a quaternion comes
    // back as Euler degrees.
    const Vector3 d = QuaternionToEuler(v);
    j = Json::array({Short(d.x), Short(d.y), Short(d.z)});
}

// Curves: "linear", "easeInOut", a number (constant), or a list of keys [time, value, inTangent, outTangent].
ENGINE_CODEC_NAME(Curve, "Curve")
bool FieldCodec<Curve>::Read(Curve& v, const Json& j, FieldReader&, std::string& e) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "linear") {
            v = Curve::Linear();
        } else if (s == "easeInOut") {
            v = Curve::EaseInOut();
        } else {
            e = "unknown curve '" + ShortText(s) + "' (linear, easeInOut, a number or a list of keys)";
            return false;
        }
        return true;
    }
    if (j.is_number()) {
        if (!(std::fabs(j.get<double>()) <= FLT_MAX)) {
            e = JsonExcerpt(j) + " is too large";
            return false;
        }
        v = Curve::Constant(j.get<float>());
        return true;
    }
    const Json* keys = &j;
    // An object with a "keys" member is accepted as well as the bare list.
    if (j.is_object() && j.contains("keys")) keys = &j["keys"];
    if (!keys->is_array()) {
        e = std::string("expected a curve, found ") + j.type_name();
        return false;
    }
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys->size(); ++i) {
        // Tangents left out of a key stay 0, so [0.5, 2] is a key with a flat slope on both sides.
        float f[4] = {0, 0, 0, 0};
        std::string ke;
        if (!ReadFloats((*keys)[i], f, 2, 4, ke)) {
            e = "key [" + std::to_string(i) + "]: " + ke;
            return false;
        }
        frames.push_back({f[0], f[1], f[2], f[3]});
    }
    // The keys may be listed in any order, as the constructor sorts them. An empty list gives an
    // empty curve, which evaluates to 0.
    v = Curve(std::move(frames));
    return true;
}
void FieldCodec<Curve>::Write(const Curve& v, Json& j, FieldWriter&) {
    // Presets are not recognised again: a curve read as "linear" is written as its two keys, [0,
    // 0, 1, 1] and [1, 1, 1, 1].
    j = Json::array();
    for (const Keyframe& k : v.keys()) {
        j.push_back(Json::array({Short(k.time), Short(k.value), Short(k.inTangent), Short(k.outTangent)}));
    }
}

ENGINE_CODEC_NAME(LayerMask, "LayerMask")
bool FieldCodec<LayerMask>::Read(LayerMask& v, const Json& j, FieldReader&, std::string& e) {
    long long n;
    // A plain number is taken as the bits themselves: 5 selects layers 0 and 2. This form needs no
    // layer table.
    if (json_access::GetInt(j, n)) {
        if (n < 0 || n > 0xFFFFFFFFLL) {
            e = std::to_string(n) + " is not a mask of 32 layers";
            return false;
        }
        v.value = static_cast<uint32_t>(n);
        return true;
    }
    if (j.is_string() && j.get<std::string>() == "Everything") {
        v = LayerMask::Everything();
        return true;
    }
    if (!j.is_array()) {
        e = std::string("expected a list of layer names, found ") + j.type_name();
        return false;
    }
    // Layer names belong to the current world. With no world, each name in the list counts as
    // unknown and the read fails.
    const LayerTable* table = WorldBase::CurrentOrNull() ? &WorldBase::Current().layers : nullptr;
    // Gathered apart from v, so an unknown name halfway through the list leaves the field
    // unchanged. An empty list gives a mask of no layers.
    uint32_t mask = 0;
    for (const Json& item : j) {
        const std::string name = item.is_string() ? item.get<std::string>() : std::string();
        const int layer = table ? table->NameToLayer(name) : -1;
        if (layer < 0) {
            e = "unknown layer '" + (item.is_string() ? ShortText(name) : JsonExcerpt(item)) + "'";
            return false;
        }
        mask |= 1u << layer;
    }
    v.value = mask;
    return true;
}
void FieldCodec<LayerMask>::Write(const LayerMask& v, Json& j, FieldWriter&) {
    const LayerTable* table = WorldBase::CurrentOrNull() ? &WorldBase::Current().layers : nullptr;
    j = Json::array();
    for (int i = 0; i < 32; ++i) {
        if (!v.Includes(i)) continue;
        const std::string name = table ? table->LayerToName(i) : std::string();
        if (name.empty()) {
            // One layer without a name turns the whole mask into a number, replacing the names
            // gathered so far, because a list could not express that layer. Layers 0 and 2 with 2
            // unnamed are written as 5, which Read accepts.
            j = v.value;
            return;
        }
        j.push_back(name);
    }
}

// ---- references and operations ----

bool ResolveComponent(SceneObject& object, const Json& ref, bool (*accept)(Component*), Component*& out,
                      std::string& error) {
    const Json* type = json_access::Member(ref, "component");
    const std::string wanted = type && type->is_string() ? type->get<std::string>() : std::string();
    for (const auto& c : object.components()) {
        if (!wanted.empty() && wanted != c->TypeName()) continue;
        if (!accept(c.get())) continue;
        out = c.get();
        return true;
    }
    error = wanted.empty() ? "'" + ShortText(object.Path()) + "' has no component of the field's type"
                           : "'" + ShortText(object.Path()) + "' has no component '" + ShortText(wanted) +
                                 "' of the field's type";
    return false;
}

bool FieldCodec<OperationCall>::Read(OperationCall& v, const Json& j, FieldReader& r, std::string& e) {
    if (!j.is_object() || !j.contains("operation") || !j["operation"].is_string()) {
        e = "expected {\"ref\": ..., \"component\": ..., \"operation\": \"Name\"}";
        return false;
    }
    SceneObject* object = nullptr;
    if (!r.ResolveObject(j, object, e)) return false;
    Component* c = nullptr;
    if (!ResolveComponent(*object, j, +[](Component*) { return true; }, c, e)) return false;
    const std::string op = j["operation"].get<std::string>();
    const std::vector<std::string> names = OperationNames(*c);
    if (std::find(names.begin(), names.end(), op) == names.end()) {
        e = std::string("component '") + c->TypeName() + "' has no operation '" + ShortText(op) + "'";
        return false;
    }
    v.target = c;
    v.operation = op;
    return true;
}
void FieldCodec<OperationCall>::Write(const OperationCall& v, Json& j, FieldWriter& w) {
    j = Json::object();
    Json target;
    w.WriteReference(v.target.Get(), target);
    j["target"] = target;
    j["operation"] = v.operation;
}

namespace {
// Uses Describe as a lookup: fields are ignored, and the component is offered as target only to
// the operation with the wanted name.
class OperationInvoker final : public Fields {
public:
    OperationInvoker(Component& target, const char* name) : target_(target), name_(name) {}
    void Field(const char*, void*, const FieldType&) override {}
    bool found = false;

protected:
    Component* OperationTarget(const char* name) override {
        // Once found is set, later operations get no target, so of two with the same name only the
        // first is matched.
        if (found || std::strcmp(name, name_) != 0) return nullptr;
        found = true;
        return &target_;
    }

private:
    Component& target_;
    const char* name_;
};

// Collects operation names in the order they are described. It offers no target for any of them,
// so listing does not select an operation to run.
class OperationLister final : public Fields {
public:
    void Field(const char*, void*, const FieldType&) override {}
    std::vector<std::string> names;

protected:
    Component* OperationTarget(const char* name) override {
        names.emplace_back(name);
        return nullptr;
    }
};
}  // namespace

// Returns whether the name was described, which is all the caller learns. The invoker keeps the
// name as a bare pointer, so it must stay valid during the call.
bool InvokeOperation(Component& component, const char* name) {
    OperationInvoker invoker(component, name);
    component.Describe(invoker);
    return invoker.found;
}

std::vector<std::string> OperationNames(Component& component) {
    OperationLister lister;
    component.Describe(lister);
    return lister.names;
}

bool OperationCall::Invoke() const {
    Component* c = target.Get();
    if (!c) {
        Log::Warning("Fields: the target of operation '" + operation + "' is gone");
        return false;
    }
    if (!InvokeOperation(*c, operation.c_str())) {
        Log::Warning(std::string("Fields: ") + c->TypeName() + " has no operation '" + ShortText(operation) + "'", c);
        return false;
    }
    return true;
}

}  // namespace engine
