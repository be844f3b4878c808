#pragma once
// Reading a JSON document field by field with its path ("dinos[3].attack"), so that the first
// bad value can be named in one line. A bad value throws InvalidField, which the loaders catch:
// nothing of this leaves the content library.
#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hatchline::json_fields {

/// The first bad value: its path and what was expected of it.
class InvalidField : public std::runtime_error {
  public:
    InvalidField(std::string path, std::string_view expectation)
        : std::runtime_error(path + ": " + std::string(expectation)), path_(std::move(path)) {}
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

[[noreturn]] void fail(const std::string& path, std::string_view expectation);
std::string memberPath(const std::string& parent, std::string_view key);
std::string indexPath(const std::string& parent, size_t index);

/// Integers from `min` to `max`; anything else fails with `expectation`.
int readInt(const nlohmann::json& value, const std::string& path, long long min, long long max,
            std::string_view expectation);
/// Numbers (integer or not) from `min` to `max`, as floats.
float readNumber(const nlohmann::json& value, const std::string& path, double min, double max,
                 std::string_view expectation);
std::string readText(const nlohmann::json& value, const std::string& path);

/// One JSON object: fields are taken by name, and `finish` rejects any that were not.
class ObjectReader {
  public:
    ObjectReader(const nlohmann::json& value, std::string path);
    const std::string& path() const { return path_; }
    std::string pathOf(std::string_view key) const { return memberPath(path_, key); }
    /// The field, or a failure saying it is missing and what was expected.
    const nlohmann::json& field(std::string_view key, std::string_view expectation);
    int integer(std::string_view key, long long min, long long max, std::string_view expectation);
    float number(std::string_view key, double min, double max, std::string_view expectation);
    std::string text(std::string_view key);
    /// Fails on the first field that no reader asked for (a misspelt name, most likely).
    void finish() const;

  private:
    const nlohmann::json& value_;
    std::string path_;
    // The keys taken, as the document holds them: an object has a few dozen at most.
    std::vector<const std::string*> used_;
};

} // namespace hatchline::json_fields
