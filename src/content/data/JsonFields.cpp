/*
 * Checks single JSON values against a type and a range, and turns the first bad one into an
 * InvalidField that carries its path. ObjectReader ties these checks to one object: its reads go
 * through `field`, which fails on a missing key and notes a found one, and `finish` then compares
 * the object's keys with those notes. So `finish` has to come after the last read, and a nested
 * object needs a reader of its own.
 */
#include "content/data/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace hatchline::json_fields {

void fail(const std::string& path, std::string_view expectation) {
    throw InvalidField(path, expectation);
}

namespace {

// The checks alone, so that a good value costs no path.
bool intIn(const nlohmann::json& value, long long min, long long max, int& out) {
    // A number written with a fraction or an exponent, such as 3.0, is stored as a float by the
    // library and is refused here even when its value is whole.
    if (!value.is_number_integer()) return false;
    // Non-negative integers arrive unsigned and may not fit a long long.
    if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(max))
        return false;
    auto i = value.get<long long>();
    if (i < min || i > max) return false;
    out = static_cast<int>(i);
    return true;
}

bool numberIn(const nlohmann::json& value, double min, double max, float& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    if (!std::isfinite(d) || d < min || d > max) return false;
    out = static_cast<float>(d);
    return true;
}

} // namespace

std::string memberPath(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string indexPath(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

int readInt(const nlohmann::json& value, const std::string& path, long long min, long long max,
            std::string_view expectation) {
    int out = 0;
    if (!intIn(value, min, max, out)) fail(path, expectation);
    return out;
}

float readNumber(const nlohmann::json& value, const std::string& path, double min, double max,
                 std::string_view expectation) {
    float out = 0;
    if (!numberIn(value, min, max, out)) fail(path, expectation);
    return out;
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

const nlohmann::json& ObjectReader::field(std::string_view key, std::string_view expectation) {
    auto it = value_.find(key);
    if (it == value_.end()) fail(pathOf(key), "missing, " + std::string(expectation));
    // `it.key()` refers to the key inside the document, so the stored address stays good only
    // while the document lives and this object is not changed.
    used_.push_back(&it.key());
    return *it;
}

int ObjectReader::integer(std::string_view key, long long min, long long max, std::string_view expectation) {
    int out = 0;
    if (!intIn(field(key, expectation), min, max, out)) fail(pathOf(key), expectation);
    return out;
}

float ObjectReader::number(std::string_view key, double min, double max, std::string_view expectation) {
    float out = 0;
    if (!numberIn(field(key, expectation), min, max, out)) fail(pathOf(key), expectation);
    return out;
}

std::string ObjectReader::text(std::string_view key) {
    const nlohmann::json& value = field(key, "expected a non-empty text");
    // A path is built only on the way to a failure: readText repeats the test and throws.
    if (value.is_string() && !value.get_ref<const std::string&>().empty()) return value.get<std::string>();
    return readText(value, pathOf(key));
}

void ObjectReader::finish() const {
    // Addresses are compared, not texts: both sides come from the same object, so the same key is
    // the same string.
    for (auto it = value_.begin(); it != value_.end(); ++it)
        if (std::find(used_.begin(), used_.end(), &it.key()) == used_.end())
            fail(pathOf(it.key()), "unknown field");
}

} // namespace hatchline::json_fields
