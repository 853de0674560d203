/*
 * Implements a JSON value whose copies share one heap object until a write. Copying passes on only
 * the pointer, and the mutable accessor gives the writer a value of its own. Reads of an empty
 * value fall back to NullJson.
 */
#include "engine/core/JsonValue.h"

#include <nlohmann/json.hpp>

namespace sg {

namespace {

// A static, so the returned reference outlives the call.
const nlohmann::json& NullJson() {
  static const nlohmann::json null;
  return null;
}

}  // namespace

JsonValue::JsonValue() noexcept = default;

JsonValue::JsonValue(const nlohmann::json& value) : value_(std::make_shared<nlohmann::json>(value)) {}

JsonValue::JsonValue(nlohmann::json&& value) : value_(std::make_shared<nlohmann::json>(std::move(value))) {}

JsonValue::JsonValue(const JsonValue& other) = default;

JsonValue::JsonValue(JsonValue&& other) noexcept = default;

JsonValue& JsonValue::operator=(const JsonValue& other) = default;

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;

JsonValue::~JsonValue() = default;

JsonValue JsonValue::Array() { return JsonValue(nlohmann::json::array()); }

JsonValue JsonValue::Object() { return JsonValue(nlohmann::json::object()); }

const nlohmann::json& JsonValue::operator*() const { return value_ ? *value_ : NullJson(); }

// With a use count of 2, the writer moves to a clone and the other copy keeps the original. A sole
// owner is written in place.
nlohmann::json& JsonValue::operator*() {
  if (!value_) value_ = std::make_shared<nlohmann::json>();
  // Copy on write: the value may be shared with other copies, which must not see this change.
  else if (value_.use_count() > 1)
    value_ = std::make_shared<nlohmann::json>(*value_);
  return *value_;
}

}  // namespace sg
