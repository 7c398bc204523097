/*
 * Holds Value's string constructors and typed getters: each getter asserts the stored type, then
 * reads the matching alternative of the variant.
 */
#include "data/value.h"

#include "logging/assertion.h"

namespace vantrel::data {
namespace {

template <class Text>
std::optional<Text> copyOf(const typename Text::value_type* text) {
    // A null pointer becomes an empty optional, so a null string stays distinct from "" both when
    // compared and in the getters.
    if (text == nullptr) {
        return std::nullopt;
    }
    return Text(text);
}

}  // namespace

Value::Value(const char* text) : payload_(copyOf<std::string>(text)) {}

Value::Value(const char16_t* text) : payload_(copyOf<std::u16string>(text)) {}

std::int32_t Value::getInteger() const {
    VANTREL_ASSERT(getType() == Type::integer);
    return std::get<std::int32_t>(payload_);
}

double Value::getReal() const {
    VANTREL_ASSERT(getType() == Type::real);
    return std::get<double>(payload_);
}

const char* Value::getString() const {
    VANTREL_ASSERT(getType() == Type::string);
    const auto& text = std::get<std::optional<std::string>>(payload_);
    // The pointer is into the Value's own copy and is valid while that Value lives unchanged; a
    // null string gives null.
    return text ? text->c_str() : nullptr;
}

const char16_t* Value::getWideString() const {
    VANTREL_ASSERT(getType() == Type::wideString);
    const auto& text = std::get<std::optional<std::u16string>>(payload_);
    return text ? text->c_str() : nullptr;
}

}  // namespace vantrel::data
