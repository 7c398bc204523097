#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace vantrel::data {

// A data cell: an integer, a float, a narrow string or a wide string. A value owns its own copy
// of a string; a null string is allowed and stays distinct from the empty one.
class Value {
  public:
    // The type codes of the values.
    enum class Type : std::int32_t { integer = 0, real = 1, string = 2, wideString = 3 };

    explicit Value(std::int32_t integer) : payload_(integer) {}
    explicit Value(double real) : payload_(real) {}
    explicit Value(const char* text);
    explicit Value(const char16_t* text);

    Type getType() const { return static_cast<Type>(payload_.index()); }

    // Each asserts that the value has that type. The strings may be null.
    std::int32_t getInteger() const;
    double getReal() const;
    const char* getString() const;
    const char16_t* getWideString() const;

    // Equal when of the same type with equal payloads, strings compared unit by unit: the
    // integer 1 and the float 1.0 differ.
    friend bool operator==(const Value& a, const Value& b) = default;

  private:
    std::variant<std::int32_t, double, std::optional<std::string>, std::optional<std::u16string>>
        payload_;
};

}  // namespace vantrel::data
