#include "content/data/JsonFields.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace hatchline::json_fields {

void fail(const std::string& path, const std::string& expectation) {
    throw InvalidField(path, expectation);
}

std::string memberPath(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string indexPath(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

int readInt(const nlohmann::json& value, const std::string& path, long long min, long long max,
            const std::string& expectation) {
    if (!value.is_number_integer()) fail(path, expectation);
    // Non-negative integers arrive unsigned and may not fit a long long.
    if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(max))
        fail(path, expectation);
    auto i = value.get<long long>();
    if (i < min || i > max) fail(path, expectation);
    return static_cast<int>(i);
}

float readNumber(const nlohmann::json& value, const std::string& path, double min, double max,
                 const std::string& expectation) {
    if (!value.is_number()) fail(path, expectation);
    double d = value.get<double>();
    if (!std::isfinite(d) || d < min || d > max) fail(path, expectation);
    return static_cast<float>(d);
}

std::string readText(const nlohmann::json& value, const std::string& path) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        fail(path, "expected a non-empty text");
    return value.get<std::string>();
}

ObjectReader::ObjectReader(const nlohmann::json& value, std::string path)
    : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) fail(path_.empty() ? "(top level)" : path_, "expected an object");
}

const nlohmann::json& ObjectReader::field(std::string_view key, const std::string& expectation) {
    auto it = value_.find(key);
    if (it == value_.end()) fail(pathOf(key), "missing, " + expectation);
    used_.emplace(key);
    return *it;
}

int ObjectReader::integer(std::string_view key, long long min, long long max,
                          const std::string& expectation) {
    return readInt(field(key, expectation), pathOf(key), min, max, expectation);
}

float ObjectReader::number(std::string_view key, double min, double max, const std::string& expectation) {
    return readNumber(field(key, expectation), pathOf(key), min, max, expectation);
}

std::string ObjectReader::text(std::string_view key) {
    return readText(field(key, "expected a non-empty text"), pathOf(key));
}

void ObjectReader::finish() const {
    for (auto it = value_.begin(); it != value_.end(); ++it)
        if (!used_.contains(it.key())) fail(pathOf(it.key()), "unknown field");
}

} // namespace hatchline::json_fields
