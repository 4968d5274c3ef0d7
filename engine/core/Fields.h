#pragma once
// The one description of a component's designer fields and operations.
//
//     void Describe(engine::Fields& f) override {
//         Base::Describe(f);
//         f("MaxSpeed", MaxSpeed)("target", target);
//         f.Operation("Death", &EnemyCharacter::Death);
//     }
//
// A Fields visitor walks that description. The engine's visitors read fields from scene files, copy them from a
// template to its copy (remapping references inside the copied hierarchy), dump them, and invoke operations by
// name (button clicks and animation events named in scene data). Field types are supported through FieldCodec<T>:
// numbers, bool, strings, vectors, colours, rotations, curves, enums with EnumNames, Ref<T>, std::vector of any
// of these, OperationCall, and plain records that have their own Describe(Fields&).

#include <nlohmann/json_fwd.hpp>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

using Json = nlohmann::json;

// Resolves references while reading a scene or template file.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    // {"ref": "Root/Child"} names an object of the same file, {"template": "enemies/walker"} a template.
    virtual bool ResolveObject(const Json& value, SceneObject*& out, std::string& error) = 0;
};

// Writes references for dumps: an object path, a template name, or null.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    virtual void WriteReference(const Object* target, Json& out) = 0;
};

// Maps objects of a template to their copies; anything outside the copied hierarchy maps to itself.
class FieldCopier {
public:
    virtual ~FieldCopier() = default;
    virtual Object* Remap(Object* original) = 0;
};

struct FieldType {
    const char* name;
    bool (*read)(void* value, const Json& json, FieldReader& reader, std::string& error);
    void (*write)(const void* value, Json& out, FieldWriter& writer);
    void (*copy)(void* dst, const void* src, FieldCopier& copier);
};

template <class T, class Enable = void>
struct FieldCodec;  // Name(), Read(T&, json, reader, error), Write(const T&, json, writer), Copy(T&, const T&, copier)

template <class T>
const FieldType& FieldTypeOf() {
    using C = FieldCodec<T>;
    static const FieldType type{
        C::Name(),
        [](void* v, const Json& j, FieldReader& r, std::string& e) { return C::Read(*static_cast<T*>(v), j, r, e); },
        [](const void* v, Json& j, FieldWriter& w) { C::Write(*static_cast<const T*>(v), j, w); },
        [](void* d, const void* s, FieldCopier& c) { C::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), c); }};
    return type;
}

class Fields {
public:
    virtual ~Fields() = default;

    // A designer field.
    template <class T>
    Fields& operator()(const char* name, T& value) {
        Field(name, &value, FieldTypeOf<T>());
        return *this;
    }
    // Bounds the field described just before it: `f("count", count).Range(0, 100000)`. A value read from data
    // outside [min, max] is refused with the file's one-line error. Applies to int, float, double and Vector2Int.
    Fields& Range(double min, double max) {
        Limit(min, max);
        return *this;
    }
    // Bounds the length of the list field described just before it: `f("dropList", dropList).MaxItems(16)`, for
    // lists whose every entry makes objects. A longer list from data is refused with the file's one-line error.
    Fields& MaxItems(size_t max) {
        LimitItems(max);
        return *this;
    }
    // A callable operation (no arguments) that scene data can name.
    template <class C>
    Fields& Operation(const char* name, void (C::*op)()) {
        if (Component* target = OperationTarget(name)) (static_cast<C*>(target)->*op)();
        return *this;
    }

    virtual void Field(const char* name, void* value, const FieldType& type) = 0;

protected:
    virtual void Limit(double min, double max) {
        (void)min;
        (void)max;
    }
    virtual void LimitItems(size_t max) { (void)max; }
    // The component on which the named operation should run now, or nullptr (the default: don't run it).
    virtual Component* OperationTarget(const char* name) {
        (void)name;
        return nullptr;
    }
};

// A call of a named operation on a component, as scene data writes it:
// {"ref": "Canvas/StartScreen", "component": "StartScreenUI", "operation": "OnTap"}.
struct OperationCall {
    Ref<Component> target;
    std::string operation;
    // Runs the operation; false (with a warning in the log) when the target is absent or has no such operation.
    bool Invoke() const;
};

// Runs operation `name` of `component`; false when it has none.
bool InvokeOperation(Component& component, const char* name);
// The operations a component describes, in order.
std::vector<std::string> OperationNames(Component& component);

// Enum names for scene files: ENGINE_ENUM_NAMES(WeaponType, {"Null", WeaponType::Null}, ...) at global scope.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

// ---- JSON access for the codec templates (keeps the full JSON header out of every component) ----
namespace json_access {
bool IsNull(const Json& j);
bool IsArray(const Json& j);
bool IsString(const Json& j);
bool IsObject(const Json& j);
size_t Size(const Json& j);
const Json& At(const Json& j, size_t i);
Json& Append(Json& array);  // turns `array` into an array if needed and appends a null element
void SetArray(Json& j);
bool GetInt(const Json& j, long long& out);
std::string GetString(const Json& j);
const Json* Member(const Json& j, const char* key);
void SetString(Json& j, const std::string& s);
void SetInt(Json& j, long long v);
std::string TypeName(const Json& j);
// Reads a record's described fields from a JSON object; unknown keys are errors.
bool ReadRecord(void* record, void (*describe)(void*, Fields&), const Json& j, FieldReader& r, std::string& err);
void WriteRecord(const void* record, void (*describe)(void*, Fields&), Json& out, FieldWriter& w);
void CopyRecord(void* dst, const void* src, void (*describe)(void*, Fields&), FieldCopier& c);
}  // namespace json_access

// ---- codecs of the basic types (defined in Fields.cpp) ----
#define ENGINE_BASIC_CODEC(T)                                                      \
    template <>                                                                    \
    struct FieldCodec<T> {                                                         \
        static const char* Name();                                                 \
        static bool Read(T& v, const Json& j, FieldReader& r, std::string& e);     \
        static void Write(const T& v, Json& j, FieldWriter& w);                    \
        static void Copy(T& d, const T& s, FieldCopier&) { d = s; }                \
    };
ENGINE_BASIC_CODEC(bool)
ENGINE_BASIC_CODEC(int)
ENGINE_BASIC_CODEC(float)
ENGINE_BASIC_CODEC(double)
ENGINE_BASIC_CODEC(std::string)
ENGINE_BASIC_CODEC(Vector2)
ENGINE_BASIC_CODEC(Vector3)
ENGINE_BASIC_CODEC(Vector4)
ENGINE_BASIC_CODEC(Quaternion)
ENGINE_BASIC_CODEC(Vector2Int)
ENGINE_BASIC_CODEC(Curve)
ENGINE_BASIC_CODEC(LayerMask)  // a list of layer names, or a number
#undef ENGINE_BASIC_CODEC

template <>
struct FieldCodec<OperationCall> {
    static const char* Name() { return "OperationCall"; }
    static bool Read(OperationCall& v, const Json& j, FieldReader& r, std::string& e);
    static void Write(const OperationCall& v, Json& j, FieldWriter& w);
    static void Copy(OperationCall& d, const OperationCall& s, FieldCopier& c) {
        d.target = static_cast<Component*>(c.Remap(s.target.Get()));
        d.operation = s.operation;
    }
};

// Finds the component of type T named by a reference on `object` (a given type name must match exactly).
bool ResolveComponent(SceneObject& object, const Json& ref, bool (*accept)(Component*), Component*& out,
                      std::string& error);

template <class T>
struct FieldCodec<Ref<T>> {
    static const char* Name() { return "Ref"; }
    static bool Read(Ref<T>& v, const Json& j, FieldReader& r, std::string& e) {
        if (json_access::IsNull(j)) {
            v.Reset();
            return true;
        }
        SceneObject* object = nullptr;
        if (!r.ResolveObject(j, object, e)) return false;
        if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>) {
            v = object;
        } else {
            Component* c = nullptr;
            if (!ResolveComponent(*object, j, +[](Component* x) { return dynamic_cast<T*>(x) != nullptr; }, c, e))
                return false;
            v = static_cast<T*>(c);
        }
        return true;
    }
    static void Write(const Ref<T>& v, Json& j, FieldWriter& w) { w.WriteReference(v.Get(), j); }
    static void Copy(Ref<T>& d, const Ref<T>& s, FieldCopier& c) {
        T* original = s.Get();
        d = original ? static_cast<T*>(c.Remap(original)) : nullptr;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* Name() { return "list"; }
    static bool Read(std::vector<T>& v, const Json& j, FieldReader& r, std::string& e) {
        if (!json_access::IsArray(j)) {
            e = "expected a list, found " + json_access::TypeName(j);
            return false;
        }
        std::vector<T> result(json_access::Size(j));
        for (size_t i = 0; i < result.size(); ++i) {
            if (!FieldCodec<T>::Read(result[i], json_access::At(j, i), r, e)) {
                e = "[" + std::to_string(i) + "]: " + e;
                return false;
            }
        }
        v = std::move(result);
        return true;
    }
    static void Write(const std::vector<T>& v, Json& j, FieldWriter& w) {
        json_access::SetArray(j);
        for (const T& item : v) FieldCodec<T>::Write(item, json_access::Append(j), w);
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, FieldCopier& c) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], c);
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* Name() { return "enum"; }
    static bool Read(E& v, const Json& j, FieldReader&, std::string& e) {
        if constexpr (EnumNames<E>::defined) {
            if (json_access::IsString(j)) {
                const std::string s = json_access::GetString(j);
                for (const auto& [name, value] : EnumNames<E>::values) {
                    if (s == name) {
                        v = value;
                        return true;
                    }
                }
                e = "unknown value '" + (s.size() > 48 ? s.substr(0, 48) + "..." : s) + "'";
                return false;
            }
        }
        long long n;
        if (!json_access::GetInt(j, n)) {
            e = "expected an enumeration name or number, found " + json_access::TypeName(j);
            return false;
        }
        using U = std::underlying_type_t<E>;
        if (n < static_cast<long long>(std::numeric_limits<U>::min()) ||
            (n > 0 && static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<U>::max()))) {
            e = std::to_string(n) + " is too large for an enumeration";
            return false;
        }
        v = static_cast<E>(n);
        return true;
    }
    static void Write(const E& v, Json& j, FieldWriter&) {
        if constexpr (EnumNames<E>::defined) {
            for (const auto& [name, value] : EnumNames<E>::values) {
                if (v == value) {
                    json_access::SetString(j, name);
                    return;
                }
            }
        }
        json_access::SetInt(j, static_cast<long long>(v));
    }
    static void Copy(E& d, const E& s, FieldCopier&) { d = s; }
};

// Plain records with their own Describe(Fields&), read from a JSON object.
template <class T>
concept DescribedRecord = !std::is_base_of_v<Object, T> && requires(T& t, Fields& f) { t.Describe(f); };

template <DescribedRecord T>
struct FieldCodec<T> {
    static void Describe(void* record, Fields& f) { static_cast<T*>(record)->Describe(f); }
    static const char* Name() { return "record"; }
    static bool Read(T& v, const Json& j, FieldReader& r, std::string& e) {
        return json_access::ReadRecord(&v, &Describe, j, r, e);
    }
    static void Write(const T& v, Json& j, FieldWriter& w) { json_access::WriteRecord(&v, &Describe, j, w); }
    static void Copy(T& d, const T& s, FieldCopier& c) { json_access::CopyRecord(&d, &s, &Describe, c); }
};

}  // namespace engine

#define ENGINE_ENUM_NAMES(E, ...)                                                \
    template <>                                                                  \
    struct engine::EnumNames<E> {                                                \
        static constexpr bool defined = true;                                    \
        static constexpr std::pair<const char*, E> values[] = {__VA_ARGS__};    \
    };
