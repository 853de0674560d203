#include "tools/format_content/ContentFormat.h"

#include <nlohmann/json.hpp>

namespace sg::content {
namespace {

using Json = nlohmann::ordered_json;

// The value on one line, with a space after every ':' and ','.
std::string Inline(const Json& v) {
  if (v.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Inline(v[i]);
    return out + "]";
  }
  if (v.is_object()) {
    std::string out = "{";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      out += (first ? "" : ", ") + Json(it.key()).dump() + ": " + Inline(it.value());
      first = false;
    }
    return out + "}";
  }
  return v.dump(-1, ' ', false, Json::error_handler_t::strict);
}

bool AllScalars(const Json& v) {
  for (const Json& e : v)
    if (e.is_array() || e.is_object()) return false;
  return true;
}

// A long array of numbers or strings, filled line by line.
void WriteFilled(const Json& v, int indent, std::string& out) {
  const std::string inner(static_cast<size_t>(indent + 2), ' ');
  out += "[\n" + inner;
  size_t column = inner.size();
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string item = Inline(v[i]) + (i + 1 < v.size() ? "," : "");
    if (column > inner.size() && column + 1 + item.size() > static_cast<size_t>(kLineWidth)) {
      out += "\n" + inner;
      column = inner.size();
    } else if (column > inner.size()) {
      out += " ";
      ++column;
    }
    out += item;
    column += item.size();
  }
  out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "]";
}

// `v` written at column `column` (where its first character goes) with `indent` spaces before its lines.
void Write(const Json& v, size_t column, int indent, std::string& out) {
  const std::string flat = Inline(v);
  const bool container = v.is_array() || v.is_object();
  if (!container || v.empty() || column + flat.size() <= static_cast<size_t>(kLineWidth)) {
    out += flat;
    return;
  }
  if (v.is_array() && AllScalars(v)) return WriteFilled(v, indent, out);
  const std::string inner(static_cast<size_t>(indent + 2), ' ');
  out += v.is_array() ? "[\n" : "{\n";
  size_t i = 0;
  for (auto it = v.begin(); it != v.end(); ++it, ++i) {
    out += inner;
    size_t at = inner.size();
    if (v.is_object()) {
      const std::string key = Json(it.key()).dump() + ": ";
      out += key;
      at += key.size();
    }
    // NOTE: a member that is followed by a comma needs one column more.
    Write(it.value(), at + (i + 1 < v.size() ? 1 : 0), indent + 2, out);
    out += i + 1 < v.size() ? ",\n" : "\n";
  }
  out += std::string(static_cast<size_t>(indent), ' ') + (v.is_array() ? "]" : "}");
}

}  // namespace

std::string Format(std::string_view json, std::string& error) {
  Json v;
  try {
    v = Json::parse(json);
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
  std::string out;
  Write(v, 0, 0, out);
  return out + "\n";
}

}  // namespace sg::content
