#pragma once
/// A JSON value for the game's records: null, true/false, whole and real numbers, text, arrays and
/// objects whose members keep their order. Reading and writing go through `Parse` and `Dump`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace skarveld {

class Json {
public:
    enum class Kind { Null, Bool, Int, Real, Text, Array, Object };
    using Members = std::vector<std::pair<std::string, Json>>;
    using Items = std::vector<Json>;

    Json() = default;
    Json(std::nullptr_t) {}                                  // NOLINT: reads like JSON
    Json(bool value) : value_(value) {}                      // NOLINT
    Json(int value) : value_(std::int64_t{value}) {}         // NOLINT
    Json(std::int64_t value) : value_(value) {}              // NOLINT
    Json(double value) : value_(value) {}                    // NOLINT
    Json(float value) : value_(double{value}) {}             // NOLINT
    Json(std::string value) : value_(std::move(value)) {}    // NOLINT
    Json(const char* value) : value_(std::string(value)) {}  // NOLINT
    static Json Array() { return Json(Items{}); }
    static Json Object() { return Json(Members{}); }

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsNumber() const { return IsInt() || GetKind() == Kind::Real; }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // Typed reads; nothing when the value is of another kind.
    std::optional<bool> AsBool() const;
    std::optional<std::int64_t> AsInt() const;
    std::optional<double> AsNumber() const;  ///< Whole numbers too.
    const std::string* AsText() const;

    // Arrays.
    const Items& ArrayItems() const;  ///< Empty for anything that is not an array.
    void Push(Json item);             ///< Makes a null value an array first.

    // Objects.
    const Members& ObjectMembers() const;  ///< Empty for anything that is not an object.
    const Json* Find(std::string_view key) const;
    /// The member of that name, added as null when missing; makes a null value an object first.
    Json& operator[](std::string_view key);

    /// The text of the value; `indent` below 0 writes it on one line. Text that is not valid UTF-8
    /// is written with replacement characters.
    std::string Dump(int indent = -1) const;
    /// A whole document, or nothing with the fault in `error`.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

    bool operator==(const Json&) const = default;

private:
    explicit Json(Items items) : value_(std::move(items)) {}
    explicit Json(Members members) : value_(std::move(members)) {}

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Items, Members> value_;
};

}  // namespace skarveld
