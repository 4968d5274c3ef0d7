#pragma once
// The engine's Fields visitors: read from JSON, write to JSON, copy between two instances of one type.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

// Reads the fields present in a JSON object; keys that name no field are reported.
class JsonFieldReader final : public Fields {
public:
    JsonFieldReader(const Json& object, FieldReader& reader, std::vector<std::string> ignoredKeys = {})
        : object_(object), reader_(reader), ignored_(std::move(ignoredKeys)) {}
    void Field(const char* name, void* value, const FieldType& type) override;
    // After Describe: false with `error` (and `errorKey`) set when a value was bad or a key unknown.
    bool Finish();
    const std::string& error() const { return error_; }
    const std::string& errorKey() const { return errorKey_; }

protected:
    void Limit(double min, double max) override;
    void LimitItems(size_t max) override;

private:
    const Json& object_;
    FieldReader& reader_;
    std::vector<std::string> ignored_;
    std::vector<std::string> seen_;
    std::string error_;
    std::string errorKey_;
    // The field described last, for Range.
    const char* lastName_ = nullptr;
    void* lastValue_ = nullptr;
    const FieldType* lastType_ = nullptr;
};

class JsonFieldWriter final : public Fields {
public:
    JsonFieldWriter(Json& out, FieldWriter& writer) : out_(out), writer_(writer) {}
    void Field(const char* name, void* value, const FieldType& type) override;

private:
    Json& out_;
    FieldWriter& writer_;
};

// Collects the addresses of every described field, in order.
class FieldCollector final : public Fields {
public:
    void Field(const char*, void* value, const FieldType&) override { values.push_back(value); }
    std::vector<void*> values;
};

// Copies from collected source addresses into the visited instance, field by field.
class FieldApplier final : public Fields {
public:
    FieldApplier(const std::vector<void*>& source, FieldCopier& copier) : source_(source), copier_(copier) {}
    void Field(const char*, void* value, const FieldType& type) override {
        if (index_ < source_.size()) type.copy(value, source_[index_], copier_);
        ++index_;
    }

private:
    const std::vector<void*>& source_;
    FieldCopier& copier_;
    size_t index_ = 0;
};

}  // namespace engine
