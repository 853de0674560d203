#include "engine/core/JsonValue.h"

#include <nlohmann/json.hpp>

namespace sg {

namespace {

const nlohmann::json& NullJson() {
  static const nlohmann::json null;
  return null;
}

}  // namespace

JsonValue::JsonValue() noexcept = default;

JsonValue::JsonValue(const nlohmann::json& value) : value_(std::make_unique<nlohmann::json>(value)) {}

JsonValue::JsonValue(nlohmann::json&& value) : value_(std::make_unique<nlohmann::json>(std::move(value))) {}

JsonValue::JsonValue(const JsonValue& other)
    : value_(other.value_ ? std::make_unique<nlohmann::json>(*other.value_) : nullptr) {}

JsonValue::JsonValue(JsonValue&& other) noexcept = default;

JsonValue& JsonValue::operator=(const JsonValue& other) {
  if (this != &other) value_ = other.value_ ? std::make_unique<nlohmann::json>(*other.value_) : nullptr;
  return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;

JsonValue::~JsonValue() = default;

JsonValue JsonValue::Array() { return JsonValue(nlohmann::json::array()); }

JsonValue JsonValue::Object() { return JsonValue(nlohmann::json::object()); }

const nlohmann::json& JsonValue::operator*() const { return value_ ? *value_ : NullJson(); }

nlohmann::json& JsonValue::operator*() {
  if (!value_) value_ = std::make_unique<nlohmann::json>();
  return *value_;
}

}  // namespace sg
